#pragma once

#include "core/ItemStore.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QLabel;
class Recordset;

// The item's boxes as both item forms show them: the category combo, the code, weight, price,
// unit and name boxes, the five multi-line descriptions, the hidden id and category boxes and the
// two date labels. Boxes are reached by their index in the form's txtFields array.
class ItemFields : public QWidget
{
    Q_OBJECT
public:
    enum class Owner {
        EditorDialog, // with the hidden id box; an emptied category box becomes "0"
        RecordForm    // no id box; an emptied category box becomes "1"; its own two captions
    };

    explicit ItemFields(Owner owner, QWidget *parent = nullptr);

    QComboBox *cboSubCat;
    QLabel *lblSubCategroy;
    QLabel *lblCreateDate;
    QLabel *lblModifyDate;
    // The two date rows (captions and labels), for the form to place below the large canvas.
    QWidget *dateBlock;

    bool hasBox(int index) const { return m_boxes.contains(index); }
    QWidget *box(int index) const { return m_boxes.value(index); }
    QLabel *caption(int index) const { return m_captions.value(index); }
    QString text(int index) const;
    // Sets a box as loaded from the catalogue: a stored text longer than the box's limit is kept.
    void setText(int index, const QString &text);

    void mFillCategoryCombo(qint32 catId);
    // The combo's Click: the picked name's id goes into the hidden category box.
    void cboSubCat_Click();

    // The boxes and date labels from the current row of `rs`, a null becoming "".
    void loadRow(const Recordset &rs);
    // Empties the given boxes.
    void clearBoxes(const QList<int> &indices);
    void setDates(const QString &create, const QString &modify);
    ItemStore::Values values() const;
    // The row's version as loadRow() read it, kept up by the saves.
    RowWriter::Version *version() { return &m_version; }

    static const QList<int> &visibleIndices();

private:
    void addLine(int index, int maxLength, const QString &captionText);
    void addMultiLine(int index, const QString &captionText);
    void categoryBoxChanged();

    Owner m_owner;
    QHash<int, QWidget *> m_boxes;
    QHash<int, QLabel *> m_captions;
    RowWriter::Version m_version;
};
