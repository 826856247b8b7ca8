// A real project whose whole document (sources and timeline, object numbers left out) and the very
// sources of its bin are compared before and after a command, plus small media files written by the
// test with FFmpeg in a folder of its own.
#pragma once

#include "StructuralCommandFixture.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"

#include <string>
#include <vector>

namespace VtWholeProjectTest {

using namespace VtMediaLib;

struct WholeProjectFixture : VtStructuralTest::StructuralFixture {
    std::vector<std::shared_ptr<Source const>> bin() const {
        std::vector<std::shared_ptr<Source const>> result;
        auto const sources = project->sourceBin();
        for (auto it = sources->begin(); it != sources->end(); ++it)
            result.push_back(*it);
        return result;
    }

    // The document, then the addresses of the bin's sources: a round trip must bring back the very
    // same source objects.
    std::string state() const {
        std::string text = document() + "--- bin ---\n";
        for (auto const& source : bin())
            text += VtStructuralTest::pointerText(source.get()) + '\n';
        return text;
    }
};

// A scratch folder of the test's own with small media files that FFmpeg writes and reads back.
class MediaFolder {
public:
    std::string file(std::string const& name) const { return m_folder.file(name); }

    // An H.264 QuickTime movie with `videoTracks` video tracks of `frames` pictures at 30 frames a
    // second and, when asked, one AAC sound track of a second.
    std::string movie(std::string const& name, int frames, int videoTracks = 1, bool sound = false) const {
        std::vector<VtMediaLibTest::VideoShape> const video(
            static_cast<std::size_t>(videoTracks), VtMediaLibTest::VideoShape{frames, 64, 48, 30, "libx264"});
        std::vector<VtMediaLibTest::AudioShape> audio;
        if (sound)
            audio.push_back(VtMediaLibTest::AudioShape{44100, 44100, 2, "aac"});
        VtMediaLibTest::writeMedia(file(name), video, audio);
        return file(name);
    }

    // One second of 16-bit stereo sound at 44.1 kHz.
    std::string sound(std::string const& name) const {
        VtMediaLibTest::writeMedia(file(name), {},
                                   {VtMediaLibTest::AudioShape{44100, 44100, 2, "pcm_s16le"}});
        return file(name);
    }

    // One picture.
    std::string still(std::string const& name, int width = 8, int height = 8) const {
        VtMediaLibTest::writePng(file(name), width, height);
        return file(name);
    }

private:
    VtMediaLibTest::ScratchFolder m_folder;
};

} // namespace VtWholeProjectTest
