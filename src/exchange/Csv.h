#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Comma-separated text as spreadsheet programs read and write it (RFC 4180): fields holding a
// comma, a quote or a line break are quoted, a quote inside doubled; lines end in CR LF.
namespace Csv
{

// The UTF-8 byte-order mark: without it spreadsheet programs read UTF-8 Chinese as gibberish.
QByteArray utf8Bom();

// One line of fields, UTF-8, ending in CR LF.
QByteArray line(const QStringList &fields);

enum class Encoding { Utf8, Gb18030 };
QString encodingName(Encoding encoding);

struct Decoded {
    Encoding encoding = Encoding::Utf8;
    bool bom = false;
    QString text;
    QString error; // the bytes are not in the encoding; empty when they are
};
// UTF-8 when the file starts with its mark or reads as UTF-8 throughout, otherwise GB18030
// (what spreadsheet programs write for Chinese on many systems).
Encoding detect(const QByteArray &bytes);
// Decodes in the given encoding, a leading UTF-8 mark left out. Bytes that the encoding does not
// allow are an error, never replaced in silence.
Decoded decode(const QByteArray &bytes, Encoding encoding);

struct Record {
    int line = 0; // the line of the file it starts on, from 1
    QStringList fields;
};
struct Problem {
    int line = 0;
    QString text;
};
// Splits the text into records. A line that breaks the quoting rules (a quote left open to the
// end of the file, text after a closing quote) is a problem on that line and yields no record;
// reading goes on after it where it can. Empty lines are skipped.
QVector<Record> parse(const QString &text, QVector<Problem> *problems);

} // namespace Csv
