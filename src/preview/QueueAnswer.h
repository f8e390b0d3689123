#pragma once

#include <QString>

// The print queue's answer to the last request this thread sent, read from the CUPS library.
// The library is looked up when the first page has been printed, not linked: linking it would
// load it and its chain of shared libraries on every start of the program, printing or not.
namespace QueueAnswer
{
// True with the queue's message in `message` when the last request was refused; false when it
// was taken or when this system has no CUPS library to ask.
bool refused(QString *message);
} // namespace QueueAnswer
