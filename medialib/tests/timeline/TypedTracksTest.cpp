// The admission tables and typed views of the image, visual, audio and
// generic track kinds.
#include "medialib/exceptions/CollisionException.h"
#include "medialib/exceptions/TypeException.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/ImageTrack.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/TrackDispatcher.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualTrack.h"
#include "timeline/FileClipTestSupport.h"
#include "timeline/TrackTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <typeinfo>
#include <utility>
#include <vector>

namespace VtTrackTest {
namespace {

// "" marks an admitted kind.
struct Admission {
    // The kind given to the test clip; the three texts after it are what each track kind must
    // answer. Generic tracks have no column because they admit every row.
    MediaKind kind;
    char const* image;
    char const* visual;
    char const* audio;
};

// Image tracks admit five kinds, and visual tracks admit those five plus the two VMFile kinds,
// which share one refusal text. Audio tracks admit the two audio kinds. Caption, Group and
// UnifiedMedia are refused by all three. The texts are compared in full, so a reworded message has
// to be changed here too.
Admission const kAdmissions[] = {
    {MediaKind::AMFile, "Trying to add a AMFile to an ImageTrack", "Trying to add a AMFile to an VisualTrack",
     ""},
    {MediaKind::AudioTransition, "can't add transitions yet", "can't add audio transitions to visual tracks",
     ""},
    {MediaKind::Callout, "", "", "Trying to add a Callout to an AudioTrack"},
    {MediaKind::Caption, "Trying to add a Caption to an ImageTrack",
     "can't add caption media to visual tracks", "Trying to add a Caption to an AudioTrack"},
    {MediaKind::Group, "Trying to add a Group to an ImageTrack", "can't add group media to visual tracks",
     "Trying to add a Group to an AudioTrack"},
    {MediaKind::IMFile, "", "", "Trying to add a IMFile to an AudioTrack"},
    {MediaKind::ImageTransition, "", "", "can't add transitions yet"},
    {MediaKind::ScreenIMFile, "", "", "Trying to add a ScreenIMFile to an AudioTrack"},
    {MediaKind::ScreenVMFile, "Trying to add a VMFile to an ImageTrack", "",
     "Trying to add a VMFile to an AudioTrack"},
    {MediaKind::StandardVMFile, "Trying to add a VMFile to an ImageTrack", "",
     "Trying to add a VMFile to an AudioTrack"},
    {MediaKind::TextBox, "", "", "Trying to add a TextBox to an AudioTrack"},
    {MediaKind::UnifiedMedia, "Trying to add a UnifiedMedia to an ImageTrack",
     "can't add unified media to visual tracks", "Trying to add a UnifiedMedia to an AudioTrack"},
};

// Takes the test life cycle from gtest and the lock and clip makers from TrackFixture.
class TypedTracksTest : public ::testing::Test, public TrackFixture {
protected:
    // The refusal text, or "" when the clip was placed.
    std::string admit(std::shared_ptr<Track> const& track, MediaKind kind) {
        auto media = clip(10, kind);
        try {
            // Called through the Track base, so the add goes the general way that looks at the
            // clip's kind. Exceptions that are not a TypeException are left to fail the test.
            track->addMedia(media, 0);
        } catch (TypeException const& e) {
            // A refused add must leave nothing behind. The check counts on a track that came in
            // empty.
            EXPECT_EQ(track->numMedias(), 0);
            return e.what();
        }
        EXPECT_TRUE(track->hasMedia(media));
        return "";
    }
};

TEST_F(TypedTracksTest, EachKindAdmitsItsClipKinds) {
    // Each cell gets a new track, because admit places its clip at 0 and a second clip there would
    // collide.
    for (Admission const& row : kAdmissions) {
        // Adds the number of the kind to failure messages, since the rows share the same
        // expectation lines.
        SCOPED_TRACE(static_cast<int>(row.kind));
        EXPECT_EQ(admit(std::make_shared<ImageTrack>(lock), row.kind), row.image);
        EXPECT_EQ(admit(std::make_shared<VisualTrack>(lock), row.kind), row.visual);
        EXPECT_EQ(admit(std::make_shared<AudioTrack>(lock), row.kind), row.audio);
        EXPECT_EQ(admit(std::make_shared<GenericTrack>(lock), row.kind), "");
    }
}

// The refusal text of the track kind's adder when the clip calls it back, or "" when the clip was
// placed at the adder's start.
template <class T>
std::string visitAdder(std::shared_ptr<T> const& track, std::shared_ptr<Media> const& media) {
    // The adder holds the raw track pointer and the start, so it must not outlive this call.
    typename T::MediaAdder adder(track.get(), 20);
    try {
        // The cast selects the overload for a non-const dispatcher. The clip then calls the slot
        // of its own class, so the outcome rests on that class and not on a table of kinds.
        media->receiveDispatcher(static_cast<MediaDispatcher*>(&adder));
    } catch (TypeException const& e) {
        EXPECT_EQ(track->numMedias(), 0);
        return e.what();
    }
    // A clip that calls nothing back ends as "not placed" and cannot pass for an admitted one,
    // whose answer is "". The start is checked as well, to show that the adder passed on its 20.
    return track->hasMedia(media) && media->trackRange().start() == 20 ? "" : "not placed";
}

// Uses clips made from file sources and a real group instead of the test clip, because the
// callback depends on the clip's class.
TEST_F(TypedTracksTest, RealClipsCallBackTheAdderOfTheirKind) {
    auto const project = VtMediaLibTest::TestProject::create();
    // Builds the source once and returns a maker. Each later call copies the source's clip again,
    // so every track gets a clip of its own.
    auto const clipOf = [&](MediaFileStats::TrackStats const& track, std::string const& file) {
        auto const source = Source::create(project, project, VtMediaLibTest::statsFor(file, {track}));
        // Captured by value, so the source stays alive for as long as the maker can be called.
        return [source] { return TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0)); };
    };
    struct Row {
        char const* name;
        // Called three times per row, once for each track kind. A clip already placed on one track
        // would spoil the next check.
        std::function<std::shared_ptr<Media>()> make;
        char const* image;
        char const* visual;
        char const* audio;
    };
    Row const rows[] = {
        {"sound", clipOf(VtFileClipTest::audioTrack(), "/media/voice.wav"),
         "Trying to add a AMFile to an ImageTrack", "Trying to add a AMFile to an VisualTrack", ""},
        {"still", clipOf(VtFileClipTest::stillTrack(), "/media/slide.png"), "", "",
         "Trying to add a IMFile to an AudioTrack"},
        {"group", [&] { return std::shared_ptr<Media>(Group::create(Range<long long>(0, 10), lock)); },
         "Trying to add a Group to an ImageTrack", "can't add group media to visual tracks",
         "Trying to add a Group to an AudioTrack"},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        // The same row is tried on three empty tracks, and the adder must give the same texts as
        // the admission table.
        EXPECT_EQ(visitAdder(std::make_shared<ImageTrack>(lock), row.make()), row.image);
        EXPECT_EQ(visitAdder(std::make_shared<VisualTrack>(lock), row.make()), row.visual);
        EXPECT_EQ(visitAdder(std::make_shared<AudioTrack>(lock), row.make()), row.audio);
    }
}

// The typed adds of an audio track go by the clip's class alone: every audio clip class is placed,
// the joined clip and the group included, which the kind table refuses; a clip that is no audio clip
// is refused by its pointer type.
TEST_F(TypedTracksTest, AudioTrackTypedAddsGoByClass) {
    // Here the maker returns the copy at once, as each clip is needed a single time.
    auto const project = VtMediaLibTest::TestProject::create();
    auto const clipOf = [&](MediaFileStats::TrackStats const& track, std::string const& file) {
        auto const source = Source::create(project, project, VtMediaLibTest::statsFor(file, {track}));
        return TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0));
    };
    // The joined clip is built from pointers of these types. A failed cast gives null, which the
    // two assertions below catch before the pointers are used.
    auto const sound =
        std::dynamic_pointer_cast<AMFile>(clipOf(VtFileClipTest::audioTrack(), "/media/a.wav"));
    auto const picture =
        std::dynamic_pointer_cast<VisualMedia>(clipOf(VtFileClipTest::videoTrack(), "/media/v.mov"));
    ASSERT_TRUE(sound);
    ASSERT_TRUE(picture);
    // Joins a sound and a picture into one clip. The kind check refuses it, while the typed add
    // takes it for its audio side.
    auto const joined = std::make_shared<UnifiedMedia>(sound, picture, project, false);
    auto const group = Group::create(Range<long long>(0, 10), lock);
    auto const transition = AudioTransition::create(10, lock);
    auto const still = clipOf(VtFileClipTest::stillTrack(), "/media/s.png");

    auto track = std::make_shared<AudioTrack>(lock);
    try {
        // Without a template argument the add goes by kind, and the track must refuse.
        track->addMedia(std::shared_ptr<Media>(joined), 0);
        ADD_FAILURE() << "the kind table took a joined clip";
    } catch (TypeException const& e) {
        EXPECT_STREQ(e.what(), "Trying to add a UnifiedMedia to an AudioTrack");
    }
    // The explicit template argument selects the typed add. Its type may be a base such as Media,
    // because the clip's actual class decides. The starts lie far apart so that collisions play no
    // part.
    track->addMedia<Media>(joined, 1000);
    track->addMedia<Media>(group, 2000);
    track->addMedia<AMFile>(sound, 3000);
    track->addMedia<AudioMedia>(transition, 4000);
    // A successful add shows in three places: the track lists the clip, the clip has its new
    // start, and its parent is this track.
    for (auto const& [media, start] : std::vector<std::pair<std::shared_ptr<Media>, long long>>{
             {joined, 1000}, {group, 2000}, {sound, 3000}, {transition, 4000}}) {
        EXPECT_TRUE(track->hasMedia(media)) << start;
        EXPECT_EQ(media->trackRange().start(), start);
        EXPECT_EQ(std::as_const(*media).parentTrack().lock(), track);
    }
    // The joined clip must appear in the audio view as itself and not as an empty entry.
    EXPECT_EQ(std::as_const(*track).audioMedias().at(1000), joined);

    try {
        track->addMedia<Media>(still, 9000);
        ADD_FAILURE() << "a still picture was placed on an audio track";
    } catch (TypeException const& e) {
        // The message is the type name of the pointer passed in, shared_ptr<Media>, so it does not
        // tell the class of the refused clip.
        EXPECT_EQ(std::string(e.what()), typeid(std::shared_ptr<Media>).name());
    }
    // The refused clip must be absent from the track and must not keep a parent link to it.
    EXPECT_EQ(track->numMedias(), 4);
    EXPECT_FALSE(std::as_const(*still).parentTrack().lock());

    // Past the class test the add is the track's own: overlaps are refused.
    auto const late = AudioTransition::create(10, lock);
    // The transition at 4000 covers [4000, 4010), so a start of 4005 falls inside it.
    EXPECT_THROW(track->addMedia<AudioMedia>(late, 4005), CollisionException);
    EXPECT_EQ(track->numMedias(), 4);
}

// Both clips would overlap [0, 100) at 50. StandardVMFile is not admitted on an image track and
// fails on its kind first; TextBox is admitted and gets as far as the collision.
TEST_F(TypedTracksTest, KindIsCheckedBeforeCollisions) {
    auto track = std::make_shared<ImageTrack>(lock);
    place(track, 0, 100);
    EXPECT_THROW(track->addMedia(clip(10, MediaKind::StandardVMFile), 50), TypeException);
    EXPECT_THROW(track->addMedia(clip(10, MediaKind::TextBox), 50), CollisionException);
}

// The view is keyed by start like the clip map, so it has to follow moves, removals and new clips.
TEST_F(TypedTracksTest, VisualViewFollowsTheClipMap) {
    auto track = std::make_shared<VisualTrack>(lock);
    auto moved = place(track, 10, 5);
    auto removed = place(track, 30, 5);
    EXPECT_EQ(track->visualMedias().size(), 2U);
    // The 30 is a distance, not a target: the clip goes from 10 to 40 and passes the one at [30,
    // 35).
    track->move(moved, 30, false);
    track->removeMedia(removed);
    // Uses the start that was just freed, so the entry at 30 must belong to the new clip.
    auto replacement = place(track, 30, 5);
    auto const& view = std::as_const(*track).visualMedias();
    EXPECT_EQ(view.size(), 2U);
    // The old key has to go; a view that merely added 40 would hold three entries.
    EXPECT_EQ(view.count(10), 0U);
    EXPECT_EQ(view.count(40), 1U);
    // Not visual clips (the shared test clip is no VisualMedia): listed empty.
    EXPECT_EQ(view.at(30), nullptr);
    // Empty entries make the answer false. A track without clips answers true, as the next two
    // lines check.
    EXPECT_FALSE(track->allMediasAreVisualMedias());
    EXPECT_TRUE(std::make_shared<VisualTrack>(lock)->allMediasAreVisualMedias());
    EXPECT_TRUE(std::make_shared<ImageTrack>(lock)->allMediasAreImageMedias());
}

// The image and audio views see their own clip kinds; their const iterators hold the read lock.
TEST_F(TypedTracksTest, ImageAndAudioViewsFollowTheClipMap) {
    auto images = std::make_shared<ImageTrack>(lock);
    auto picture = ImageTransition::create(10, lock);
    images->addMedia(picture, 10);
    // Admitted by its kind, yet its class is no image clip, which gives the view an entry without
    // a clip.
    images->addMedia(clip(5, MediaKind::TextBox), 30);
    images->move(picture, 30, false);
    auto const& imageView = std::as_const(*images).imageMedias();
    ASSERT_EQ(imageView.size(), 2U);
    EXPECT_EQ(imageView.at(40), picture);
    // The shared test clip is no still picture: listed empty.
    EXPECT_EQ(imageView.at(30), nullptr);
    // An image track also keeps the visual view, with the same clip under the same start.
    EXPECT_EQ(images->visualMedias().at(40), picture);
    {
        // The iterator takes a read hold on the lock and gives it back when destroyed. The braces
        // end its life before the check for zero holds.
        auto it = std::as_const(*images).typeSafeMediaBegin();
        EXPECT_EQ(lock->readHolds(), 1);
        EXPECT_EQ(it->first, 30);
        // Two steps lead from 30 over 40 to the end, so the empty entry is visited too and not
        // skipped.
        ++it;
        ++it;
        EXPECT_TRUE(it == std::as_const(*images).imageMediaEnd());
    }
    EXPECT_EQ(lock->readHolds(), 0);
    // The section covers [35, 135). The clip at [30, 35) ends just where it begins and is left
    // out, while the picture at [40, 50) lies fully inside and keeps its range.
    auto section = images->subSection(Range<long long>(35, 100));
    ASSERT_EQ(section->size(), 1U);
    EXPECT_EQ(section->begin()->media, picture);
    EXPECT_EQ(section->begin()->range, Range<long long>(40, 10));

    auto sounds = std::make_shared<AudioTrack>(lock);
    auto first = AudioTransition::create(10, lock);
    auto second = AudioTransition::create(10, lock);
    sounds->addMedia(first, 0);
    sounds->addMedia(second, 20);
    // Removing the first clip must take its key out of the view and leave the one at 20.
    sounds->removeMedia(first);
    auto const& audioView = std::as_const(*sounds).audioMedias();
    ASSERT_EQ(audioView.size(), 1U);
    EXPECT_EQ(audioView.at(20), second);
    {
        auto begin = std::as_const(*sounds).audioMediaBegin();
        EXPECT_EQ(lock->readHolds(), 1);
        EXPECT_EQ(begin->second, second);
    }
    // The section [25, 35) cuts the clip at [20, 30) down to what they share: start 25, duration
    // 5.
    EXPECT_EQ(sounds->subSection(Range<long long>(25, 10))->begin()->range, Range<long long>(25, 5));
}

TEST_F(TypedTracksTest, CloneHasTheClipsAndAFreshView) {
    auto track = std::make_shared<VisualTrack>(lock);
    place(track, 0, 10);
    place(track, 20, 10);
    // Cloned through the Track base, so the cast back proves that the copy kept its real class.
    auto copy = std::dynamic_pointer_cast<VisualTrack>(sharedClone(std::shared_ptr<Track const>(track)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->numMedias(), 2);
    // The view of the copy must be filled from its own clips, one entry each.
    EXPECT_EQ(copy->visualMedias().size(), 2U);
}

// Counts and lists are separate answers: an image track counts two parameters while its list is
// empty, and an audio track counts one and lists it as "position".
TEST_F(TypedTracksTest, ParameterCountsAndLists) {
    EXPECT_EQ(std::make_shared<ImageTrack>(lock)->numParameters(), 2);
    EXPECT_EQ(std::make_shared<ImageTrack>(lock)->numAttributes(), 0);
    EXPECT_TRUE(std::make_shared<ImageTrack>(lock)->parameterVector()->empty());
    EXPECT_EQ(std::make_shared<GenericTrack>(lock)->numParameters(), 0);
    EXPECT_TRUE(std::make_shared<GenericTrack>(lock)->parameterVector()->empty());
    auto audio = std::make_shared<AudioTrack>(lock);
    EXPECT_EQ(audio->numParameters(), 1);
    auto list = audio->parameterVector();
    // Must hold before the next line may read element 0.
    ASSERT_EQ(list->size(), 1U);
    EXPECT_EQ((*list)[0]->ident(), "position");
}

TEST_F(TypedTracksTest, AudioPositionStartsWithOneKeyFrameAndCopiesIndependently) {
    auto track = std::make_shared<AudioTrack>(lock);
    auto position = std::as_const(*track).paramPosition();
    // The position has a key frame from the start, so a value can be read at time 0 before
    // anything is set.
    EXPECT_EQ(position->numKeyFrames(), 1);
    EXPECT_EQ(position->valueAtTime(RationalTime(0)), AudioPosition());
    // clone returns a raw pointer, and the shared_ptr takes ownership of it.
    auto copy = std::shared_ptr<AudioTrack>(track->clone());
    // Added to the copy alone: it then has two key frames and the original still one, so the
    // parameter is not shared.
    copy->paramPosition()->addKeyFrame(RationalTime(100), AudioPosition(1, 2, 3), RationalTime(0));
    EXPECT_EQ(std::as_const(*copy).paramPosition()->numKeyFrames(), 2);
    EXPECT_EQ(position->numKeyFrames(), 1);
    EXPECT_EQ(copy->numMedias(), 0);
}

// Keeps the word of the last slot called. The four words differ, so a kind that called no slot
// would leave the previous word and fail its check.
class KindRecorder : public ConstTrackDispatcher {
public:
    void dispatchTrack(std::shared_ptr<VisualTrack const>) override { seen = "visual"; }
    void dispatchTrack(std::shared_ptr<ImageTrack const>) override { seen = "image"; }
    void dispatchTrack(std::shared_ptr<AudioTrack const>) override { seen = "audio"; }
    void dispatchTrack(std::shared_ptr<GenericTrack const>) override { seen = "generic"; }
    std::string seen;
};

TEST_F(TypedTracksTest, EachKindDispatchesAsItself) {
    KindRecorder recorder;
    // The cast picks the overload for const dispatchers.
    std::make_shared<VisualTrack>(lock)->receiveDispatcher(static_cast<ConstTrackDispatcher*>(&recorder));
    EXPECT_EQ(recorder.seen, "visual");
    std::make_shared<ImageTrack>(lock)->receiveDispatcher(static_cast<ConstTrackDispatcher*>(&recorder));
    EXPECT_EQ(recorder.seen, "image");
    std::make_shared<AudioTrack>(lock)->receiveDispatcher(static_cast<ConstTrackDispatcher*>(&recorder));
    EXPECT_EQ(recorder.seen, "audio");
    std::make_shared<GenericTrack>(lock)->receiveDispatcher(static_cast<ConstTrackDispatcher*>(&recorder));
    EXPECT_EQ(recorder.seen, "generic");
}

// Ids stay in this text, so the test can check the number given to the outermost element.
std::string trackXmlOf(Track const& track) {
    std::ostringstream out;
    track.toXML(out);
    return out.str();
}

TEST_F(TypedTracksTest, ElementsOfTheKinds) {
    std::string const image = trackXmlOf(*std::make_shared<ImageTrack>(lock));
    // rfind with position 0 looks at the very beginning alone, so a result of 0 means the text
    // starts with this tag.
    EXPECT_EQ(image.rfind("<ImageTrack id=\"1\"", 0), 0U) << image;
    // An empty parameter list is still written as a block, while an image track has no Attributes
    // block at all.
    EXPECT_NE(image.find(" <Parameters>\n </Parameters>\n"), std::string::npos) << image;
    EXPECT_EQ(image.find("<Attributes>"), std::string::npos) << image;
    // Compares positions: the Medias block has to come before the Transformer.
    EXPECT_LT(image.find(" <Medias>\n </Medias>\n"), image.find("<Transformer"));

    std::string const visual = trackXmlOf(*std::make_shared<VisualTrack>(lock));
    EXPECT_EQ(visual.rfind("<VisualTrack ", 0), 0U) << visual;
    // Unlike the image track, the visual track writes an ident attribute.
    EXPECT_NE(visual.find("name=\"ident\""), std::string::npos) << visual;
    EXPECT_NE(visual.find("<Transformer"), std::string::npos) << visual;

    std::string const audio = trackXmlOf(*std::make_shared<AudioTrack>(lock));
    EXPECT_EQ(audio.rfind("<AudioTrack ", 0), 0U) << audio;
    EXPECT_NE(audio.find("name=\"position\""), std::string::npos) << audio;
    // The parameters have to be written ahead of the attributes.
    EXPECT_LT(audio.find("<Parameters>"), audio.find("<Attributes>"));
    EXPECT_NE(audio.find("name=\"ident\""), std::string::npos) << audio;
    EXPECT_NE(audio.find(" <Medias>\n </Medias>\n"), std::string::npos) << audio;
}

} // namespace
} // namespace VtTrackTest
