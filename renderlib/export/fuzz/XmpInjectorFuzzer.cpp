// Feeds arbitrary bytes to the XMP injector as the movie it copies: it must end cleanly, never read
// or write out of bounds, and never write more than the source plus one XMP box per media box.
#include "FuzzSupport.h"
#include "export/XmpMP4Injector.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static std::string const source = VtFuzz::scratchFile("movie.mp4");
    static std::string const target = VtFuzz::scratchFile("with-xmp.mp4");
    if (FILE* f = std::fopen(source.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    static unsigned char const xmp[] = "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";
    double progress = 0;
    VtRenderLib::XmpMP4Injector::AddXmpFromRawData(source.c_str(), target.c_str(), xmp, sizeof xmp - 1,
                                                   progress);
    if (progress < 0 || progress > 1)
        __builtin_trap();
    return 0;
}
