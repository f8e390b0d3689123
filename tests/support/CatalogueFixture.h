#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVector>

#include "core/ServerAddress.h"

// A fresh catalogue in a temporary folder, open as the program's connection, with the picture
// folders made, the hand-over globals at their start values and "today" pinned to 2026-03-14.
//
// A catalogue has two homes, a file and a PostgreSQL server; a test that runs against both adds
// the data rows "sqlite" and "postgres" with addHomes() in initTestCase_data() and calls
// chooseHome() in init(). Every fixture made in that test then lives in the chosen home. The
// server is the one named by KELSAR_TEST_POSTGRES (a postgresql:// address of a login that may
// create databases); without one the "postgres" rows are skipped, or fail when
// KELSAR_REQUIRE_POSTGRES=1.
class CatalogueFixture
{
public:
    static void addHomes();
    static void chooseHome();
    static bool onServer();
    // A fresh, empty database schema on the test server, as the address of a team catalogue;
    // invalid (with a test failure or skip recorded) when there is no server. Dropped at exit.
    static ServerAddress freshServerAddress();
    // The test server's address as KELSAR_TEST_POSTGRES gives it; invalid when there is none.
    static ServerAddress testServer();
    // The database's words for a table that is not there, in either home.
    static bool saysTableMissing(const QString &error)
    {
        return error.contains(QLatin1String("no such table")) ||
               (error.contains(QLatin1String("relation")) &&
                error.contains(QLatin1String("does not exist")));
    }

    // True when the test server can be used; otherwise the test was skipped or failed.
    static bool serverReady();

    CatalogueFixture();
    // On the test server whatever the chosen home (serverReady() first).
    explicit CatalogueFixture(bool onServer);
    ~CatalogueFixture();
    CatalogueFixture(const CatalogueFixture &) = delete;
    CatalogueFixture &operator=(const CatalogueFixture &) = delete;

    static QDate today() { return QDate(2026, 3, 14); }
    QString folder() const { return m_dir.path(); }
    bool isOpen() const { return m_open; }

    qint32 addCategory(qint32 parentId, const QString &name);
    // withPicture: writes both thumbnails, filled with `colour`, and with printCopies a print
    // copy of the same colour (1208 pixels square, PNG so that its colour reads back exactly).
    qint32 addItem(qint32 catId, const QString &name, bool withPicture = false,
                   const QColor &colour = Qt::red);
    // Many items at once, named "item 1", "item 2", ..., in one transaction; withPictures: each
    // gets a small picture pair (the same few bytes for all, so thousands cost little).
    QVector<qint32> addItems(qint32 catId, int count, bool withPictures);
    qint32 addClient(const QString &name);
    qint32 addTemplate(qint32 clientId, int style, const QString &title = QString());
    void placeItem(qint32 tplId, qint32 itemId);

    int count(const QString &table, const QString &where = QString(),
              const QVariantList &bindings = {}) const;
    void exec(const QString &sql, const QVariantList &bindings = {}) const;
    // A trigger that makes the database refuse a change with `message`, in either home:
    // event "before delete", "before insert" or "before update"; `when` a condition on new./old.
    // (empty: every row).
    void refuse(const QString &name, const QString &event, const QString &table,
                const QString &when, const QString &message) const;
    void dropRefusal(const QString &name, const QString &table) const;
    // Every row of the tables that moves, copies, pastes and deletes change, and every file in
    // the folder but the catalogue's own with its size (pictures, and whatever a change left
    // staged or set aside): to tell "nothing changed" at a glance.
    QString everyRow() const;
    QString everyFile() const;
    // Whether the item's set holds both thumbnails / nothing at all, in either home.
    bool hasPictures(qint32 itemId) const;
    bool hasNoPictures(qint32 itemId) const;
    // The picture sets stored: the files of the small picture folder, whatever their names
    // (sets staged or set aside included), or the rows of a team catalogue's picture table.
    int pictureEntries() const;

    bool printCopies = false;

private:
    qint32 insert(const QString &sql, const QVariantList &bindings) const;

    QTemporaryDir m_dir;
    bool m_open = false;
    QString m_schema; // the fixture's schema on the server
    bool m_onServer = false;
};
