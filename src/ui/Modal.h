#pragma once

#include <functional>

class QDialog;

// Every modal window of the program is run through here, so that tests can drive a dialog
// instead of blocking on it.
namespace Modal
{

using Runner = std::function<int(QDialog *)>;

// Runs the dialog modally (or through the installed runner) and returns its result.
int exec(QDialog *dialog);
// Tests install their own; an empty runner puts QDialog::exec back.
void install(Runner runner);

} // namespace Modal
