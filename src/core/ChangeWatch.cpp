#include "ChangeWatch.h"

#include "Database.h"

#include <QSqlDatabase>
#include <QVariant>

ChangeWatch::ChangeWatch(QObject *parent) : QObject(parent)
{
    // A save of several tables, or several desks at once, refreshes the windows once.
    m_settle.setSingleShot(true);
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        const Kinds kinds = m_pending;
        m_pending = {};
        if (kinds)
            Q_EMIT changedElsewhere(kinds);
    });
}

ChangeWatch::~ChangeWatch()
{
    stop();
}

namespace
{
// Watches listening on one connection: the main window's and those of the table windows. The
// subscription is made by the first and given up with the last.
const char *const kWatchers = "kelsarChangeWatchers";
} // namespace

bool ChangeWatch::start()
{
    stop();
    if (!Database::isServer())
        return false;
    QSqlDriver *driver = Database::connection().driver();
    const QString channel = Database::noticeChannel();
    // A connection opened again has forgotten the subscription, whoever made it.
    if (!driver || (!driver->subscribedToNotifications().contains(channel) &&
                    !driver->subscribeToNotification(channel)))
        return false;
    driver->setProperty(kWatchers, driver->property(kWatchers).toInt() + 1);
    m_driver = driver;
    m_channel = channel;
    connect(driver, &QSqlDriver::notification, this, &ChangeWatch::heard);
    return true;
}

void ChangeWatch::stop()
{
    m_settle.stop();
    m_pending = {};
    if (!m_driver)
        return;
    disconnect(m_driver, nullptr, this, nullptr);
    const int others = m_driver->property(kWatchers).toInt() - 1;
    m_driver->setProperty(kWatchers, qMax(0, others));
    // Not on a connection known to be gone: it would only wait for a server that is not there.
    // A connection opened again has forgotten the subscription already.
    if (others <= 0 && m_driver->isOpen() && !Database::connectionLost() &&
        m_driver->subscribedToNotifications().contains(m_channel))
        m_driver->unsubscribeFromNotification(m_channel);
    m_driver = nullptr;
    m_channel.clear();
}

bool ChangeWatch::isListening() const
{
    return m_driver && m_driver->isOpen();
}

void ChangeWatch::heard(const QString &name, QSqlDriver::NotificationSource source,
                        const QVariant &payload)
{
    if (name != m_channel || source == QSqlDriver::SelfSource)
        return;
    const QString table = payload.toString();
    if (table == QLatin1String("tblcategory"))
        m_pending |= Categories;
    else if (table == QLatin1String("tblitem") || table == QLatin1String("tbltemplateimage"))
        m_pending |= Items; // a template's list shows its placements
    else if (table == QLatin1String("tbltemplate"))
        m_pending |= Templates;
    else if (table == QLatin1String("tblclient"))
        m_pending |= Clients | Templates; // the template tree groups by client
    else
        return;
    m_settle.start();
}
