#pragma once

#include <functional>

class QWidget;

// Work that can wait until the user sees the window: `then` runs once, from the event loop, after
// `window` has painted itself for the first time (and the paint has gone to the screen).
void afterFirstPaint(QWidget *window, std::function<void()> then);
