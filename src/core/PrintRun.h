#pragma once

#include "Recordset.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

// What one print run draws: the print style, the header texts and the rows to print, read once
// into a snapshot so that every page picks its rows by index.
struct PrintRun {
    qint16 style = 1;          // 1 small pictures, 2 big pictures, 3 captioned list, 4 detail
    bool templateMode = false; // template header (title, content, contact, phone) or list header
    QString title;             // mstrPrintTitle
    QString content;           // mstrPrintContent
    QString linkman;           // mstrLinkman
    QString linkphone;         // mstrLinkphone
    Recordset rows;            // adoItemPrint, in print order
    // cat_id to cat_name, read with the rows so that a page never asks the database per item.
    QHash<qint32, QString> categoryNames;
};

// A template's run: its tblTemplate row and its items through ItemJoinTemplateImage in the order
// they were placed. False with a sentence in *error when the template is missing or unreadable.
bool loadTemplateRun(qint32 templateId, PrintRun *run, QString *error = nullptr);

// A list's run: the rows of the list statement in the small-picture style under a list header.
bool loadListRun(const QString &listSql, const QString &title, PrintRun *run,
                 QString *error = nullptr);
