/*
 * Shows a preview of a CSV item import and lets the user change its encoding, what happens to
 * codes already in the catalogue and a folder of pictures before accepting. Every change of a
 * choice copies the controls into m_options, builds a fresh plan from the whole file through
 * ItemImport::plan and redraws it with showPlan. The caller then reads the accepted plan and
 * options back. The Import button is enabled only while the current plan can import.
 */
#include "ItemImportDialog.h"

#include "exchange/SheetColumns.h"
#include "ui/Prompts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// The columns the preview shows, as the item table and the printed sheets name them.
const QStringList &shownColumns()
{
    // These set the preview's column order; showPlan keeps only the ones the file has, in this
    // order.
    static const QStringList columns = {
        QStringLiteral("item_code"),   QStringLiteral("item_name"),
        QStringLiteral("item_price"),  QStringLiteral("item_UnitAmount"),
        QStringLiteral("item_weight"), QStringLiteral("item_spec"),
        QStringLiteral("item_color"),  QStringLiteral("item_outlook"),
        QStringLiteral("item_stuff"),  QStringLiteral("item_annotate"),
    };
    return columns;
}

// Looks up the caption SheetColumns gives a column, falling back to the column's own name when
// none matches.
QString captionOf(const QString &column)
{
    for (const SheetColumns::Column &c : SheetColumns::items())
        if (c.name == column)
            return c.caption;
    return column;
}

} // namespace

ItemImportDialog::ItemImportDialog(const QString &file, const ItemImport::Options &options,
                                   QWidget *parent)
    : QDialog(parent), m_file(file), m_options(options)
{
    setObjectName(QStringLiteral("frmItemImport"));
    setWindowTitle(tr("导入物品"));
    auto *layout = new QVBoxLayout(this);
    auto *fileLabel = new QLabel(QDir::toNativeSeparators(file), this);
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(fileLabel);

    auto *choices = new QGridLayout;
    choices->addWidget(new QLabel(tr("Encoding:"), this), 0, 0);
    cboEncoding = new QComboBox(this);
    cboEncoding->setObjectName(QStringLiteral("cboEncoding"));
    // Each entry carries its Csv::Encoding as int data. reread turns it back into the enum, and
    // the constructor uses it to find the detected encoding.
    cboEncoding->addItem(Csv::encodingName(Csv::Encoding::Utf8), int(Csv::Encoding::Utf8));
    cboEncoding->addItem(Csv::encodingName(Csv::Encoding::Gb18030), int(Csv::Encoding::Gb18030));
    choices->addWidget(cboEncoding, 0, 1);

    choices->addWidget(new QLabel(tr("A code already in the catalogue:"), this), 1, 0);
    optExisting = new QButtonGroup(this);
    auto *update = new QRadioButton(tr("update that item"), this);
    update->setObjectName(QStringLiteral("optUpdate"));
    auto *skip = new QRadioButton(tr("leave the row out"), this);
    skip->setObjectName(QStringLiteral("optSkip"));
    // The button ids are the Existing values, so checkedId in reread converts straight back to the
    // option.
    optExisting->addButton(update, int(ItemImport::Existing::Update));
    optExisting->addButton(skip, int(ItemImport::Existing::Skip));
    (options.existing == ItemImport::Existing::Update ? update : skip)->setChecked(true);
    auto *existingRow = new QHBoxLayout;
    existingRow->addWidget(update);
    existingRow->addWidget(skip);
    existingRow->addStretch();
    choices->addLayout(existingRow, 1, 1);

    choices->addWidget(new QLabel(tr("Pictures named by code:"), this), 2, 0);
    txtPictures = new QLineEdit(QDir::toNativeSeparators(options.pictureFolder), this);
    txtPictures->setObjectName(QStringLiteral("txtPictures"));
    // The field is read-only: the folder changes only through the button, which keeps m_options
    // and this text together.
    txtPictures->setReadOnly(true);
    txtPictures->setPlaceholderText(tr("no folder: the items keep their pictures"));
    cmdPictures = new QPushButton(tr("图片文件夹.."), this);
    cmdPictures->setObjectName(QStringLiteral("cmdPictures"));
    auto *picturesRow = new QHBoxLayout;
    picturesRow->addWidget(txtPictures, 1);
    picturesRow->addWidget(cmdPictures);
    choices->addLayout(picturesRow, 2, 1);
    choices->setColumnStretch(1, 1);
    layout->addLayout(choices);

    grdRows = new QTableWidget(this);
    grdRows->setObjectName(QStringLiteral("grdRows"));
    grdRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRows->verticalHeader()->hide();
    // The table takes stretch 3 against 2 for the problems box, so the preview gets the larger
    // share of the height.
    layout->addWidget(grdRows, 3);

    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    layout->addWidget(lblSummary);
    txtProblems = new QPlainTextEdit(this);
    txtProblems->setObjectName(QStringLiteral("txtProblems"));
    txtProblems->setReadOnly(true);
    layout->addWidget(txtProblems, 2);

    auto *buttons = new QDialogButtonBox(this);
    cmdImport = buttons->addButton(tr("导入"), QDialogButtonBox::AcceptRole);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The first reading detects the encoding unless one was given; the combo then shows it.
    m_plan = ItemImport::plan(m_file, m_options);
    cboEncoding->setCurrentIndex(cboEncoding->findData(int(m_plan.encoding)));
    showPlan(m_plan);
    // These signals are connected only after the combo shows the detected encoding, so setting it
    // does not trigger a second reading.
    connect(cboEncoding, &QComboBox::currentIndexChanged, this, &ItemImportDialog::reread);
    connect(optExisting, &QButtonGroup::idClicked, this, &ItemImportDialog::reread);
    // The chooser opens on the chosen folder, or else on the CSV file's folder; a cancel leaves
    // the folder and the plan as they were.
    connect(cmdPictures, &QPushButton::clicked, this, [this] {
        const QString folder = Prompts::instance().folderName(
            this, tr("Please select the folder of pictures named by product code:"),
            m_options.pictureFolder.isEmpty() ? QFileInfo(m_file).absolutePath()
                                              : m_options.pictureFolder);
        if (folder.isEmpty())
            return;
        txtPictures->setText(QDir::toNativeSeparators(folder));
        m_options.pictureFolder = folder;
        reread();
    });
    resize(900, 620);
}

// Rebuilds the plan from the file with the current choices, so the preview always matches the plan
// the dialog hands out.
void ItemImportDialog::reread()
{
    m_options.encoding = Csv::Encoding(cboEncoding->currentData().toInt());
    m_options.existing = ItemImport::Existing(optExisting->checkedId());
    m_plan = ItemImport::plan(m_file, m_options);
    showPlan(m_plan);
}

// Fills the table with at most kShownRows planned rows, and the summary and problem list with
// figures for the whole plan.
void ItemImportDialog::showPlan(const ItemImport::Plan &plan)
{
    // The columns the file has: the others keep what they hold, so a blank would mislead.
    QStringList columns;
    for (const QString &c : shownColumns())
        if (plan.columns.contains(c))
            columns << c;
    // For a file with only item_code and item_price, the headers are Line, Import as, the category
    // caption, the two captions and Picture.
    QStringList headers = {tr("Line"), tr("Import as"), captionOf(SheetColumns::kCategory)};
    for (const QString &c : columns)
        headers << captionOf(c);
    headers << tr("Picture");
    grdRows->clear();
    grdRows->setColumnCount(headers.size());
    grdRows->setHorizontalHeaderLabels(headers);
    // Only the first kShownRows rows are drawn, while the counts in the summary cover every row.
    const int shown = qMin(int(plan.rows.size()), kShownRows);
    grdRows->setRowCount(shown);
    for (int r = 0; r < shown; ++r) {
        const ItemImport::Row &row = plan.rows.at(r);
        QStringList cells = {QString::number(row.line)};
        // Any action other than Insert or Update is shown as left out.
        cells << (row.action == ItemImport::Action::Insert   ? tr("new item")
                  : row.action == ItemImport::Action::Update ? tr("update")
                                                             : tr("left out"));
        cells << row.categoryPath;
        for (const QString &c : columns)
            cells << row.values.value(c);
        // Only the picture's file name is shown; an empty path gives an empty cell.
        cells << QFileInfo(row.picture).fileName();
        for (int c = 0; c < cells.size(); ++c)
            grdRows->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    grdRows->resizeColumnsToContents();

    QStringList lines;
    // A fatal message replaces the counts, but the problems, unknown columns and new categories
    // are still listed below.
    if (!plan.fatal.isEmpty()) {
        lblSummary->setText(plan.fatal);
    } else {
        // The encoding named is the one the plan used, detected or chosen, followed by a note when
        // the file starts with a byte order mark.
        lblSummary->setText(tr("%1 new items, %2 updates, %3 left out; %4 pictures; %5 new "
                               "categories; %6 problems. Encoding %7%8.")
                                .arg(plan.inserts)
                                .arg(plan.updates)
                                .arg(plan.skips)
                                .arg(plan.pictures)
                                .arg(plan.newCategories.size())
                                .arg(plan.problems.size())
                                .arg(Csv::encodingName(plan.encoding),
                                     plan.bom ? tr(" with its mark") : QString()));
    }
    for (const Csv::Problem &p : plan.problems)
        lines << tr("Line %1: %2.").arg(p.line).arg(p.text);
    if (!plan.unknownColumns.isEmpty())
        lines << tr("Columns not known, ignored: %1.").arg(plan.unknownColumns.join(tr(", ")));
    if (!plan.newCategories.isEmpty())
        lines << tr("New categories: %1.").arg(plan.newCategories.join(tr(", ")));
    txtProblems->setPlainText(lines.join(QLatin1Char('\n')));
    // The button follows canImport; importItems checks it again after the dialog is accepted.
    cmdImport->setEnabled(plan.canImport());
}
