// Large pages for a reading thread's heap: the mapping that holds the thread's blocks carries the
// advice for large pages (its smaps flag "hg"), and only where the thread asked.
#include "editor/core/project/ReadingMemory.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Whether the mapping that holds the address is advised to have large pages.
bool advisedLargePages(void const* address) {
    auto const at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return (line + " ").find(" hg ") != std::string::npos;
    }
    return false;
}

// Blocks made on a thread of its own: whether the mapping of one of them is advised to have large
// pages. The thread keeps its heap until `done` counts down: a heap outlives its thread, and the next
// thread made takes it as it is.
bool heapIsAdvised(bool preferLargePages, std::latch& done) {
    if (preferLargePages)
        VtEditor::ReadingMemory::preferLargePages();
    // Many small blocks, as a reading makes them: from the thread's heap, never a mapping of their own.
    constexpr int kBlocks = 4096;
    std::vector<void*> blocks(kBlocks);
    for (void*& block : blocks)
        block = std::malloc(256);
    bool const advised = advisedLargePages(blocks.back());
    done.arrive_and_wait();
    for (void* block : blocks)
        std::free(block);
    return advised;
}

TEST(ReadingMemoryTest, AReadingThreadsHeapMayHaveLargePagesWhereItAsked) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "a sanitizer's allocator has no glibc heaps to give large pages: this runs in builds "
                    "without a sanitizer";
#endif
#endif
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    // Two threads at once, so that each has a heap of its own; only the one that asked has the advice.
    std::latch done(2);
    bool asked = false;
    bool other = true;
    std::thread reading([&] { asked = heapIsAdvised(true, done); });
    std::thread another([&] { other = heapIsAdvised(false, done); });
    reading.join();
    another.join();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(other);
}

} // namespace
