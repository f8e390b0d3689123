#pragma once

#include <QString>

// Hands a failed call's sentence to the caller, for `return fail(error, sentence);`.
inline bool fail(QString *error, const QString &sentence)
{
    if (error)
        *error = sentence;
    return false;
}
