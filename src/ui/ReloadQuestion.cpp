#include "ReloadQuestion.h"

#include "Prompts.h"

bool askReload(QWidget *form, const QString &refusal)
{
    return Prompts::confirm(form,
                            refusal + QStringLiteral("\n\nLoad the record as it is stored now? "
                                                     "Your typed values are then replaced; choose "
                                                     "No to keep them on screen, for example to "
                                                     "copy them."),
                            QStringLiteral("Warning!"));
}
