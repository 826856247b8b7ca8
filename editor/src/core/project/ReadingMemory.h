// How the process's allocator keeps the memory a reading of a whole project takes: hundreds of
// megabytes at ten thousand clips, made on a thread of its own and often let go right after. Any
// thread may call it; the first call settles it for the rest of the process.
#pragma once

namespace VtEditor::ReadingMemory {

// From the first reading on, the process keeps the memory it frees for its next allocations, and a
// heap grows in large steps instead of page by page.
void keepFreed();

} // namespace VtEditor::ReadingMemory
