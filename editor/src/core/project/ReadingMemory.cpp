#include "editor/core/project/ReadingMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace VtEditor::ReadingMemory {

namespace {

// A sanitizer's allocator stands in for glibc's, without its arenas and heaps.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VT_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VT_SANITIZER_ALLOCATOR 1
#endif

} // namespace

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

void preferLargePages() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(VT_SANITIZER_ALLOCATOR)
    // glibc gives each further thread an arena whose heap is one mapping of up to 64 MiB on 64-bit
    // systems, aligned to that size: the start of the heap a block of the thread's lies in.
    constexpr std::uintptr_t kArenaHeapBytes = std::uintptr_t(2) * 4 * 1024 * 1024 * sizeof(long);
    void* const probe = std::malloc(1);
    if (!probe)
        return;
    std::uintptr_t const at = reinterpret_cast<std::uintptr_t>(probe);
    std::free(probe);
    // A block below the program break is the main heap's, which grows by the break and is left alone.
    if (at < reinterpret_cast<std::uintptr_t>(sbrk(0)))
        return;
    // The advice applies to the heap's mapping as it grows; parts not yet mapped make it report
    // ENOMEM, which changes nothing of what is mapped.
    madvise(reinterpret_cast<void*>(at & ~(kArenaHeapBytes - 1)), kArenaHeapBytes, MADV_HUGEPAGE);
#endif
}

} // namespace VtEditor::ReadingMemory
