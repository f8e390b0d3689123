#pragma once

#include <QLibrary>
#include <QString>

// A shared library opened the first time a job needs it rather than when the program starts.
// Mapping and relocating a large library is paid by every start otherwise, and these serve a few
// commands only (the cryptography library alone costs a tenth of a bare window's start).
class LateLibrary
{
public:
    explicit LateLibrary(const QString &fileName) : m_library(fileName) {}

    // Opens the library, once; false with the loader's reason when it cannot be.
    bool open(QString *error);

    // Looks up `name`, typed as the declaration `function` points to. False, with a reason, when
    // the library lacks it.
    template <typename Function> bool find(const char *name, Function **function, QString *error)
    {
        *function = reinterpret_cast<Function *>(m_library.resolve(name));
        if (!*function)
            *error = missing(name);
        return *function != nullptr;
    }

private:
    QString missing(const char *name) const;

    QLibrary m_library;
};
