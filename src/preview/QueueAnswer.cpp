#include "QueueAnswer.h"

#include <QCoreApplication>
#include <QLibrary>

namespace
{
using LastError = int (*)();
using LastErrorString = const char *(*)();

// The highest status the queue uses for a request it accepted (IPP's "successful" range).
constexpr int kLastSuccessStatus = 0x0007;

struct CupsCalls {
    LastError lastError = nullptr;
    LastErrorString lastErrorString = nullptr;
};

const CupsCalls &cupsCalls()
{
    static const CupsCalls calls = [] {
        CupsCalls found;
        // The print engine has loaded the library by the time a page is out; this finds that copy,
        // whose last error is the one the engine's request left.
        QLibrary library(QStringLiteral("cups"), 2);
        if (library.load()) {
            found.lastError = reinterpret_cast<LastError>(library.resolve("cupsLastError"));
            found.lastErrorString =
                reinterpret_cast<LastErrorString>(library.resolve("cupsLastErrorString"));
        }
        return found;
    }();
    return calls;
}
} // namespace

bool QueueAnswer::refused(QString *message)
{
    const CupsCalls &calls = cupsCalls();
    if (!calls.lastError || calls.lastError() <= kLastSuccessStatus)
        return false;
    if (message)
        *message = calls.lastErrorString
                       ? QString::fromLocal8Bit(calls.lastErrorString())
                       : QCoreApplication::translate("PrintJob", "no reason given");
    return true;
}
