#pragma once

#include <QDate>

// "Today" for every date the program stamps on a row; tests pin it.
namespace Clock
{
QDate today();
void setToday(const QDate &date); // an invalid date returns to the system clock
QString todayText();              // today as stored: yyyy-MM-dd
} // namespace Clock
