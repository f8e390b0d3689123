#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

// Reads the catalogue file of the earlier version, a Jet 4 database, through libmdb. The file is
// opened read-only and never changed; no password is needed. libmdb stays behind this class: its
// header is included by the .cpp alone.
//
// Values come as the file holds them: a long integer as int, a text or memo as QString (Chinese,
// CR LF and every other character of the file as stored), a date as QDate (the day; an
// unreadable date as an invalid QDate), NULL as a null QVariant, told apart from "".
class LegacyReader
{
public:
    enum class Failure {
        None,
        NotJet,       // not an Access database at all (or of a version other than Jet 4)
        NotCatalogue, // a Jet 4 database, but without the catalogue's tables or columns
        Damaged,      // libmdb could not read it whole: truncated, damaged pages, rows missing
    };

    struct TableInfo {
        qint64 storedRows = 0;      // what the table's definition says it holds
        qint64 lastAutoNumber = -1; // the last id its auto-number gave out; -1 when unknown
    };

    // Receives each row, the columns in the order asked for. Returning false stops the read.
    using RowSink = std::function<bool(const QVector<QVariant> &row)>;

    LegacyReader();
    ~LegacyReader();
    LegacyReader(const LegacyReader &) = delete;
    LegacyReader &operator=(const LegacyReader &) = delete;

    bool open(const QString &path);
    bool hasTable(const QString &name) const; // name compared without regard to case

    // Every row of `table`, front to back in stored order, with the given columns (all of them,
    // in the table's order, when none are given). False on a failure (failure() says which) or
    // when `sink` stopped the read (failure() is then None).
    bool read(const QString &table, const QStringList &columns, const RowSink &sink,
              TableInfo *info = nullptr);

    Failure failure() const { return m_failure; }
    // A few words on what went wrong, for a log or a test; the user reads the importer's sentence.
    QString detail() const { return m_detail; }

private:
    struct Handle;
    bool fail(Failure failure, const QString &detail);

    std::unique_ptr<Handle> m_handle;
    Failure m_failure = Failure::None;
    QString m_detail;
};
