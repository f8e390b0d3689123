#pragma once

#include "exchange/ItemImport.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "导入物品": what an import of a CSV file would do, before anything is written. The first rows
// as they will be stored and every problem found; the encoding (as detected), what becomes of
// rows whose code is already an item's and the folder of pictures can be changed, and each
// change reads the file again. Import is offered only for a file without problems.
class ItemImportDialog : public QDialog
{
    Q_OBJECT
public:
    ItemImportDialog(const QString &file, const ItemImport::Options &options,
                     QWidget *parent = nullptr);

    static constexpr int kShownRows = 20;

    const ItemImport::Plan &plan() const { return m_plan; }
    const ItemImport::Options &options() const { return m_options; }

    QComboBox *cboEncoding;
    QButtonGroup *optExisting; // ids: Existing::Update, Existing::Skip
    QLineEdit *txtPictures;
    QPushButton *cmdPictures;
    QTableWidget *grdRows;
    QPlainTextEdit *txtProblems;
    QLabel *lblSummary;
    QPushButton *cmdImport;

    // Reads the file again with the options as the dialog shows them.
    void reread();

private:
    void showPlan(const ItemImport::Plan &plan);

    QString m_file;
    ItemImport::Options m_options;
    ItemImport::Plan m_plan;
};
