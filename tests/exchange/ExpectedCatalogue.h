/*
 * Reads a Markdown description of a test catalogue into row counts, id lists per table, item lists
 * per template, item counts per category and sample rows, for comparison after an import. read
 * finds each part by its "## " section title, then parses pipe tables, id lines matched by a
 * regular expression, and fenced blocks under "### " table heads. read reports failure when the
 * file cannot be opened or when no row counts, ids or samples were found. The private helpers only
 * parse text and keep no state.
 */
#pragma once

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// What the earlier version's test catalogue holds, read from the EXPECTED.md that comes with it,
// so that the import is compared with the fixture's own description and not with a copy of it.
struct ExpectedCatalogue {
    // present and deleted hold the listed ids in the order written, and next is the table's next
    // auto number.
    struct Ids {
        QVector<qint64> present;
        QVector<qint64> deleted;
        qint64 next = 0;
    };
    struct Row {
        QString table;
        QVector<QPair<QString, QVariant>> values; // column, value (a null QVariant for NULL)
    };

    QMap<QString, int> rowCounts;
    QMap<QString, Ids> ids;                        // by table
    QMap<qint64, QVector<qint64>> itemsOfTemplate; // in stored order
    QMap<qint64, int> itemsOfCategory;
    QVector<Row> samples;

    // Nothing is cleared first, so a second call appends samples again and replaces map entries
    // that share a key.
    bool read(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QString text = QString::fromUtf8(file.readAll());
        // Cell 0 is the table name and cell 1 the count. A count that is not a number becomes 0.
        for (const QStringList &cells : tableRows(section(text, QStringLiteral("Row counts"))))
            rowCounts.insert(cells.at(0), cells.at(1).toInt());

        static const QRegularExpression idLine(
            QStringLiteral(
                R"(^- (\w+)\.\w+: \[([^\]]*)\]; deleted: \[([^\]]*)\]; next auto number: (\d+))"),
            QRegularExpression::MultilineOption);
        // For example, "- tblItem.id: [1, 2, 5]; deleted: [3, 4]; next auto number: 6" gives
        // ids["tblItem"] = {1, 2, 5}, {3, 4}, 6.
        auto it = idLine.globalMatch(section(text, QStringLiteral("Ids present")));
        while (it.hasNext()) {
            const auto m = it.next();
            ids.insert(m.captured(1), {numbers(m.captured(2)), numbers(m.captured(3)),
                                       m.captured(4).toLongLong()});
        }
        for (const QStringList &cells :
             tableRows(section(text, QStringLiteral("Items per template")))) {
            // The fourth cell holds a bracketed list such as "3 [7, 9, 4]", and the text between
            // the first '[' and the next ']' gives {7, 9, 4} in the order written.
            const QString list =
                cells.at(3).section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
            itemsOfTemplate.insert(cells.at(0).toLongLong(), numbers(list));
        }
        for (const QStringList &cells :
             tableRows(section(text, QStringLiteral("Items per category"))))
            itemsOfCategory.insert(cells.at(0).toLongLong(), cells.at(3).toInt());

        // "### tblX (n rows)" heads, each followed by its rows in ``` blocks.
        const QString sampleText = section(text, QStringLiteral("Sample rows"));
        static const QRegularExpression tableHead(QStringLiteral(R"(^### (\w+))"),
                                                  QRegularExpression::MultilineOption);
        static const QRegularExpression block(QStringLiteral("```\\n(.*?)```"),
                                              QRegularExpression::DotMatchesEverythingOption);
        QVector<QRegularExpressionMatch> heads;
        for (auto h = tableHead.globalMatch(sampleText); h.hasNext();)
            heads.append(h.next());
        for (int k = 0; k < heads.size(); ++k) {
            const int from = int(heads.at(k).capturedEnd());
            // Blocks are searched only between one head's end and the next head's start, so each
            // block belongs to the table named above it. The last head runs to the end of the
            // section.
            const int to = k + 1 < heads.size() ? int(heads.at(k + 1).capturedStart()) : -1;
            for (auto b = block.globalMatch(sampleText.mid(from, to < 0 ? -1 : to - from));
                 b.hasNext();) {
                // Each fenced block becomes one sample row of the current table.
                Row row{heads.at(k).captured(1), {}};
                const QStringList lines =
                    b.next().captured(1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                for (const QString &line : lines)
                    row.values.append({line.section(QStringLiteral(" = "), 0, 0),
                                       value(line.section(QStringLiteral(" = "), 1))});
                samples.append(row);
            }
        }
        return !rowCounts.isEmpty() && !ids.isEmpty() && !samples.isEmpty();
    }

private:
    static QString section(const QString &text, const QString &title)
    {
        // The title must be a whole line that follows a newline. The section runs to the next
        // "\n## ", and "\n### " subheads do not end it.
        const int start = text.indexOf(QStringLiteral("\n## ") + title + QLatin1Char('\n'));
        if (start < 0)
            return {};
        const int end = text.indexOf(QStringLiteral("\n## "), start + 1);
        return text.mid(start, end < 0 ? -1 : end - start);
    }

    static QVector<QStringList> tableRows(const QString &text)
    {
        QVector<QStringList> rows;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            // Only lines that start with '|' count, and "|---" separator lines are skipped. The
            // first and last characters are cut before splitting on '|'.
            if (!line.startsWith(QLatin1Char('|')) || line.startsWith(QStringLiteral("|---")))
                continue;
            QStringList cells = line.mid(1, line.size() - 2).split(QLatin1Char('|'));
            for (QString &cell : cells)
                cell = cell.trimmed();
            rows.append(cells);
        }
        if (!rows.isEmpty())
            rows.removeFirst(); // the heading
        return rows;
    }

    static QVector<qint64> numbers(const QString &list)
    {
        QVector<qint64> result;
        // "1, 2,,3" gives {1, 2, 3}, and an empty list gives an empty vector.
        for (const QString &n : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            result.append(n.trimmed().toLongLong());
        return result;
    }

    // "text" with \" \\ \r \n escaped (and a "(n chars)" remark after it), NULL, a number or a
    // date: the date stays text, as the catalogue stores it.
    static QVariant value(const QString &shown)
    {
        // NULL becomes a null QVariant. Unquoted text, such as numbers and dates, is returned
        // trimmed as a string.
        if (shown == QLatin1String("NULL"))
            return QVariant();
        if (!shown.startsWith(QLatin1Char('"')))
            return shown.trimmed();
        QString out;
        int i = 1;
        // Reading stops at the first unescaped quote, so any "(n chars)" remark after it is
        // ignored. \n and \r become line breaks, and any other escaped character stands for
        // itself, so "\"a\\\"b\"" gives a"b.
        for (; i < shown.size() && shown.at(i) != QLatin1Char('"'); ++i) {
            if (shown.at(i) == QLatin1Char('\\') && i + 1 < shown.size()) {
                const QChar c = shown.at(++i);
                out += c == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                       : c == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                               : c;
            } else {
                out += shown.at(i);
            }
        }
        return out;
    }
};
