/*
 * Gives the date stamped on rows: the pinned g_fixed while it is valid, otherwise the system
 * clock.
 */
#include "Clock.h"

namespace
{
QDate g_fixed;
}

namespace Clock
{

QDate today()
{
    return g_fixed.isValid() ? g_fixed : QDate::currentDate();
}

void setToday(const QDate &date)
{
    g_fixed = date;
}

QString todayText()
{
    return today().toString(Qt::ISODate);
}

} // namespace Clock
