#pragma once

#include <QObject>
#include <QPointer>
#include <QSqlDriver>
#include <QTimer>

// Hears of the changes other desks make to a team catalogue: the server announces each committed
// change of categories, items, templates and clients, and the announcements of a short burst
// become one changedElsewhere(). This program's own changes are not told, as its windows follow
// them already. A file catalogue has no other desks: start() does nothing there. Several watches
// may listen on the one connection at once.
class ChangeWatch : public QObject
{
    Q_OBJECT
public:
    enum Kind { Categories = 0x1, Items = 0x2, Templates = 0x4, Clients = 0x8 };
    Q_DECLARE_FLAGS(Kinds, Kind)

    explicit ChangeWatch(QObject *parent = nullptr);
    ~ChangeWatch() override;

    // Listens on the open catalogue's connection; false on a file, or when the server refuses.
    bool start();
    void stop();
    bool isListening() const;

Q_SIGNALS:
    void changedElsewhere(ChangeWatch::Kinds kinds);

private:
    void heard(const QString &name, QSqlDriver::NotificationSource source, const QVariant &payload);

    QTimer m_settle;
    Kinds m_pending;
    QString m_channel;
    QPointer<QSqlDriver> m_driver;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ChangeWatch::Kinds)
