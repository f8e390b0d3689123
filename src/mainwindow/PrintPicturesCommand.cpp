/*
 * Runs the print-pictures job from the menu: asks for the photo folder, makes the pictures with a
 * progress callback, then shows the summary as an error or an information message. A flag and a
 * scope guard stop a second run from starting while one is under way.
 */
#include "PrintPicturesCommand.h"

#include "ui/Prompts.h"
#include "ui/WorkProgress.h"

#include <QDir>

#include <QCoreApplication>

namespace
{
QString tr(const char *text)
{
    return QCoreApplication::translate("PrintPicturesCommand", text);
}
} // namespace

PrintPicturesCommand::PrintPicturesCommand(QWidget *parent)
    : options(PrintPictures::Options::defaults()), m_parent(parent)
{
}

std::optional<PrintPictures::Summary> PrintPicturesCommand::run()
{
    // The progress window keeps the menus alive; the entry chosen again meanwhile does nothing.
    if (m_running)
        return std::nullopt;
    m_running = true;
    // Its destructor clears m_running on every return, including the early one when the folder
    // dialog is cancelled.
    struct Done {
        bool &running;
        ~Done() { running = false; }
    } done{m_running};

    const QString folder = Prompts::instance().folderName(
        m_parent,
        tr("Please select the folder of the photos (each named after its item's code, such as "
           "A100.jpg):"),
        QDir::homePath());
    if (folder.isEmpty())
        return std::nullopt;

    PrintPictures::Summary summary;
    {
        WorkProgress progress(m_parent, tr("Making print pictures ..."), true);
        summary = PrintPictures::make(folder, options, progress.callback());
    }
    if (!summary.ok())
        Prompts::error(m_parent, summary.text());
    else
        Prompts::instance().message(m_parent, summary.text(), tr("生成打印图片"), QMessageBox::Ok,
                                    QMessageBox::Information);
    return summary;
}
