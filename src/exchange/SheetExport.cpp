/*
 * Turns the item or client table into rows of strings and writes them out as CSV or XLSX.
 * exportItems and exportClients read a recordset, find each sheet column's field index once, and
 * fill a Sheet. Item sheets also carry each row's item id, so the XLSX writer can fetch that
 * item's small picture. write() picks the writer by the file's extension. writeCsv streams through
 * a QSaveFile that is committed only at the end. writeXlsx loads libxlsxwriter on first use,
 * builds the workbook at the name FinishedFile hands out, and calls finish() only after the
 * workbook closed without error.
 */
#include "SheetExport.h"

#include "CategoryPaths.h"
#include "Csv.h"
#include "FinishedFile.h"
#include "LateLibrary.h"
#include "SheetColumns.h"
#include "core/DbMessage.h"
#include "core/Globals.h"
#include "core/PictureStore.h"
#include "core/Recordset.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QVector>

#include <optional>

#include <xlsxwriter.h>

namespace SheetExport
{

namespace
{

// Every row must hold at least as many fields as there are captions, because the XLSX writer reads
// fields 0 to captions-1 of each row. When pictureIds is not empty, it is indexed by row number,
// so it needs one entry per row.
struct Sheet {
    QStringList captions;
    QVector<QStringList> rows;
    QVector<qint32> pictureIds; // one per row for item sheets; empty for others
};

QString shown(const QString &file)
{
    return QDir::toNativeSeparators(file);
}

// Builds the one-sentence error a Result carries, with the path shown in the platform's
// separators.
QString notWritten(const QString &file, const QString &why)
{
    return QStringLiteral("%1 could not be written: %2.").arg(shown(file), why);
}

// libxlsxwriter, opened at the first spreadsheet (see LateLibrary): it brings the cryptography
// library with it.
struct XlsxWriter {
    // Each pointer has the exact type of the library function it is looked up as, so calls through
    // it are checked like direct calls.
    decltype(&workbook_new_opt) newWorkbook = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&workbook_add_format) addFormat = nullptr;
    decltype(&workbook_close) close = nullptr;
    decltype(&format_set_bold) setBold = nullptr;
    decltype(&format_set_num_format) setNumFormat = nullptr;
    decltype(&format_set_text_wrap) setTextWrap = nullptr;
    decltype(&format_set_align) setAlign = nullptr;
    decltype(&worksheet_set_column) setColumn = nullptr;
    decltype(&worksheet_set_row) setRow = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_freeze_panes) freezePanes = nullptr;
    decltype(&worksheet_insert_image_buffer_opt) insertImage = nullptr;
    decltype(&lxw_strerror) errorText = nullptr;
};

// The library's functions, or null with the reason it could not be opened.
const XlsxWriter *xlsxWriter(QString *why)
{
    // Both statics last the whole run: failure keeps the reason from the one attempt, so every
    // later call reports that reason again without retrying.
    static QString failure;
    // The lambda runs once, on the first call, and its result is kept whether it succeeded or not.
    // The && chain stops at the first symbol not found, leaving failure describing that symbol.
    // Any miss makes the whole set null rather than partly filled.
    static const std::optional<XlsxWriter> loaded = []() -> std::optional<XlsxWriter> {
        // Static so that the library stays loaded, and the pointers stay valid, for the rest of
        // the run.
        static LateLibrary library(QStringLiteral(KELSAR_XLSXWRITER_FILE));
        XlsxWriter x;
        if (library.open(&failure) && library.find("workbook_new_opt", &x.newWorkbook, &failure) &&
            library.find("workbook_add_worksheet", &x.addWorksheet, &failure) &&
            library.find("workbook_add_format", &x.addFormat, &failure) &&
            library.find("workbook_close", &x.close, &failure) &&
            library.find("format_set_bold", &x.setBold, &failure) &&
            library.find("format_set_num_format", &x.setNumFormat, &failure) &&
            library.find("format_set_text_wrap", &x.setTextWrap, &failure) &&
            library.find("format_set_align", &x.setAlign, &failure) &&
            library.find("worksheet_set_column", &x.setColumn, &failure) &&
            library.find("worksheet_set_row", &x.setRow, &failure) &&
            library.find("worksheet_write_string", &x.writeString, &failure) &&
            library.find("worksheet_freeze_panes", &x.freezePanes, &failure) &&
            library.find("worksheet_insert_image_buffer_opt", &x.insertImage, &failure) &&
            library.find("lxw_strerror", &x.errorText, &failure))
            return x;
        return std::nullopt;
    }();
    if (!loaded)
        *why = QStringLiteral("the spreadsheet library could not be opened (%1)").arg(failure);
    return loaded ? &*loaded : nullptr;
}

// Progress every so many rows: often enough to move, rarely enough to cost nothing.
bool step(const Progress &progress, int done, int total)
{
    // Asks goOn only when done is a multiple of 64 or is the last row, and returns true otherwise
    // without asking. For 100 rows, goOn is asked at 64 and at 100. False means the user stopped
    // the export.
    return (done % 64 != 0 && done != total) || goOn(progress, done, total);
}

Result writeCsv(const Sheet &sheet, const QString &file, const Progress &progress)
{
    Result result;
    // QSaveFile writes to a temporary file and replaces file only on commit(); cancelWriting()
    // makes the later commit leave the target untouched.
    QSaveFile out(file);
    // Unbuffered, so that a write the disk cuts short is seen here: through Qt's buffer a full
    // disk let the commit succeed with the file cut off.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.error = notWritten(file, out.errorString());
        return result;
    }
    // The byte order mark goes first so that spreadsheet programs read the file as UTF-8, followed
    // by the caption line.
    QByteArray chunk = Csv::utf8Bom() + Csv::line(sheet.captions);
    const int total = sheet.rows.size();
    for (int i = 0; i < total; ++i) {
        chunk += Csv::line(sheet.rows.at(i));
        // Rows gather in memory and are written in pieces of just over 64 KiB. A short write ends
        // the loop, and the check after the loop then decides the result.
        if (chunk.size() > (1 << 16)) {
            if (out.write(chunk) != chunk.size())
                break;
            chunk.clear();
        }
        // On cancel the temporary file is dropped and no error is set, so cancelled and error
        // never come together.
        if (!step(progress, i + 1, total)) {
            out.cancelWriting();
            result.cancelled = true;
            return result;
        }
    }
    // Because of the && order, commit() is reached only when no error was recorded and the last
    // partial piece was written whole.
    if (out.error() == QFileDevice::NoError && out.write(chunk) == chunk.size() && out.commit()) {
        result.written = true;
        result.rows = total;
        return result;
    }
    result.error = notWritten(file, out.errorString());
    out.cancelWriting();
    return result;
}

// Encodes the image as PNG in memory, the form in which insertImage takes a picture from a buffer.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A column's width in characters of the default font, and a line's height in points.
constexpr int kColumnChars = 16;
// A row of one line needs no height set: writeXlsx only sets heights above this value.
constexpr double kLineHeight = 15;

// The points a row needs to show its wrapped texts whole: spreadsheet programs keep a row at the
// height the file gives, so a long text would otherwise run over the row below it. Counted, not
// measured: a Chinese character takes two narrow ones, and a line break starts a line. At least
// the picture's height where the row has one; at most what a row may be.
double rowHeight(const QStringList &fields, int columns, bool picture)
{
    // Works field by field. Each part of a field between line breaks takes ceil(width / 16) lines,
    // at least one, and the row takes the tallest field. Example: a 20-character Latin text has
    // width 20, giving (20 + 15) / 16 = 2 lines and 30 points. Ten Chinese characters also have
    // width 20, giving 2 lines. An empty field counts as one line.
    int lines = 1;
    for (int c = 0; c < columns; ++c) {
        int fieldLines = 0;
        for (const QString &part : fields.at(c).split(QLatin1Char('\n'))) {
            int width = 0;
            for (const QChar ch : part)
                width += ch.unicode() >= 0x1100 ? 2 : 1;
            fieldLines += qMax(1, (width + kColumnChars - 1) / kColumnChars);
        }
        lines = qMax(lines, fieldLines);
    }
    // 64 pixels are 48 points: the picture's row as tall as the picture, plus a margin.
    return qMin(409.0, qMax(picture ? 52.0 : 0.0, lines * kLineHeight));
}

Result writeXlsx(const Sheet &sheet, const QString &file, const Progress &progress)
{
    Result result;
    QString why;
    const XlsxWriter *x = xlsxWriter(&why);
    if (!x) {
        result.error = notWritten(file, why);
        return result;
    }
    FinishedFile finished(file);
    if (!finished.start(&why)) {
        result.error = notWritten(file, why);
        return result;
    }
    const QByteArray tempName = finished.passingName();

    // Starts from zeroed options. With constant_memory off, the library holds every row until
    // close instead of flushing each row as the next one begins.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_FALSE;
    // The workbook is written at the name FinishedFile gives, not at file itself; finish() is
    // called only after a clean close.
    lxw_workbook *book = x->newWorkbook(tempName.constData(), &options);
    if (!book) {
        result.error = notWritten(file, QStringLiteral("the workbook could not be started"));
        return result;
    }
    lxw_worksheet *ws = x->addWorksheet(book, nullptr);
    lxw_format *bold = x->addFormat(book);
    x->setBold(bold);
    // One format serves every data cell. Number format "@" marks the cells as text, so a code such
    // as 007 keeps its zeros. Wrapping is on and alignment is at the top, so a tall row reads from
    // its first line.
    lxw_format *text = x->addFormat(book);
    x->setNumFormat(text, "@");
    x->setTextWrap(text);
    x->setAlign(text, LXW_ALIGN_VERTICAL_TOP);

    const int columns = sheet.captions.size();
    const bool pictures = !sheet.pictureIds.isEmpty();
    for (int c = 0; c < columns; ++c) {
        // The text format becomes each column's default. The captions in row 0 are written bold
        // instead.
        x->setColumn(ws, lxw_col_t(c), lxw_col_t(c), kColumnChars, text);
        x->writeString(ws, 0, lxw_col_t(c), sheet.captions.at(c).toUtf8().constData(), bold);
    }
    if (pictures) {
        // The picture column sits just after the last data column, at index columns, with width 10
        // and no format. Only item sheets, which carry picture ids, get this column.
        x->setColumn(ws, lxw_col_t(columns), lxw_col_t(columns), 10, nullptr);
        x->writeString(ws, 0, lxw_col_t(columns), "Picture", bold);
    }
    // Freezes the first row so the captions stay in view while scrolling.
    x->freezePanes(ws, 1, 0);

    lxw_error failure = LXW_NO_ERROR;
    const int total = sheet.rows.size();
    // Data rows start at sheet row 1, under the captions. Both loops stop at the first library
    // error, which is kept for the message.
    for (int r = 0; r < total && failure == LXW_NO_ERROR; ++r) {
        const lxw_row_t row = lxw_row_t(r + 1);
        const QStringList &fields = sheet.rows.at(r);
        for (int c = 0; c < columns && failure == LXW_NO_ERROR; ++c) {
            const QString &value = fields.at(c);
            // An empty value writes no cell at all.
            if (!value.isEmpty())
                failure =
                    x->writeString(ws, row, lxw_col_t(c), value.toUtf8().constData(), nullptr);
        }
        // The picture is fetched row by row rather than held for the whole sheet. A null image
        // gives the row no picture and no minimum height.
        const QImage small = pictures ? PictureStore::readSmall(sheet.pictureIds.at(r)) : QImage();
        const double height = rowHeight(fields, columns, !small.isNull());
        // Rows of one line keep the default height; only taller rows are set.
        if (height > kLineHeight && failure == LXW_NO_ERROR)
            failure = x->setRow(ws, row, height, nullptr);
        if (failure == LXW_NO_ERROR && !small.isNull()) {
            const QByteArray bytes = png(small);
            lxw_image_options place = {};
            // The picture is placed two pixels in from the cell's corner, so it does not touch the
            // grid lines.
            place.x_offset = 2;
            place.y_offset = 2;
            failure = x->insertImage(ws, row, lxw_col_t(columns),
                                     reinterpret_cast<const unsigned char *>(bytes.constData()),
                                     size_t(bytes.size()), &place);
        }
        // On cancel, the workbook is closed so the library releases it, and finish() is never
        // reached. The result carries no error.
        if (!step(progress, r + 1, total)) {
            x->close(book);
            result.cancelled = true;
            return result;
        }
    }
    // Close always runs, because the file is only written out here. Its error counts only when
    // nothing failed before, so the first error is the one reported.
    const lxw_error closed = x->close(book);
    if (failure == LXW_NO_ERROR)
        failure = closed;
    if (failure != LXW_NO_ERROR) {
        result.error = notWritten(file, QString::fromUtf8(x->errorText(failure)));
        return result;
    }
    if (!finished.finish(&why)) {
        result.error = notWritten(file, why);
        return result;
    }
    result.written = true;
    result.rows = total;
    return result;
}

Result write(const Sheet &sheet, const QString &file, const Progress &progress)
{
    Format format;
    // A name with any other extension is refused before any file is opened or made.
    if (!formatOf(file, &format)) {
        Result result;
        result.error = QStringLiteral("%1 is neither a .csv nor an .xlsx file.").arg(shown(file));
        return result;
    }
    return format == Format::Csv ? writeCsv(sheet, file, progress)
                                 : writeXlsx(sheet, file, progress);
}

} // namespace

bool formatOf(const QString &file, Format *format)
{
    // Only the part after the last dot counts: report.csv.xlsx is Xlsx, and a name without a dot
    // is neither.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        *format = Format::Csv;
    else if (suffix == QLatin1String("xlsx"))
        *format = Format::Xlsx;
    else
        return false;
    return true;
}

QString listedItems(const QString &listSql, const QString &owner, qint32 templateId)
{
    // A template's items come from the join with its placements, in placement order, with
    // templateId inserted as a number. Every other owner keeps the list's own statement unchanged.
    if (owner == mMain::kOwnerTemplate)
        return QStringLiteral("select * from ItemJoinTemplateImage where tpi_tplid=") +
               QString::number(templateId) + QStringLiteral(" order by tpi_order");
    return listSql;
}

Result exportItems(const QString &itemSql, const QString &file, const Progress &progress)
{
    Result result;
    // The category paths are read first; if they cannot be read, no file is attempted.
    CategoryPaths paths;
    QString error;
    if (!paths.read(&error)) {
        result.error = error;
        return result;
    }
    const Recordset rs = OpenQuery(itemSql);
    if (!rs.isValid()) {
        result.error = DbMessage::forRead(rs.lastError());
        return result;
    }
    const QVector<SheetColumns::Column> &columns = SheetColumns::items();
    // at holds each sheet column's field index, found once before the rows are read. The category
    // column reads item_catid and turns it into the category's path through paths.
    QVector<int> at;
    for (const SheetColumns::Column &c : columns)
        at << (c.name == SheetColumns::kCategory ? rs.fieldIndex(QStringLiteral("item_catid"))
                                                 : rs.fieldIndex(c.name));
    const int idAt = rs.fieldIndex(QStringLiteral("item_id"));
    Sheet sheet;
    sheet.captions = SheetColumns::captions(columns);
    sheet.rows.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = rs.value(r, at.at(c));
            fields << (columns.at(c).name == SheetColumns::kCategory ? paths.path(value.toInt())
                                                                     : value.toString());
        }
        sheet.rows.append(fields);
        // One picture id per row: the item's id, which the XLSX writer passes to PictureStore.
        sheet.pictureIds.append(rs.value(r, idAt).toInt());
    }
    return write(sheet, file, progress);
}

Result exportClients(const QString &file, const Progress &progress)
{
    Result result;
    const Recordset rs = OpenQuery(QStringLiteral("select * from tblClient order by clt_id"));
    if (!rs.isValid()) {
        result.error = DbMessage::forRead(rs.lastError());
        return result;
    }
    const QVector<SheetColumns::Column> &columns = SheetColumns::clients();
    QVector<int> at;
    for (const SheetColumns::Column &c : columns)
        at << rs.fieldIndex(c.name);
    Sheet sheet;
    // No picture ids are added, so a client sheet has no picture column.
    sheet.captions = SheetColumns::captions(columns);
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < columns.size(); ++c)
            fields << rs.value(r, at.at(c)).toString();
        sheet.rows.append(fields);
    }
    return write(sheet, file, progress);
}

} // namespace SheetExport
