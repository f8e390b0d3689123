#include "FontWarmUp.h"

#ifdef KELSAR_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontWarmUp::FontWarmUp()
{
#ifdef KELSAR_FONTCONFIG
    // The library's first initialisation is safe against a second one from another thread;
    // whichever comes second finds the configuration made.
    m_reader = std::thread([] { FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}
