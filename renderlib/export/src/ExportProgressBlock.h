// The export progress block: the shared-memory object, named by the progress identifier, that the
// exporter process (VtExporterProgressHandler) writes and the runner (VtExporterObserver) polls.
// Both map it through this one struct and check the object's size against it before they touch
// the mapping, so neither can read or write past the object's end. Plain value.
#pragma once

#include <cstddef>
#include <cstdint>

namespace VtRenderLib {

// 12 bytes: the done flag (bit 0) at byte 0, three zero bytes, the progress from 0 to 1 as a
// double at bytes 4-11.
struct ExportProgressBlock {
    unsigned char done = 0;
    unsigned char padding[3] = {0, 0, 0};
    double progress = 0;

    // Whether a shared-memory object of that many bytes holds a whole block.
    static constexpr bool fitsIn(std::int64_t objectBytes) {
        return objectBytes >= static_cast<std::int64_t>(sizeof(ExportProgressBlock));
    }
} __attribute__((packed));

static_assert(sizeof(ExportProgressBlock) == 12);
static_assert(offsetof(ExportProgressBlock, done) == 0);
static_assert(offsetof(ExportProgressBlock, progress) == 4);

} // namespace VtRenderLib
