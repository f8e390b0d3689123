#pragma once

#include "PictureHome.h"

#include <QStringList>

// The picture home of a catalogue file: one file per picture folder beside DB.MDB, named after
// the item id with ".tu" (see PictureStore.h for the folders and the crash safety).
class FolderPictures : public PictureHome
{
public:
    // dataFolder empty: the data folder in use at each call.
    explicit FolderPictures(const QString &dataFolder = QString()) : m_dataFolder(dataFolder) {}

    static QString currentDataFolder();
    // Where pictures that belong to no item are moved to, inside the data folder.
    static QString unusedFolderName();

    // The set's files, in the order its folders are staged (PictureStore::setFolders()).
    QStringList setFiles(qint32 itemId) const;
    QStringList folders() const;
    // One file of the set: `kind` indexes PictureStore::setFolderNames().
    QString setFile(int kind, qint32 itemId) const;

    QImage readLarge(qint32 itemId) const override;
    QImage readSmall(qint32 itemId) const override;
    QImage readPrintCopy(qint32 itemId, const QSize &atMost, QSize *stored) const override;
    bool listPrintCopies(QSet<qint32> *items) const override;
    bool readStored(qint32 itemId, StoredPictures *set, QString *error) const override;

    bool stage(qint32 itemId, const StoredPictures &set, QString *token, QString *error) override;
    bool place(qint32 itemId, const QString &token, QString *error) override;
    void discard(qint32 itemId, const QString &token) override;

    bool setAside(qint32 itemId, QString *error) override;
    void putBack(qint32 itemId) override;
    void dropSetAside(qint32 itemId) override;
    bool deletePictures(qint32 itemId, QString *error) override;

    bool prepare(QString *error) override;
    void recover() override;

    bool fill(qint32 itemId, const StoredPictures &set, QString *error) override;

private:
    QString dataFolder() const;

    QString m_dataFolder;
};
