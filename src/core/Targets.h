#pragma once

#include <QString>
#include <QtGlobal>

// A change that files, copies or places rows under a target checks, inside its own transaction,
// that the target is still there: another program on the same catalogue may have deleted it since
// the tree was drawn, and rows filed under a missing category vanish from every view.
namespace Targets
{

// False with a sentence in *error when the row is gone or cannot be read.
bool requireCategory(qint32 catId, QString *error);
bool requireTemplate(qint32 tplId, QString *error);
bool requireClient(qint32 clientId, QString *error);

} // namespace Targets
