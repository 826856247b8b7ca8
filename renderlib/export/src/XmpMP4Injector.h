// Copies an MP4 or QuickTime file box by box and puts an XMP packet, in a 'uuid' box, in front of
// its media data, moving every chunk offset by the size of that box. Streams the file: one box
// header and one 64 KiB chunk at a time. No state; any thread.
#pragma once

#include "vtbase/CString.h"

#include <cstdint>
#include <string>

namespace VtRenderLib {

class XmpMP4Injector {
public:
    static constexpr std::int32_t kSuccess = 0;
    static constexpr std::int32_t kFailure = static_cast<std::int32_t>(0x80004005u);

    // Writes the destination (replacing any file of that name) from the source. progress follows the
    // fraction of the source read. kFailure when a file cannot be opened, the source ends inside a
    // box header or payload, or a write fails; the destination then holds only what was copied.
    static std::int32_t AddXmpFromRawData(VtBase::CString sourcePath, VtBase::CString destinationPath,
                                          unsigned char const* xmp, std::uint32_t xmpLength,
                                          double& progress);

    // A path as the writer library's string, whatever characters it holds.
    static VtBase::CString pathString(std::string const& utf8Path);
};

} // namespace VtRenderLib
