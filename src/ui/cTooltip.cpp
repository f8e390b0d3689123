#include "cTooltip.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

cTooltip::cTooltip(QObject *parent) : QObject(parent) {}

bool cTooltip::Create(QWidget *frm)
{
    if (!m_window && frm)
        m_window = frm;
    return m_window;
}

bool cTooltip::AddTool(QWidget *ctrl, const QString &sText)
{
    if (!m_window || !ctrl || m_tools.contains(ctrl))
        return false;
    const QString text =
        sText.isEmpty() ? QStringLiteral("Tool") + QString::number(ToolCount() + 1) : sText;
    m_tools.insert(ctrl, text);
    // A scroll area's tips are asked for by its viewport, which lies over the whole control.
    ctrl->installEventFilter(this);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(ctrl))
        area->viewport()->installEventFilter(this);
    connect(ctrl, &QObject::destroyed, this, [this, ctrl] { m_tools.remove(ctrl); });
    return true;
}

bool cTooltip::RemoveTool(QWidget *ctrl)
{
    if (!m_window || !m_tools.remove(ctrl))
        return false;
    ctrl->removeEventFilter(this);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(ctrl))
        area->viewport()->removeEventFilter(this);
    disconnect(ctrl, &QObject::destroyed, this, nullptr);
    return true;
}

int cTooltip::ToolCount() const
{
    return m_window ? m_tools.size() : 0;
}

QString cTooltip::ToolText(QWidget *ctrl) const
{
    return m_window ? m_tools.value(ctrl) : QString();
}

void cTooltip::setToolText(QWidget *ctrl, const QString &sText)
{
    if (!m_window || !m_tools.contains(ctrl))
        return;
    m_tools[ctrl] = sText;
    // A tip on show follows its text at once: gone when the text is, else the new text.
    if (!QToolTip::isVisible())
        return;
    if (sText.isEmpty())
        QToolTip::hideText();
    else if (ctrl->rect().contains(ctrl->mapFromGlobal(QCursor::pos())))
        showTip(ctrl, QCursor::pos());
}

int cTooltip::MaxTipWidth() const
{
    return m_window ? m_maxTipWidth : 0;
}

void cTooltip::setMaxTipWidth(int cx)
{
    if (m_window)
        m_maxTipWidth = cx > 0 ? cx : -1;
}

int cTooltip::DelayTime(int dwType) const
{
    return m_window ? m_delays[dwType & 3] : 0;
}

void cTooltip::setDelayTime(int dwType, int dwMilliSecs)
{
    if (m_window)
        m_delays[dwType & 3] = dwMilliSecs;
}

QString cTooltip::wrappedText(const QString &sText, int maxWidth, const QFont &font)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList paragraphs = sText.split(lineBreak);
    if (maxWidth <= 0)
        return paragraphs.join(QLatin1Char('\n'));
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(maxWidth);
            // The blank a line was broken at does not belong to either line.
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines.join(QLatin1Char('\n'));
}

QWidget *cTooltip::toolOf(QObject *watched) const
{
    for (auto it = m_tools.constBegin(); it != m_tools.constEnd(); ++it) {
        QWidget *ctrl = it.key();
        if (watched == ctrl)
            return ctrl;
        if (auto *area = qobject_cast<QAbstractScrollArea *>(ctrl))
            if (watched == area->viewport())
                return ctrl;
    }
    return nullptr;
}

bool cTooltip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    QWidget *ctrl = toolOf(watched);
    // Without a text of ours the control's own tip may show (a tree's cut-off name).
    if (!ctrl || m_tools.value(ctrl).isEmpty())
        return QObject::eventFilter(watched, event);
    showTip(ctrl, static_cast<QHelpEvent *>(event)->globalPos());
    return true; // the control's own tips (an item view's) never show over ours
}

void cTooltip::showTip(QWidget *ctrl, const QPoint &globalPos)
{
    const QString text = m_tools.value(ctrl);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // Rich text that does not wrap by itself: the lines are broken here, at the tip's width.
    const QString lines = wrappedText(text, m_maxTipWidth, QToolTip::font());
    const QString html = QStringLiteral("<qt><p style=\"white-space:pre\">") +
                         lines.toHtmlEscaped() + QStringLiteral("</p></qt>");
    QToolTip::showText(globalPos, html, ctrl, QRect(), m_delays[AutoPop]);
}
