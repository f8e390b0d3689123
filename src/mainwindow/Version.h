#pragma once

#include <QString>

// 1.0.0 for this release, split the way the splash and the about box show it.
namespace Version
{
inline QString text()
{
    return QStringLiteral(KELSAR_VERSION);
}
} // namespace Version
