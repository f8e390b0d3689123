/*
 * Provides a proxy style that draws the tool bar's overflow buttons with ToolbarIcons. Every other
 * standard icon is wrapped in an engine that asks the base style only on first use. The engine
 * records the request's style, icon kind, option and widget when it is built. Each later paint,
 * size or null query goes through icon(), which fetches the real icon once and reuses it after
 * that.
 */
#include "ProgramStyle.h"

#include "ToolbarIcons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

namespace
{

// Stands in for a style's standard icon until the icon is needed, then passes everything on.
class DeferredIconEngine : public QIconEngine
{
public:
    // m_hasOption keeps a missing option apart from a default-constructed copy, so the base style
    // later gets nullptr exactly when the caller passed nullptr.
    DeferredIconEngine(QStyle *style, QStyle::StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget)
        : m_style(style), m_which(which), m_hasOption(option != nullptr),
          m_widget(const_cast<QWidget *>(widget))
    {
        if (option)
            m_option = *option;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // A clone copies the loaded flag and any icon already fetched, so a clone made after first use
    // does not fetch again.
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_loaded) {
            // The flag is set before the fetch. If the style has been deleted, the QPointer reads
            // null and the engine keeps a null icon from then on instead of retrying.
            m_loaded = true;
            if (m_style)
                m_icon =
                    m_style->standardIcon(m_which, m_hasOption ? &m_option : nullptr, m_widget);
        }
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    // The common part of the options (direction, palette, state) is what standard icons use.
    bool m_hasOption;
    QStyleOption m_option;
    QPointer<QWidget> m_widget;
    bool m_loaded = false;
    QIcon m_icon;
};

} // namespace

ProgramStyle::ProgramStyle(QStyle *base) : QProxyStyle(base) {}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
        // The option's direction wins over the application's, so a right-to-left widget gets a
        // left-pointing chevron.
        const bool rightToLeft =
            option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        return ToolbarIcons::overflow(rightToLeft ? Qt::LeftArrow : Qt::RightArrow);
    }
    if (standardIcon == SP_ToolBarVerticalExtensionButton)
        return ToolbarIcons::overflow(Qt::DownArrow);
    return QIcon(new DeferredIconEngine(baseStyle(), standardIcon, option, widget));
}
