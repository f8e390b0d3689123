/*
 * Builds a folder in a temporary directory beside its target and swaps it in with renames. The
 * constructor makes the target's parent folder first, then the QTemporaryDir inside it; isValid
 * reports which of those two steps failed. putInPlace moves any existing target aside and renames
 * the staged folder onto the target. The old target is removed only after that rename succeeds.
 */
#include "StagedFolder.h"

#include "FinishedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString besideTarget(const QString &target, const QString &kind)
{
    const QFileInfo place(target);
    // The staged folder sits in the same folder as the target, so the final move is a rename
    // rather than a copy. QTemporaryDir replaces the X's with a unique suffix.
    return QDir(place.absolutePath())
        .filePath(QStringLiteral(".%1.kelsar-%2-XXXXXX").arg(place.fileName(), kind));
}

} // namespace

// m_parentMade is initialised before m_staging, in the order the header declares them, so the
// parent folder exists before the temporary folder is made in it.
StagedFolder::StagedFolder(const QString &target, const QString &kind)
    : m_target(target), m_parentMade(QDir().mkpath(QFileInfo(target).absolutePath())),
      m_staging(besideTarget(target, kind))
{
}

bool StagedFolder::isValid(QString *error) const
{
    if (!m_parentMade) {
        *error =
            QStringLiteral("%1 could not be made.").arg(shown(QFileInfo(m_target).absolutePath()));
        return false;
    }
    if (!m_staging.isValid()) {
        *error = QStringLiteral("%1 could not be written: %2.")
                     .arg(shown(QFileInfo(m_target).absolutePath()), m_staging.errorString());
        return false;
    }
    return true;
}

bool StagedFolder::putInPlace(QString *error)
{
    // Whole files on the disk before the rename makes them the target's.
    flushFolderToDisk(m_staging.path());
    const QFileInfo place(m_target);
    QString aside;
    if (place.exists()) {
        // Any leftover aside folder from an earlier run with this process id is removed first,
        // because the rename needs a free name.
        aside = QDir(place.absolutePath())
                    .filePath(QStringLiteral(".%1.kelsar-replaced-%2")
                                  .arg(place.fileName())
                                  .arg(QCoreApplication::applicationPid()));
        QDir(aside).removeRecursively();
        if (!QDir().rename(m_target, aside)) {
            *error = QStringLiteral("%1 could not be replaced.").arg(shown(m_target));
            return false;
        }
    }
    if (!QDir().rename(m_staging.path(), m_target)) {
        // The old target is moved back, so a failed swap leaves it where it was.
        if (!aside.isEmpty())
            QDir().rename(aside, m_target);
        *error = QStringLiteral("%1 could not be put in place.").arg(shown(m_target));
        return false;
    }
    // Without this, QTemporaryDir would delete the folder, which is now the target, when this
    // object is destroyed.
    m_staging.setAutoRemove(false);
    if (!aside.isEmpty())
        QDir(aside).removeRecursively();
    return true;
}
