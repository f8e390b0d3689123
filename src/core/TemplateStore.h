#pragma once

#include "Progress.h"
#include "RowWriter.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

// The print templates and the items placed on them: reading the template tree, writing a
// template from its editor, regrouping templates and placing items by drag and drop. Changes
// return false with a sentence in *error when they fail; a change of several rows runs in one
// transaction, so a failure leaves nothing half done.
namespace TemplateStore
{

// The editor's entries, trimmed, as tblTemplate stores them.
struct Values {
    qint32 clientId = 0;
    qint32 styleId = 0;
    QString title;
    QString content;
    QString linkman;
    QString linkphone;
    QString remark;
};

// One group of the template tree (a print style or a client) with its templates.
struct TreeTemplate {
    qint32 id = 0;
    QString text; // label & " (" & modify date & ")"
};
struct TreeGroup {
    qint32 id = 0;
    QString name;
    QVector<TreeTemplate> templates;
};

// The groups of one order, in the order the database returns them, every group also when it
// has no template; a template whose style or client matches no group is left out. Two queries
// whatever the number of templates. False with *error when a query fails.
bool loadTree(bool byStyle, QVector<TreeGroup> *groups, QString *error = nullptr);

// Stores a new template dated today. itemIds (the list being saved as a template) are placed on
// it once each, in the given order, in the same transaction as the template row.
bool insertTemplate(const Values &values, const QVector<qint32> &itemIds, qint32 *newId,
                    QString *error = nullptr);
// Rewrites a stored template and dates it today; its creation date is set only when
// setCreateDate. A template that no longer exists, or that changed since the editor read
// `version`, is a failure that says so.
bool updateTemplate(qint32 tplId, const Values &values, bool setCreateDate,
                    RowWriter::Version *version, QString *error = nullptr);
// The template and its placements, in one transaction; the items themselves stay.
bool deleteTemplate(qint32 tplId, QString *error = nullptr);

// Moves a template to another group: its print style when byStyle, else its client. Nothing
// else changes, not even the modify date.
bool mEditTemplate(qint32 lngTemplateId, qint32 lngTargetId, bool lngTemplateSort,
                   QString *error = nullptr);
// Moves one placement from one template to another, unless the source does not hold the item
// or the target already does (then neither changes). *changed tells whether it moved.
bool mEditTemplateImage(qint32 lngItemId, qint32 lngSourceId, qint32 lngTargetId,
                        bool *changed = nullptr, QString *error = nullptr);
// Places an item on a template unless it is there already. *changed tells whether it was added.
bool mAddTemplateImage(qint32 lngItemId, qint32 lngTargetId, bool *changed = nullptr,
                       QString *error = nullptr);

// The same for several entries of one drop, in one transaction; *changed counts the rows placed
// or moved. Stopped through `progress` before the commit, they change nothing.
bool addItems(const QVector<qint32> &itemIds, qint32 targetId, int *changed = nullptr,
              QString *error = nullptr, const Progress &progress = {});
bool moveItems(const QVector<qint32> &itemIds, qint32 sourceId, qint32 targetId,
               int *changed = nullptr, QString *error = nullptr, const Progress &progress = {});

} // namespace TemplateStore
