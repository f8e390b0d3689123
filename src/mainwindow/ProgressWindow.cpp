/*
 * Opens the Cancel-able progress window for a long job. By default it opens a modal
 * QProgressDialog; when a factory has been installed, that factory makes the window instead.
 */
#include "ProgressWindow.h"

#include <QApplication>
#include <QProgressDialog>

namespace
{

// Empty until install() is called; while it is empty, open() builds the dialog.
ProgressWindow::Factory g_factory;

class DialogWindow : public ProgressWindow
{
public:
    DialogWindow(QWidget *parent, const QString &title) : m_dialog(parent)
    {
        m_dialog.setWindowTitle(title);
        m_dialog.setWindowModality(Qt::WindowModal);
        // A short job passes without a window flashing up.
        m_dialog.setMinimumDuration(400);
        m_dialog.setAutoClose(false);
        // With auto-reset off, reaching the maximum neither resets nor hides the bar; the dialog
        // stays until its owner destroys it.
        m_dialog.setAutoReset(false);
        m_dialog.setMinimumWidth(420);
    }

    bool show(const QString &label, qint64 done, qint64 total) override
    {
        m_dialog.setLabelText(label);
        // The bar counts in thousandths, so that any total fits its int range.
        m_dialog.setMaximum(total > 0 ? 1000 : 0);
        m_dialog.setValue(total > 0 ? int(qBound(qint64(0), done * 1000 / total, qint64(1000)))
                                    : 0);
        // Without this the Cancel click would never be handled and wasCanceled() would stay false.
        QApplication::processEvents();
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

} // namespace

std::unique_ptr<ProgressWindow> ProgressWindow::open(QWidget *parent, const QString &title)
{
    if (g_factory)
        return g_factory(parent, title);
    return std::make_unique<DialogWindow>(parent, title);
}

void ProgressWindow::install(Factory factory)
{
    g_factory = std::move(factory);
}
