/*
 * Runs a modal dialog through the installed runner when one is set, otherwise through
 * QDialog::exec.
 */
#include "Modal.h"

#include <QDialog>

namespace
{
Modal::Runner g_runner;
}

namespace Modal
{

int exec(QDialog *dialog)
{
    return g_runner ? g_runner(dialog) : dialog->exec();
}

void install(Runner runner)
{
    g_runner = std::move(runner);
}

} // namespace Modal
