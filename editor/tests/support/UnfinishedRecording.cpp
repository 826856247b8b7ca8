/*
 * Builds a short movie of flat frames and lets go of the writer without finishing it. The writer
 * comes first because the track is made from its movie, track id and recovery file; the frames
 * follow once the writer has started.
 */
#include "support/UnfinishedRecording.h"

#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTWriter.h"
#include "vtbase/KryImage.h"
#include "vtbase/KryRect.h"
#include "vtbase/PixelBuffer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace VtEditorTest {

void writeUnfinishedMovie(std::filesystem::path const& movie, std::filesystem::path const& index,
                          int frames) {
    using namespace VtRenderLib;
    constexpr int kWidth = 64, kHeight = 48;
    auto* writer = new QTWriter(movie.string(), kWidth, kHeight, true, index.string().c_str());
    writer->retain();
    auto* video =
        new QTICMVideoTrack(writer->nextVideoTrackId()++, VtBase::KryRectCreate(0, 0, kWidth, kHeight), 0,
                            VtBase::k32BGRAPixelFormat, 4, writer->movie(), fourCharCode("rle "), 1024, 30,
                            writer->recoveryFile());
    writer->addTrack(video);
    writer->start();
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
    VtBase::KryImage image(kWidth, kHeight, VtBase::k32BGRAPixelFormat, 4, pixels.data());
    for (int i = 0; i < frames; ++i) {
        // One value fills all four channels, alpha included: 40, then 47, 54 and so on. Frame 30
        // gets 250; frame 31 wraps from 257 to 1.
        std::fill(pixels.begin(), pixels.end(), std::uint8_t(40 + i * 7));
        video->compressAndWriteKryImage(image, QTICMVideoTrack::kMediaTimeScale / 30);
    }
    // Must come before the release, which gives up the reference retained above.
    writer->flushTrackDataToDisk();
    writer->release(); // never finalised
}

} // namespace VtEditorTest
