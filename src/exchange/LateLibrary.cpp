/*
 * Opens a QLibrary on first use and words its failures for the caller.
 */
#include "LateLibrary.h"

bool LateLibrary::open(QString *error)
{
    if (m_library.isLoaded() || m_library.load())
        return true;
    *error = m_library.errorString();
    return false;
}

QString LateLibrary::missing(const char *name) const
{
    return QStringLiteral("%1 has no %2").arg(m_library.fileName(), QString::fromLatin1(name));
}
