#pragma once

#include <QString>

class QWidget;

// After a save refused because the record changed in another window or at another desk since the
// form read it: says so and asks whether to load the record as it is stored now. True for Yes; No
// keeps the typed values on screen, so that nothing typed is lost before the user chooses.
bool askReload(QWidget *form, const QString &refusal);
