#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// The window that shows a long job going on, with a Cancel button: a modal QProgressDialog, or
// what tests install, so that no test waits on it.
class ProgressWindow
{
public:
    virtual ~ProgressWindow() = default;

    // Shows where the job is (total 0: not yet known) and lets the window answer the user; false
    // once the user has cancelled.
    virtual bool show(const QString &label, qint64 done, qint64 total) = 0;

    using Factory =
        std::function<std::unique_ptr<ProgressWindow>(QWidget *parent, const QString &title)>;
    static std::unique_ptr<ProgressWindow> open(QWidget *parent, const QString &title);
    // Tests install their own; an empty factory puts the real dialog back.
    static void install(Factory factory);
};
