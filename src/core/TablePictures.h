#pragma once

#include "PictureHome.h"

#include <QSqlDatabase>

// The picture home of a team catalogue: one row per item in tblItemPicture, keyed by the item's
// id and deleted with its row. A set is written in the transaction of the change that needs it,
// so it is whole or absent by construction: nothing is staged beside it, set aside or recovered.
class TablePictures : public PictureHome
{
public:
    // connectionName empty: the catalogue's own connection.
    explicit TablePictures(const QString &connectionName = QString())
        : m_connectionName(connectionName)
    {
    }

    QImage readLarge(qint32 itemId) const override;
    QImage readSmall(qint32 itemId) const override;
    QImage readPrintCopy(qint32 itemId, const QSize &atMost, QSize *stored) const override;
    bool listPrintCopies(QSet<qint32> *items) const override;
    bool readStored(qint32 itemId, StoredPictures *set, QString *error) const override;

    bool stage(qint32 itemId, const StoredPictures &set, QString *token, QString *error) override;
    bool place(qint32, const QString &, QString *) override { return true; }
    void discard(qint32, const QString &) override {}

    bool setAside(qint32, QString *) override { return true; }
    void putBack(qint32) override {}
    void dropSetAside(qint32) override {}
    bool deletePictures(qint32 itemId, QString *error) override;
    bool fill(qint32 itemId, const StoredPictures &set, QString *error) override;

    bool prepare(QString *) override { return true; }
    void recover() override {}

private:
    QSqlDatabase connection() const;
    QByteArray readColumn(const char *column, qint32 itemId) const;

    QString m_connectionName;
};
