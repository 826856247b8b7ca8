// A real project whose whole document (sources and timeline, object numbers left out) and source
// bin are compared before and after a command, plus small media files written by the test with FFmpeg
// in a folder of its own.
#pragma once

#include "support/DocumentText.h"

#include "StructuralCommandFixture.h"

#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "fixtures/MediaFixtures.h"

#include <string>
#include <vector>

namespace VtWholeProjectTest {

using namespace VtMediaLib;

struct WholeProjectFixture : VtStructuralTest::StructuralFixture {
    // The project document as saved, object numbers left out.
    std::string document() const {
        std::ostringstream out;
        project->toXML(out);
        return VtTest::withoutObjectNumbers(out.str());
    }

    std::vector<std::shared_ptr<Source const>> bin() const {
        std::vector<std::shared_ptr<Source const>> result;
        auto const sources = project->sourceBin();
        for (auto it = sources->begin(); it != sources->end(); ++it)
            result.push_back(*it);
        return result;
    }

    // Executes the command, then undoes and redoes it twice: the document and the very sources of
    // the bin come back each time.
    void wholeRoundTrip(std::shared_ptr<Command> const& command) {
        std::string const before = document();
        auto const binBefore = bin();
        ASSERT_TRUE(project->execute(command));
        std::string const after = document();
        auto const binAfter = bin();
        EXPECT_NE(before, after);
        for (int cycle = 0; cycle < 2; ++cycle) {
            project->undo();
            EXPECT_EQ(document(), before) << "undo, cycle " << cycle;
            EXPECT_EQ(bin(), binBefore) << "undo, cycle " << cycle;
            project->redo();
            EXPECT_EQ(document(), after) << "redo, cycle " << cycle;
            EXPECT_EQ(bin(), binAfter) << "redo, cycle " << cycle;
        }
    }
};

// A scratch folder of the test's own with small media files that FFmpeg writes and reads back.
class MediaFolder {
public:
    std::string file(std::string const& name) const { return m_folder.file(name); }

    // An H.264 QuickTime movie with `videoTracks` video tracks of `frames` pictures at 30 frames a
    // second and, when asked, one AAC sound track of a second.
    std::string movie(std::string const& name, int frames, int videoTracks = 1, bool sound = false) const {
        std::vector<VtMediaLibTest::VideoShape> const video(static_cast<std::size_t>(videoTracks),
                                                            VtMediaLibTest::VideoShape{frames, 64, 48, 30, "libx264"});
        std::vector<VtMediaLibTest::AudioShape> audio;
        if (sound)
            audio.push_back(VtMediaLibTest::AudioShape{44100, 44100, 2, "aac"});
        VtMediaLibTest::writeMedia(file(name), video, audio);
        return file(name);
    }

    // One second of 16-bit stereo sound at 44.1 kHz.
    std::string sound(std::string const& name) const {
        VtMediaLibTest::writeMedia(file(name), {}, {VtMediaLibTest::AudioShape{44100, 44100, 2, "pcm_s16le"}});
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
