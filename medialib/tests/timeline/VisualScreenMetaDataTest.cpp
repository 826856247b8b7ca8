// The screen-recording metadata that every visual clip answers through the visual clip interface:
// the file clips' own attribute, the joined clip's visual clip's, and none for the kinds made from
// no recording.
#include "FileClipTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace VtFileClipTest;
using MetaDataPtr = std::shared_ptr<ScreenMetaData const>;

class VisualScreenMetaDataTest : public FileClipTest {
protected:
    // Builds a source with a single track and copies the clip for track 0, so each call gives a
    // clip that can be changed without touching another.
    std::shared_ptr<Media> clipOf(MediaFileStats::TrackStats const& track, std::string const& file) {
        return TrackMediaOps::sharedCopy(*sourceOf({track}, file)->mediaForTrackNumber(0));
    }
    // Makes a new metadata object on each call, tied to the project and to no parametric object.
    MetaDataPtr recording() {
        return MetaDataPtr(ScreenMetaData::create(project, std::weak_ptr<ProjectEditRate const>(project),
                                                  std::weak_ptr<Parametric const>()));
    }
};

// A clip's metadata has two levels, and the test keeps them apart: the attribute pointer, null for
// kinds without a recording, and the value held inside the attribute.
TEST_F(VisualScreenMetaDataTest, FileClipsAndJoinedClipsAnswerTheirRecordingOthersNone) {
    auto const movie = std::dynamic_pointer_cast<VisualMedia>(clipOf(videoTrack(), "/media/movie.mov"));
    auto const still = std::dynamic_pointer_cast<VisualMedia>(clipOf(stillTrack(), "/media/slide.png"));
    auto const sound = std::dynamic_pointer_cast<AudioMedia>(clipOf(audioTrack(), "/media/voice.wav"));
    ASSERT_TRUE(movie && still && sound);
    auto const joined = std::make_shared<UnifiedMedia>(sound, movie, project, true);
    // Set on the movie after the joined clip was made, so a joined clip that had taken a copy of
    // the value earlier would answer wrongly below.
    movie->screenMetaData()->setValue(recording());
    still->screenMetaData()->setValue(recording());

    // The joined clip hands out its visual clip's very attribute, in both forms.
    VisualMedia const& joinedReader = *joined;
    // Compares the attribute pointers, not their values. The const reference and std::as_const
    // choose the reading overload; the next line covers the one that allows changes.
    EXPECT_EQ(joinedReader.screenMetaData(), std::as_const(*movie).screenMetaData());
    EXPECT_EQ(joined->screenMetaData(), movie->screenMetaData());
    ASSERT_TRUE(joinedReader.screenMetaData());
    EXPECT_TRUE(joinedReader.screenMetaData()->value());
    EXPECT_TRUE(std::as_const(*still).screenMetaData()->value());

    // The last entry shows that joining adds no attribute of its own: with a callout as its visual
    // clip, the joined clip answers null like the callout.
    std::vector<std::pair<char const*, std::shared_ptr<VisualMedia>>> const withoutRecording = {
        {"image transition", ImageTransition::create(30, project)},
        {"group", Group::create(Range<long long>(0, 30), project)},
        {"text box", std::make_shared<TextBox>("{\\rtf1 Hi}", 30, 200.0f, 100.0f, project)},
        {"callout", std::shared_ptr<Callout>(Callout::create(Range<long long>(0, 30), project))},
        {"joined clip of a callout",
         std::make_shared<UnifiedMedia>(
             sound, std::shared_ptr<Callout>(Callout::create(Range<long long>(0, 30), project)), project,
             false)},
    };
    for (auto const& [name, clip] : withoutRecording) {
        // Adds the kind's name to a failure message, since the checks below are the same lines for
        // each entry.
        SCOPED_TRACE(name);
        EXPECT_EQ(std::as_const(*clip).screenMetaData(), nullptr);
        EXPECT_EQ(clip->screenMetaData(), nullptr);
    }
}

} // namespace
