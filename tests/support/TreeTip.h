#pragma once

#include <QPoint>
#include <QString>

class QAbstractItemView;

// The tip a view shows when asked at a point of its viewport, as plain text; empty when none
// shows.
QString tipAt(QAbstractItemView *view, const QPoint &viewportPos);
