#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVector>

// What an import of the earlier version's catalogue brought over, and what it left out and why.
struct ImportSummary {
    QString source; // the DB.MDB read
    QString target; // the data folder the catalogue went into

    // Rows written, by catalogue table.
    QMap<QString, qint64> rows;
    // Rows that point at nothing, left out.
    qint64 placementsWithoutItem = 0;     // tblTemplateImage rows naming a deleted item
    qint64 placementsWithoutTemplate = 0; // tblTemplateImage rows naming a deleted template
    qint64 placementsTwice = 0;           // a (template, item) pair stored more than once
    qint64 clipboardWithoutItem = 0;      // tblClipboard rows naming a deleted item

    qint64 picturesCopied = 0;       // items whose two picture files were copied as they were
    QVector<qint32> madeWhole;       // a missing or unreadable side drawn from the other
    QVector<qint32> withoutPictures; // items that had no picture file
    QVector<qint32> unreadable;      // items whose files were no readable picture: none now
    qint64 strayPictureFiles = 0;    // files named after no item, not copied

    qint64 count(const QString &table) const { return rows.value(table); }
    qint64 leftOut() const
    {
        return placementsWithoutItem + placementsWithoutTemplate + placementsTwice +
               clipboardWithoutItem;
    }

    // The rows part, as the reading process hands it over.
    QJsonObject rowsJson() const;
    void setRowsJson(const QJsonObject &json);

    // The summary in one line (the command line) and in a few lines (the window).
    QString oneLine() const;
    QString text() const;
};
