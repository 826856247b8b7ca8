// Feeds arbitrary bytes as the movie resource ('moov' box) that the movie writer reads back after
// the muxer: rebuiltMovieResource walks its boxes, the tracks' headers and a text track's sample
// tables, and writes the edits, references, matrices and durations of a movie with a video track,
// a sound track and a chapter track. Boxes that do not fit are kept as they are; a crash, a read
// outside the resource, a hang or a sanitizer report is a finding.
#include "FuzzSupport.h"
#include "moviewriter/SampleDescription.h"
#include "moviewriter/platform/Movie.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace VtRenderLib;
using VtRenderLib::platform::MediaType;

namespace {

// A movie with three tracks, each with a sample in the file, kept open for the whole run.
platform::Movie& movie() {
    static platform::Movie* const made = [] {
        auto* movie = new platform::Movie(VtFuzz::scratchFile("movie-resource.mov"));
        auto& video = movie->newTrack(16, 16, 0);
        auto& sound = movie->newTrack(0, 0, 256);
        auto& text = movie->newTrack(16, 16, 0);
        auto& pictures = video.newMedia(MediaType::video, 600);
        auto& samples = sound.newMedia(MediaType::sound, 8000);
        auto& chapters = text.newMedia(MediaType::text, 600);
        video.setGraphicsMode(0x40, {1, 2, 3});
        video.setLayer(-1);
        (void)video.addReference(text, fourCharCode("chap"));
        text.setEnabled(false);
        movie->beginWriting();
        std::vector<std::uint8_t> const picture(16 * 16 * 3, 0x80), tone(64, 0), title = {0, 1, 'A'};
        auto const image = std::make_shared<SampleDescription const>(
            SampleDescription::image(fourCharCode("rle "), 16, 16, 24));
        auto const pcm = std::make_shared<SampleDescription const>(
            SampleDescription::sound(fourCharCode("sowt"), 1, 16, 8000));
        auto const box = std::make_shared<SampleDescription const>(SampleDescription::text(16, 16));
        pictures.addSample(picture.data(), picture.size(), 100, 0, image, 1, 0);
        pictures.addSample(picture.data(), picture.size(), 100, 0, image, 1, 0);
        samples.addSample(tone.data(), 2, 1, 0, pcm, 32, 0);
        chapters.addSample(title.data(), title.size(), 200, 0, box, 1, 0);
        (void)video.insertMedia(100, 100);
        (void)video.insertMedia(0, 200);
        (void)sound.insertMedia(0, 32);
        (void)text.insertMedia(0, 200);
        return movie;
    }();
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::vector<std::uint8_t> const moov(data, data + size);
    (void)movie().rebuiltMovieResource(moov);
    return 0;
}
