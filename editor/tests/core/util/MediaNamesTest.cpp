// Clip names and fresh clips of a source, from files the test writes with FFmpeg and loads as
// sources of a real project.
#include "editor/core/util/MediaNamer.h"
#include "editor/core/util/SourceMediasCloner.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <stdexcept>

using VtEditor::MediaNamer;
using VtEditor::SourceMediasCloner;
using VtEditorTest::EditorProject;
using VtMediaLibTest::AudioShape;
using VtMediaLibTest::VideoShape;
using VtTest::ClipKind;

namespace {

struct Sources {
    // Writes the named file and opens it as a source of the project. The extension picks the
    // writer: a .png is always 64 by 48 and ignores both shape lists.
    std::shared_ptr<VtMediaLib::Source const> load(std::string const& name,
                                                   std::vector<VideoShape> const& video,
                                                   std::vector<AudioShape> const& audio) {
        std::string const path = folder.file(name);
        if (name.ends_with(".png"))
            VtMediaLibTest::writePng(path, 64, 48);
        else
            VtMediaLibTest::writeMedia(path, video, audio);
        return VtMediaLib::Source::create(p.zu, std::weak_ptr<VtMediaLib::ThreadSafe const>(p.zu), path);
    }

    // Declared before the project, so it is destroyed after it, and the files' folder outlives the
    // project that uses them.
    VtMediaLibTest::ScratchFolder folder;
    EditorProject p;
};

// "unified", "visual" or "audio" for each clip, in order.
std::string kindsOf(SourceMediasCloner::MediaList const& clips) {
    // Each word carries a trailing space, so expected texts need one too, as in "unified audio ".
    // The first cast that succeeds names the clip, and a clip of none of the three types adds
    // nothing.
    std::string kinds;
    for (auto const& clip : clips) {
        if (std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia>(clip))
            kinds += "unified ";
        else if (std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(clip))
            kinds += "visual ";
        else if (std::dynamic_pointer_cast<VtMediaLib::AudioMedia>(clip))
            kinds += "audio ";
    }
    return kinds;
}

} // namespace

TEST(MediaNamerTest, FileClipsAreNamedAfterTheirFileAndOthersByKind) {
    Sources s;
    // Two dots in the name show that just the last extension is cut: "Talk.final.mov" gives
    // "Talk.final".
    auto talk = s.load("Talk.final.mov", {VideoShape()}, {AudioShape()});
    EXPECT_EQ(MediaNamer::mediaNameFromSource(talk), "Talk.final");

    auto clips = SourceMediasCloner::cloneSourceMedias(talk, 150);
    // Pictures and sound come back as one joined clip. The assertion stops the test here if there
    // is none, as front() on an empty list is undefined.
    ASSERT_EQ(clips->size(), 1u);
    // The joined clip is named after its pictures' file.
    EXPECT_EQ(MediaNamer::genMediaName(clips->front()), "Talk.final");

    struct Case {
        ClipKind kind;
        char const* name;
    };
    Case const cases[] = {
        {ClipKind::Callout, "Callout"},
        {ClipKind::Caption, "Caption"},
        {ClipKind::TextBox, "Textbox"},
        {ClipKind::ImageTransition, "Image Transition"},
        {ClipKind::AudioTransition, "Audio Transition"},
    };
    long long start = 0;
    for (Case const& c : cases) {
        EXPECT_EQ(MediaNamer::genMediaName(s.p.kinds.place(c.kind, 0, start, 30)), c.name) << c.name;
        // Clips are 30 long and start 40 apart, at 0, 40, 80, 120 and 160, so they never overlap
        // on their shared track.
        start += 40;
    }

    auto group = s.p.kinds.place(ClipKind::Group, 1, 400, 30);
    // Groups have no name, and asking for one throws. The failure line is reached only if the call
    // returns, and an exception of another type would escape the catch and fail the test as well.
    try {
        MediaNamer::genMediaName(group);
        ADD_FAILURE() << "a group got a name";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(),
                     "MediaNamerDispatcher::dispatchMedia( shared_ptr<const Group> aGroup ) not implemented");
    }
}

TEST(SourceMediasClonerTest, PairsPicturesWithTheSoundOfTheirSourceTrack) {
    Sources s;
    struct Case {
        std::string file;
        std::vector<VideoShape> video;
        std::vector<AudioShape> audio;
        std::string kinds;
    };
    // In the second row the pictures join with one sound and the other sound stays a clip of its
    // own, hence "unified audio ". A source lacking either side gives a plain visual or audio
    // clip.
    Case const cases[] = {
        {"movie.mov", {VideoShape()}, {AudioShape()}, "unified "},
        {"two-sounds.mov", {VideoShape()}, {AudioShape(), AudioShape()}, "unified audio "},
        {"sound.wav", {}, {AudioShape()}, "audio "},
        {"silent.mov", {VideoShape()}, {}, "visual "},
    };
    for (Case const& c : cases) {
        auto source = s.load(c.file, c.video, c.audio);
        auto clips = SourceMediasCloner::cloneSourceMedias(source, 150);
        EXPECT_EQ(kindsOf(*clips), c.kinds) << c.file;
        // Fresh clips belong to no track yet, so their weak reference to a parent has nothing to
        // lock.
        for (auto const& clip : *clips)
            EXPECT_TRUE(clip->parentTrack().expired()) << c.file;
    }
}

TEST(SourceMediasClonerTest, AStillGetsTheStillLength) {
    Sources s;
    auto still = s.load("still.png", {}, {});
    auto clips = SourceMediasCloner::cloneSourceMedias(still, 150);
    ASSERT_EQ(clips->size(), 1u);
    // The 150 passed to the cloner becomes the length of a still's clip.
    EXPECT_EQ(clips->front()->trackRange().duration(), 150);
    EXPECT_EQ(MediaNamer::genMediaName(clips->front()), "still");
}
