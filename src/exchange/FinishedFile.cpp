/*
 * Writes through a QTemporaryFile named ".<target name>.XXXXXX.part" in the target's folder.
 * start() creates the file and closes it so that a library can reopen it by name. finish() renames
 * it over the target; until then, the temporary file's auto-removal deletes it when the object
 * goes away.
 */
#include "FinishedFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

FinishedFile::FinishedFile(const QString &target)
    : m_target(target), m_passing(QFileInfo(target).absoluteDir().filePath(
                            QStringLiteral(".%1.XXXXXX.part").arg(QFileInfo(target).fileName())))
{
}

bool FinishedFile::start(QString *error)
{
    if (!m_passing.open()) {
        *error = m_passing.errorString();
        return false;
    }
    m_passing.close();
    return true;
}

QByteArray FinishedFile::passingName() const
{
    return QFile::encodeName(m_passing.fileName());
}

bool FinishedFile::finish(QString *error)
{
#ifdef Q_OS_WIN
    // QFile::rename does not replace an existing file, so on Windows the old target is removed
    // first. Elsewhere std::rename replaces the target in one step.
    QFile::remove(m_target);
    const bool moved = QFile::rename(m_passing.fileName(), m_target);
#else
    const bool moved =
        std::rename(passingName().constData(), QFile::encodeName(m_target).constData()) == 0;
#endif
    if (!moved) {
        *error = QStringLiteral("the finished file could not be put in its place");
        return false;
    }
    m_passing.setAutoRemove(false); // it is the target now
    return true;
}

void flushFolderToDisk(const QString &folder)
{
#ifdef Q_OS_LINUX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}
