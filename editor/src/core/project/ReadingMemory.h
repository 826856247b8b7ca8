// How the process's allocator keeps the memory a reading of a whole project takes: hundreds of
// megabytes at ten thousand clips, made on a thread of its own and often let go right after. Any
// thread may call it; the first call settles it for the rest of the process.
#pragma once

namespace VtEditor::ReadingMemory {

// From the first reading on, the process keeps the memory it frees for its next allocations, and a
// heap grows in large steps instead of page by page.
void keepFreed();

// The calling thread's own heap is backed by large pages where the system gives them on request: a
// reading of a thousand clips then faults a few dozen pages in instead of thousands, each of which
// waits while another thread changes the process's memory map (the main thread and the GL driver load
// their libraries while a project is read at start). The heap keeps that when the thread ends, for the
// thread that takes it next. Call it on the reading thread, before the read;
// on the main thread's heap, where the system gives no large pages, or under a sanitizer's allocator,
// it does nothing.
void preferLargePages();

} // namespace VtEditor::ReadingMemory
