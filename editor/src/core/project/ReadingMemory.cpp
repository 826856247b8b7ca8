#include "editor/core/project/ReadingMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <mutex>

namespace VtEditor::ReadingMemory {

// By default the allocator hands freed memory back to the system, and the next reading gets it again
// page by page, a fault for each page: about a third of a reading's time. And a thread's heap grows a
// few pages at a time, each step changing the process's memory map, which stalls every other thread
// touching a new page meanwhile: a project read while the main thread starts the program took twice
// its time so. The pad kept at the top of each heap is a whole heap, so that a heap grows at once and
// an emptied one stays; free memory at a heap's top goes back only past a gibibyte. Blocks up to
// glibc's largest dynamic threshold come from the heaps, as they do once that threshold has risen.
void keepFreed() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr int kHeapBytes = 64 << 20;
        constexpr int kMappedFrom = 32 << 20;
        constexpr int kReturnedPast = 1 << 30;
        mallopt(M_MMAP_THRESHOLD, kMappedFrom);
        mallopt(M_TOP_PAD, kHeapBytes);
        mallopt(M_TRIM_THRESHOLD, kReturnedPast);
    });
#endif
}

} // namespace VtEditor::ReadingMemory
