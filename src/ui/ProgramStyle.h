#pragma once

#include <QProxyStyle>

// The application's style with two changes, both so that a start reads no picture files:
// - A standard icon is read only when it is first drawn. Qt reads such a picture by asking every
//   image-format plugin whether it can, which loads all of them and their libraries; the menu
//   bar asks for an icon that it rarely shows.
// - A tool bar's overflow button shows chevrons drawn like the tool bar's own pictures.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // `base` (owned): the style it changes; nullptr for the platform's own.
    explicit ProgramStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
