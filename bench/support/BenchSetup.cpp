#include "BenchSetup.h"

#include "core/Globals.h"

#include <cstdio>
#include <cstdlib>

namespace Bench
{

void preferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

TemporaryCatalogue::TemporaryCatalogue(const CatalogueOptions &options)
{
    QString error;
    m_generated = generateCatalogue(m_dir.path(), options, &error);
    if (!m_dir.isValid() || !error.isEmpty()) {
        std::fprintf(stderr, "generation failed: %s\n",
                     qPrintable(error.isEmpty() ? m_dir.errorString() : error));
        std::exit(1);
    }
    mMain::resetGlobals();
}

} // namespace Bench
