#pragma once

class QWidget;

// Start-up timing: once `window` has painted itself for the first time, prints "shown" on
// standard output and quits the event loop. A launcher that timed the process start reads the
// line; nothing else of the program changes.
namespace ShownProbe
{

// Name of the environment variable that asks the program for this.
constexpr const char *kVariable = "KELSAR_QUIT_WHEN_SHOWN";

void quitWhenShown(QWidget *window);

} // namespace ShownProbe
