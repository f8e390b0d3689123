/*
 * Hands afterFirstPaint a callback that reports and quits.
 */
#include "ShownProbe.h"

#include "FirstPaint.h"

#include <QCoreApplication>

#include <cstdio>

namespace ShownProbe
{

void quitWhenShown(QWidget *window)
{
    afterFirstPaint(window, [] {
        std::fputs("shown\n", stdout);
        // Flushed so a reading launcher gets the line at once.
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

} // namespace ShownProbe
