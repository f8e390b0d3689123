#pragma once

#include <QString>
#include <QTemporaryFile>

// A file written by a library that writes by file name (XLSX, zip): it is written under a passing
// name beside the target and renamed over it only once whole, so that a failed or cancelled
// write leaves no file, and an earlier file of that name as it was.
class FinishedFile
{
public:
    explicit FinishedFile(const QString &target);

    // False with *error when no passing file can be made beside the target.
    bool start(QString *error);
    // The name the library writes to.
    QByteArray passingName() const;
    // Puts the written file in place of the target in one step.
    bool finish(QString *error);

private:
    QString m_target;
    QTemporaryFile m_passing;
};

// Everything written into a staging folder reaches the disk before the folder takes its target's
// place, so that a power cut after the rename finds whole files: one flush of the folder's disk,
// far cheaper than one for every file of a folder of pictures.
void flushFolderToDisk(const QString &folder);
