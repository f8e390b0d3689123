#pragma once

#include <thread>

// The system's font configuration is the largest single cost of the first window with text
// (tens of configuration files read and parsed). Read on the second core while the catalogue
// opens, it is ready by the time the splash draws its first letter. `wait`, or at the latest the
// end of the scope, joins the reader; a message shown before that (a failed open) finds the
// configuration in the making, which the library allows. Where the platform has no such
// configuration this does nothing.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    void wait();

private:
    std::thread m_reader;
};
