#pragma once

#include <functional>

// Told how far a long piece of work has got; answers false to stop it. Work that stops leaves a
// whole state: before its commit nothing has changed, after it the rest is done anyway.
using Progress = std::function<bool(int done, int total)>;

// True when the work goes on: no one asked, or the one asked did not say stop.
inline bool goOn(const Progress &progress, int done, int total)
{
    return !progress || progress(done, total);
}
