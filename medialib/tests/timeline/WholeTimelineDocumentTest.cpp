// The whole document form of a small but complete timeline, compared line by line with the
// committed WholeTimelineDocument.inc, so that any change to the form shows. When the form changes
// on purpose, the test writes the new text to $VT_TEST_TMP/WholeTimelineDocument.xml: check it
// and copy it between the delimiters of the committed file.
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/effects/Blur.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualTrack.h"
#include "timeline/TimelineTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using namespace VtMediaLib;
using VtTimelineTest::KindImage;

std::string const kExpected =
#include "timeline/WholeTimelineDocument.inc"
    ;

// Two visual tracks (one with a track effect, a cut between two pictures bridged by a
// transition), an audio track with a transition, a named mixer holding a group with a picture
// inside, links between the visual tracks, effects, a fade at a clip's start and keyframes on clips
// and on the timeline.
std::shared_ptr<Timeline> buildTimeline(std::shared_ptr<VtTest::TestLockOwner> const& lock) {
    auto timeline = std::make_shared<Timeline>(lock);
    auto visual = timeline->newVisualMixer(640, 480);
    auto audio = timeline->newAudioMixer(44100, 16, 2);
    auto upper = timeline->newTrack<VisualTrack>(visual, -1);
    auto lower = timeline->newTrack<VisualTrack>(visual, -1);
    auto sound = timeline->newTrack<AudioTrack>(audio, -1);

    auto first = KindImage::create(lock, 100);
    first->opacity()->addKeyFrame(RationalTime(50), 0.5, RationalTime(0));
    first->addEffect(std::make_shared<Blur>(lock));
    first->setLeftEdgeModificationLength("Video", SafeRational(10));
    first->addLeftEdgeModification("Video", EdgeModification(first->opacity(), FadeInFunc()));
    upper->addMedia(first, 0);
    upper->addMedia(ImageTransition::create(20, std::make_shared<Blur>(lock), lock), 100);
    upper->addMedia(KindImage::create(lock, 80), 120);
    upper->addEffect(std::make_shared<Blur>(lock));

    auto beside = KindImage::create(lock, 100);
    lower->addMedia(beside, 0);
    first->link(beside);

    auto fade = AudioTransition::create(60, lock);
    fade->volume()->addKeyFrame(RationalTime(30), 0.25, RationalTime(0));
    sound->addMedia(fade, 30);

    auto groups = std::make_shared<GenericMixer>(lock);
    timeline->addMixer("groups", groups);
    auto groupTrack = timeline->newTrack<Track>(groups, -1);
    auto group = Group::create(Range<long long>(0, 50), lock);
    group->mixer()->newTrack<GenericTrack>(-1)->addMedia(KindImage::create(lock, 40), 5);
    groupTrack->addMedia(group, 200);

    timeline->markerParam()->addKeyFrame(RationalTime(10), std::string("Intro"), RationalTime(0));
    timeline->toc()->addKeyFrame(RationalTime(120), std::string("Part two"), RationalTime(0));
    return timeline;
}

TEST(WholeTimelineDocumentTest, DocumentMatchesTheCommittedForm) {
    auto const lock = VtTest::TestLockOwner::create();
    auto const timeline = buildTimeline(lock);
    std::ostringstream out;
    XMLOptions options(out);
    timeline->toXML(options, 0, std::string());
    std::string const written = out.str();

    if (written != kExpected) {
        if (char const* tmp = std::getenv("VT_TEST_TMP")) {
            std::filesystem::create_directories(tmp);
            std::ofstream(std::filesystem::path(tmp) / "WholeTimelineDocument.xml") << written;
        }
    }
    std::istringstream actualLines(written);
    std::istringstream expectedLines(kExpected);
    std::string actual;
    std::string expected;
    for (int line = 1; std::getline(expectedLines, expected); ++line) {
        ASSERT_TRUE(std::getline(actualLines, actual)) << "document ends before line " << line;
        ASSERT_EQ(actual, expected) << "line " << line;
    }
    EXPECT_FALSE(std::getline(actualLines, actual))
        << "document goes on after the committed form: " << actual;
}

} // namespace
