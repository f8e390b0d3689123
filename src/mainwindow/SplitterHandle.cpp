#include "SplitterHandle.h"

#include <QMouseEvent>

SplitterHandle::SplitterHandle(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_orientation(orientation), m_bar(new QWidget(parent))
{
    setCursor(orientation == Qt::Vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    m_bar->setAutoFillBackground(true);
    QPalette pal = m_bar->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    m_bar->setPalette(pal);
    m_bar->hide();
}

void SplitterHandle::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const QRect g = geometry();
    if (m_orientation == Qt::Vertical)
        m_bar->setGeometry(g.x(), g.y(), g.width() / 2, g.height() - 2);
    else
        m_bar->setGeometry(g.x(), g.y(), g.width(), g.height() / 2);
    m_bar->raise();
    m_bar->show();
    m_moving = true;
}

void SplitterHandle::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_moving)
        return;
    // The position is relative to the handle, so adding x() or y() turns it into a position in the
    // parent.
    const QPoint offset = event->position().toPoint();
    if (m_orientation == Qt::Vertical) {
        const int p = x() + offset.x();
        m_bar->move(clamp ? clamp(p) : p, m_bar->y());
    } else {
        const int p = y() + offset.y();
        m_bar->move(m_bar->x(), clamp ? clamp(p) : p);
    }
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_moving)
        return;
    Q_EMIT released();
    m_bar->hide();
    m_moving = false;
}
