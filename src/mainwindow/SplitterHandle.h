#pragma once

#include <QWidget>

#include <functional>

// An invisible handle between two panes. Pressing it shows a grey bar, dragging moves only the
// bar (within the limits `clamp` gives), and releasing it asks the window to move the panes to
// the bar. Qt::Vertical is a vertical handle that moves left and right.
class SplitterHandle : public QWidget
{
    Q_OBJECT
public:
    SplitterHandle(Qt::Orientation orientation, QWidget *parent);

    // The grey bar shown while dragging; a sibling of the handle, hidden otherwise.
    QWidget *bar() const { return m_bar; }
    bool isMoving() const { return m_moving; }

    // Proposed bar position (left for a vertical handle, top for a horizontal one) to the
    // position it may take.
    std::function<int(int)> clamp;

Q_SIGNALS:
    // The bar stands where the panes are to go.
    void released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Qt::Orientation m_orientation;
    QWidget *m_bar;
    bool m_moving = false;
};
