#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QFont;
class QWidget;

// Tips for whole controls, one text per control, shown by the toolkit's tool tip after the
// pointer rests on the control. A tip wraps at MaxTipWidth pixels and keeps the line breaks of
// its text; an empty text shows none of ours, leaving the control's own. Nothing works before
// Create.
class cTooltip : public QObject
{
    Q_OBJECT
public:
    // The delay types: 1 reshow, 2 auto-pop (how long a tip stays), 3 initial; 0 automatic.
    enum DelayType { Automatic = 0, Reshow = 1, AutoPop = 2, Initial = 3 };

    explicit cTooltip(QObject *parent = nullptr);

    // Ties the tips to a window; a second call does nothing. True when the tips have a window.
    bool Create(QWidget *frm);
    // False, adding nothing, when the control has a tool already. An empty text becomes
    // "Tool" and the new tool count.
    bool AddTool(QWidget *ctrl, const QString &sText);
    bool RemoveTool(QWidget *ctrl);
    int ToolCount() const;

    QString ToolText(QWidget *ctrl) const; // empty for a control without a tool
    void setToolText(QWidget *ctrl, const QString &sText);

    int MaxTipWidth() const;     // -1: no limit
    void setMaxTipWidth(int cx); // 0 or less removes the limit
    int DelayTime(int dwType) const;
    void setDelayTime(int dwType, int dwMilliSecs);

    // The tip as it is shown: every line of sText wrapped at maxWidth pixels of `font`
    // (no limit when maxWidth <= 0), joined by "\n".
    static QString wrappedText(const QString &sText, int maxWidth, const QFont &font);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *toolOf(QObject *watched) const;
    void showTip(QWidget *ctrl, const QPoint &globalPos);

    QPointer<QWidget> m_window;
    QHash<QWidget *, QString> m_tools;
    int m_maxTipWidth = -1;
    int m_delays[4] = {500, 100, 5000, 500}; // toolkit-like defaults until set
};
