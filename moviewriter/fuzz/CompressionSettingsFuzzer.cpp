// Feeds arbitrary bytes to the readers of compression-settings atom containers, video and sound.
// What a reader accepts must write again and read back the same; a crash, a read past the container
// or a sanitizer report is a finding.
#include "moviewriter/CompressionSettings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace VtRenderLib;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    QTAtomContainer container;
    container.bytes.assign(data, data + size);
    if (auto const video = readVideoCompressionSettings(container)) {
        auto const again = readVideoCompressionSettings(*makeCompressionSettings(*video));
        if (!again || again->codecType != video->codecType || again->depth != video->depth ||
            again->spatialQuality != video->spatialQuality ||
            again->temporalQuality != video->temporalQuality ||
            again->keyFrameInterval != video->keyFrameInterval || again->frameRate != video->frameRate)
            __builtin_trap();
    }
    if (auto const audio = readAudioCompressionSettings(container)) {
        auto const again = readAudioCompressionSettings(*makeCompressionSettings(*audio));
        if (!again || again->format != audio->format || again->sampleRate != audio->sampleRate ||
            again->channels != audio->channels || again->bitRate != audio->bitRate)
            __builtin_trap();
    }
    return 0;
}
