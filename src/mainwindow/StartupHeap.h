#pragma once

#include <cstddef>
#include <thread>

// The launch fills some megabytes of fresh heap (the trees' nodes, the window's pixels), and the
// system hands out each fresh page on its first touch, which on a virtual machine costs as much
// as several thousand instructions. This reserves that heap up front and has the second core make
// its pages present while the first builds the windows. `release`, once the main window is on
// the screen (or at the latest the end of the scope), gives the heap back to the allocator's
// usual ways; what the launch did not use is then returned to the system. Only with the GNU
// allocator on Linux; elsewhere this does nothing.
class StartupHeap
{
public:
    explicit StartupHeap(std::size_t bytes);
    ~StartupHeap();
    StartupHeap(const StartupHeap &) = delete;
    StartupHeap &operator=(const StartupHeap &) = delete;

    void release();

private:
    std::thread m_toucher;
    void *m_cap = nullptr;
};
