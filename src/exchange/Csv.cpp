/*
 * Writes CSV lines and reads CSV files in three steps: detect() classes the bytes as UTF-8 or
 * GB18030, decode() turns them into text, and parse() splits that text into records. line() quotes
 * only the fields that need it and emits UTF-8 ending in CR LF; it adds no byte-order mark, which
 * utf8Bom() supplies separately. parse() counts physical line breaks so that each record and each
 * problem can name the line it starts on.
 */
#include "Csv.h"

#include <QStringDecoder>

namespace Csv
{

QByteArray utf8Bom()
{
    return QByteArray("\xEF\xBB\xBF", 3);
}

QByteArray line(const QStringList &fields)
{
    QString text;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        const QString &field = fields.at(i);
        // Only fields holding a comma, a quote or a line break are quoted. For example, say "hi"
        // becomes "say ""hi""", while leading or trailing spaces are written bare.
        if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
            field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
            QString quoted = field;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            text += QLatin1Char('"') + quoted + QLatin1Char('"');
        } else {
            text += field;
        }
    }
    text += QLatin1String("\r\n");
    return text.toUtf8();
}

QString encodingName(Encoding encoding)
{
    return encoding == Encoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("GB18030");
}

Encoding detect(const QByteArray &bytes)
{
    if (bytes.startsWith(utf8Bom()))
        return Encoding::Utf8;
    // A strict decode of the whole buffer decides the encoding: any invalid UTF-8 sequence means
    // GB18030, and plain ASCII counts as UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    Q_UNUSED(text);
    return utf8.hasError() ? Encoding::Gb18030 : Encoding::Utf8;
}

Decoded decode(const QByteArray &bytes, Encoding encoding)
{
    Decoded result;
    result.encoding = encoding;
    result.bom = bytes.startsWith(utf8Bom());
    // The mark is stripped whatever the encoding, so a GB18030 decode of a file that begins with
    // those three bytes also loses them.
    const QByteArray body = result.bom ? bytes.mid(3) : bytes;
    if (encoding == Encoding::Utf8) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        result.text = decoder.decode(body);
        if (decoder.hasError())
            result.error = result.bom ? QStringLiteral("The file begins with the UTF-8 mark but "
                                                       "holds text that is not UTF-8.")
                                      : QStringLiteral("The file is not UTF-8 text.");
        return result;
    }
    QStringDecoder decoder("GB18030", QStringDecoder::Flag::Stateless);
    // A decoder made by name depends on the codecs the Qt build offers. When GB18030 is not among
    // them, the file is refused rather than decoded some other way.
    if (!decoder.isValid()) {
        result.error = QStringLiteral("GB18030 text cannot be read on this system.");
        return result;
    }
    result.text = decoder.decode(body);
    if (decoder.hasError())
        result.error = QStringLiteral("The file is not GB18030 text.");
    return result;
}

QVector<Record> parse(const QString &text, QVector<Problem> *problems)
{
    QVector<Record> records;
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    // The text is walked once with the index i. lineNo also counts breaks inside quoted fields, so
    // a record's line is the one where the record begins.
    int lineNo = 1;
    while (i < n) {
        Record record;
        record.line = lineNo;
        QString field;
        bool broken = false;
        bool endOfRecord = false;
        // One record: fields up to an unquoted line break.
        while (!endOfRecord) {
            field.clear();
            if (i < n && p[i] == QLatin1Char('"')) {
                ++i;
                bool closed = false;
                while (i < n) {
                    const QChar c = p[i];
                    if (c == QLatin1Char('"')) {
                        // A doubled quote inside a quoted field stands for one quote character.
                        if (i + 1 < n && p[i + 1] == QLatin1Char('"')) {
                            field += c;
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    // A CR LF pair counts as one line: its CR is skipped here and its LF counts. A
                    // lone CR counts by itself.
                    if (c == QLatin1Char('\n') ||
                        (c == QLatin1Char('\r') && !(i + 1 < n && p[i + 1] == QLatin1Char('\n'))))
                        ++lineNo;
                    field += c;
                    ++i;
                }
                if (!closed) {
                    // Everything after the quote would be one field: nothing further can be read.
                    if (problems)
                        problems->append(
                            {record.line, QStringLiteral("a quote opened here is never closed")});
                    return records;
                }
                // Only a comma, a line break or the end of the text may follow a closing quote. In
                // "ab"c the record is marked broken, and the trailing c is still consumed below so
                // the scan stays on the field's end.
                if (i < n && p[i] != QLatin1Char(',') && p[i] != QLatin1Char('\r') &&
                    p[i] != QLatin1Char('\n'))
                    broken = true;
            }
            // The rest of an unquoted field (or of a broken quoted one).
            while (i < n && p[i] != QLatin1Char(',') && p[i] != QLatin1Char('\r') &&
                   p[i] != QLatin1Char('\n')) {
                field += p[i];
                ++i;
            }
            record.fields.append(field);
            if (i >= n) {
                endOfRecord = true;
            } else if (p[i] == QLatin1Char(',')) {
                ++i;
            } else {
                // CR LF, a lone CR and a lone LF each end the record and count as one line.
                if (p[i] == QLatin1Char('\r') && i + 1 < n && p[i + 1] == QLatin1Char('\n'))
                    ++i;
                ++i;
                ++lineNo;
                endOfRecord = true;
            }
        }
        // The broken record is dropped whole, but reading resumes at the next line because the
        // record's end was still found.
        if (broken) {
            if (problems)
                problems->append(
                    {record.line,
                     QStringLiteral("text follows a closing quote in the same field")});
            continue;
        }
        // A line holding only commas, such as ",,", has several empty fields and is kept as a
        // record.
        if (record.fields.size() == 1 && record.fields.first().isEmpty())
            continue; // an empty line
        records.append(std::move(record));
    }
    return records;
}

} // namespace Csv
