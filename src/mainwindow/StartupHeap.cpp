#include "StartupHeap.h"

#include <cstdlib>

#if defined(__GLIBC__) && defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
#include <cstddef>
#include <cstdint>
#include <system_error>
#include <vector>

namespace
{
// Under the allocator's smallest size for mapping a block on its own (128 KiB), so that every
// block comes from the heap, one after the other.
constexpr std::size_t kBlock = 120 * 1024;
constexpr std::uintptr_t kPage = 4096;
} // namespace
#endif

StartupHeap::StartupHeap(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    std::vector<void *> blocks;
    blocks.reserve(bytes / kBlock + 2);
    for (std::size_t taken = 0; taken <= bytes; taken += kBlock) {
        void *block = std::malloc(kBlock);
        if (!block)
            break;
        blocks.push_back(block);
    }
    bool inOrder = blocks.size() > 1;
    for (std::size_t i = 1; inOrder && i < blocks.size(); ++i)
        inOrder = blocks[i] > blocks[i - 1] &&
                  static_cast<char *>(blocks[i]) - static_cast<char *>(blocks[i - 1]) <
                      std::ptrdiff_t(2 * kBlock);
    // Blocks freed next to the heap's top would go straight back to the system: the last one
    // stays taken above the others until the release, so that they stay one free stretch.
    if (inOrder) {
        m_cap = blocks.back();
        blocks.pop_back();
    }
    const std::uintptr_t from =
        inOrder ? (reinterpret_cast<std::uintptr_t>(blocks.front()) + kPage - 1) & ~(kPage - 1) : 0;
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(m_cap) & ~(kPage - 1);
    for (void *block : blocks)
        std::free(block);
    if (!m_cap || to <= from)
        return;
    try {
        m_toucher = std::thread([from, to] {
            // Present, without a write: the allocator may already be handing these pages out. A
            // kernel that cannot do it refuses, and the pages come on first touch as before.
            madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
        });
    } catch (const std::system_error &) {
        // No thread to spare: the pages come on first touch.
    }
#else
    (void)bytes;
#endif
}

StartupHeap::~StartupHeap()
{
    release();
}

void StartupHeap::release()
{
    if (m_toucher.joinable())
        m_toucher.join();
    std::free(m_cap);
    m_cap = nullptr;
}
