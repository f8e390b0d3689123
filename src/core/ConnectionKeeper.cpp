#include "ConnectionKeeper.h"

#include "Database.h"
#include "ServerAddress.h"

#include <QSqlDatabase>
#include <QThread>

#include <atomic>
#include <memory>

ConnectionKeeper::ConnectionKeeper(QObject *parent) : QObject(parent)
{
    connect(&m_check, &QTimer::timeout, this, &ConnectionKeeper::check);
    connect(&m_retry, &QTimer::timeout, this, &ConnectionKeeper::tryServer);
}

ConnectionKeeper::~ConnectionKeeper()
{
    stop();
}

void ConnectionKeeper::start(int checkMs, int retryMs)
{
    stop();
    if (!Database::isServer())
        return;
    m_check.setInterval(checkMs);
    m_retry.setInterval(retryMs);
    // Heard from inside the statement that failed: the windows are told after it has returned,
    // not in the middle of a save.
    Database::setLostListener([this] {
        QMetaObject::invokeMethod(this, &ConnectionKeeper::becameLost, Qt::QueuedConnection);
    });
    if (Database::connectionLost())
        QMetaObject::invokeMethod(this, &ConnectionKeeper::becameLost, Qt::QueuedConnection);
    else
        m_check.start();
}

void ConnectionKeeper::stop()
{
    Database::setLostListener({});
    m_check.stop();
    m_retry.stop();
    m_lost = false;
    if (m_probe) {
        // At most the connect timeout of a server that does not answer.
        m_probe->disconnect(this);
        m_probe->wait();
        delete m_probe;
        m_probe = nullptr;
    }
}

void ConnectionKeeper::check()
{
    if (!Database::answers())
        Database::noteConnectionLost();
}

void ConnectionKeeper::becameLost()
{
    if (m_lost || !Database::connectionLost())
        return;
    m_lost = true;
    m_check.stop();
    m_retry.start();
    Q_EMIT lost();
}

void ConnectionKeeper::tryServer()
{
    if (m_probe)
        return; // the last try is still waiting for an answer
    const ServerAddress address = Database::server();
    auto answered = std::make_shared<std::atomic_bool>(false);
    m_probe = QThread::create([address, answered] {
        const QString name = QStringLiteral("kelsar-probe");
        {
            QSqlDatabase db = address.addConnection(name);
            *answered = db.open();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    QThread *probe = m_probe;
    connect(probe, &QThread::finished, this, [this, probe, answered] {
        if (probe != m_probe)
            return; // stopped meanwhile, and deleted there
        probe->deleteLater();
        m_probe = nullptr;
        if (*answered)
            reopen();
    });
    m_probe->start();
}

void ConnectionKeeper::reopen()
{
    if (!m_lost)
        return;
    QString ignored; // tried again in a moment
    if (!Database::reconnect(&ignored))
        return;
    m_lost = false;
    m_retry.stop();
    m_check.start();
    Q_EMIT restored();
}
