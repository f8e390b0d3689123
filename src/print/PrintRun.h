#pragma once

#include "core/PagedRows.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <functional>

// What to print: a template's items under its own header, or the rows of a list statement under
// a typed title.
struct PrintRequest {
    qint32 templateId = 0; // the template to print; 0 for a list
    QString listSql;       // the list's statement (gstrListSql)
    QString title;         // the list's title (gstrPrintTitle)

    static PrintRequest forTemplate(qint32 templateId) { return {templateId, {}, {}}; }
    static PrintRequest forList(const QString &listSql, const QString &title)
    {
        return {0, listSql, title};
    }
    bool isTemplate() const { return templateId != 0; }
};

// An item's stored picture, the large or the small one; a null image when it has none.
using PictureSource = std::function<QImage(qint32 itemId, bool large)>;

// An item's print copy, reduced to fit a size when larger, and the size it is stored at, by which
// its place inside the thumbnail is found again.
struct PrintCopy {
    QImage image; // null: the item has none
    QSize stored;
};
using PrintCopySource = std::function<PrintCopy(qint32 itemId, const QSize &atMost)>;

// What one print run draws: the print style, the header texts and the rows to print, picked by
// index (their keys are read once; the rows a block at a time as the pages reach them), and where
// the items' pictures come from, so that drawing a page never has to find the catalogue's folders.
struct PrintRun {
    qint16 style = 1;          // 1 small pictures, 2 big pictures, 3 captioned list, 4 detail
    bool templateMode = false; // template header (title, content, contact, phone) or list header
    QString title;             // mstrPrintTitle
    QString content;           // mstrPrintContent
    QString linkman;           // mstrLinkman
    QString linkphone;         // mstrLinkphone
    PagedRows rows;            // adoItemPrint, in print order
    // cat_id to cat_name, read with the rows so that a page never asks the database per item.
    QHash<qint32, QString> categoryNames;
    PictureSource pictures; // none: every item prints the no-picture image
    // Paper and PDF draw these inside the thumbnails; none: they print the thumbnails alone.
    PrintCopySource printCopies;
};

// The pictures and print copies of the open catalogue's picture store.
PictureSource storedPictures();
PrintCopySource storedPrintCopies();

// A template's run: its tblTemplate row and its items through ItemJoinTemplateImage in the order
// they were placed. False with a sentence in *error when the template is missing or unreadable.
bool loadTemplateRun(qint32 templateId, PrintRun *run, QString *error = nullptr);

// A list's run: the rows of the list statement in the small-picture style under a list header.
bool loadListRun(const QString &listSql, const QString &title, PrintRun *run,
                 QString *error = nullptr);

// The run a request asks for, by one of the two loaders.
bool loadRun(const PrintRequest &request, PrintRun *run, QString *error = nullptr);
