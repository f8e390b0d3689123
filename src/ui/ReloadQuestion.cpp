/*
 * Asks the reload question through Prompts, so a test's installed Prompts can answer it without a
 * window.
 */
#include "ReloadQuestion.h"

#include "Prompts.h"

#include <QCoreApplication>

bool askReload(QWidget *form, const QString &refusal)
{
    // The refusal text stays first; the appended question begins after a blank line.
    return Prompts::confirm(form,
                            refusal + QCoreApplication::translate(
                                          "Prompts", "\n\nLoad the record as it is stored now? "
                                                     "Your typed values are then replaced; choose "
                                                     "No to keep them on screen, for example to "
                                                     "copy them."),
                            QCoreApplication::translate("Prompts", "Warning!"));
}
