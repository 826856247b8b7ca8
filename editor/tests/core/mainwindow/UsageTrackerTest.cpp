// The statistics a produced project adds to the usage counters, on real projects: clips of files
// the fixture writes with FFmpeg, crops, animations and callouts made through the project's commands.
// The tracker only records what the platform would store.
#include "editor/core/application/UsageTracker.h"

#include "actionlib/ActionDescription.h"
#include "actionlib/Modifier.h"
#include "actionlib/commands/AddActionCmd.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtTest::ClipKind;

namespace {

// Stands in for the platform's store. It adds up the amounts by key and logs the sequence of the
// writes, so a test can check totals and order without touching real counters.
class RecordingTracker : public UsageTracker {
public:
    // A new key starts at 0 before the amount is added. The key is logged even when the amount is
    // 0, which is how the empty timeline test sees that a statistic was written at all.
    void increaseCountForKey(std::string const& key, long long amount) override {
        counts[key] += amount;
        order.push_back(key);
    }
    void resetWeeklyCounts() override {}

    // Gives -1 for a key that was never written, so an expected 0 passes only when a zero was
    // really recorded.
    long long count(std::string const& key) const {
        auto const found = counts.find(key);
        return found == counts.end() ? -1 : found->second;
    }

    std::map<std::string, long long> counts;
    // One entry per call, repeats included, unlike the map, which sorts its keys and merges
    // repeated writes.
    std::vector<std::string> order;
};

using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

// Sets one crop value at one time. The clip must have a picture: for a sound clip the cast gives
// null and the next line would dereference it. The side is an index, and the tests use 0 to 3.
void setCrop(EditorProject& p, MediaPtr const& clip, int side, long long time, double value) {
    auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
    auto const param = visual->geometryCropParam()->at(side);
    using AddKeyFrame = VtMediaLib::AddParameterKeyFrameCmd<VtMediaLib::InterpolatingParam<double>>;
    using ChangeKeyFrame = VtMediaLib::ChangeParameterKeyFrameCmd<VtMediaLib::InterpolatingParam<double>>;
    VtMediaLib::RationalTime const at(time);
    // A time that already holds a key frame has its value changed; any other time gets a new key
    // frame. This lets a test set time 0 without knowing whether the parameter starts with a key
    // frame there.
    if (param->hasKeyFrameAtTime(at))
        p.zu->execute(ChangeKeyFrame::create(param, at, value));
    else
        p.zu->execute(std::make_shared<AddKeyFrame>(param, at, value, VtMediaLib::RationalTime(0)));
}

// Adds a volume animation to the sound bin, the counterpart of the project's own addAction. Start
// and duration are whole units, passed as fractions over 1.
void addSoundAction(EditorProject& p, MediaPtr const& clip, long long start, long long duration) {
    ZuMediaLib::ActionDescription description;
    description.addParameterRange(
        ZuMediaLib::ActionDescription::RangeDescription("volume", ZuMediaLib::OrigToModified(), "0.25"));
    p.zu->zuExecute(ZuMediaLib::AddActionCmd::create(clip, p.zu->audioActionBin(), description,
                                                     VtMediaLib::SafeRational(start, 1),
                                                     VtMediaLib::SafeRational(duration, 1)));
}

// The order matters, since the empty timeline test compares it with the order of the writes. The
// array holds addresses, so it does not depend on the strings being constructed before it during
// static initialisation.
std::string const* const kStatistics[] = {&UsageTracker::ExportDuration, &UsageTracker::ExportMedia,
                                          &UsageTracker::CroppedMedia,   &UsageTracker::Animations,
                                          &UsageTracker::Sources,        &UsageTracker::Annotations};

} // namespace

// The texts are spelled out here a second time on purpose: a changed constant would otherwise go
// unnoticed while its counts went to a different key.
TEST(UsageTrackerTest, TheKeysAreTheStoredNames) {
    struct Case {
        std::string const& key;
        char const* text;
    };
    using U = UsageTracker;
    Case const keys[] = {
        {U::LaunchedKey, "launched"},
        {U::Recording, "recording"},
        {U::RecordCamera, "camera"},
        {U::RecordMic, "mic"},
        {U::RecordSysAudio, "systemAudio"},
        {U::FullScreenRecording, "fullscreen"},
        {U::RegionRecording, "region"},
        {U::RegionArea, "area"},
        {U::ExportCount, "export"},
        {U::ExportDuration, "projectDuration"},
        {U::ExportMedia, "numMedia"},
        {U::CropMode, "cropMode"},
        {U::CroppedMedia, "croppedMedia"},
        {U::Animations, "animations"},
        {U::Sharevale, "sharevale"},
        {U::YouTube, "youtube"},
        {U::iTunes, "iTunes"},
        {U::Sources, "sources"},
        {U::Annotations, "annotations"},
        {U::Paused, "pausedRec"},
        {U::RecordingFileSize, "recFileSize"},
        {U::ExportFileSize, "expFileSize"},
        {U::Help, "help"},
        {U::Tutorial, "tutorial"},
    };
    for (auto const& c : keys)
        EXPECT_EQ(c.key, c.text);
}

// An empty timeline still counts its sources; every other statistic adds nothing, in the order the
// counters are written.
TEST(UsageTrackerTest, AnEmptyTimelineCountsOnlyItsSources) {
    EditorProject p;
    p.addUnifiedMixer(2);
    // Placing a clip and taking it off its track again leaves its source in the project but
    // nothing on the timeline, hence one source and a duration of 0.
    auto const clip = p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    p.removeFromItsTrack(clip);

    RecordingTracker tracker;
    tracker.updateProjectStats(p.zu);

    std::vector<std::string> written;
    for (auto const* key : kStatistics)
        written.push_back(*key);
    // Comparing the whole sequence also catches a key that is written twice, left out or added.
    EXPECT_EQ(tracker.order, written);
    EXPECT_EQ(tracker.count(UsageTracker::ExportDuration), 0);
    EXPECT_EQ(tracker.count(UsageTracker::ExportMedia), 0);
    EXPECT_EQ(tracker.count(UsageTracker::CroppedMedia), 0);
    EXPECT_EQ(tracker.count(UsageTracker::Animations), 0);
    EXPECT_EQ(tracker.count(UsageTracker::Annotations), 0);
    EXPECT_EQ(tracker.count(UsageTracker::Sources), 1);
}

// A crop counts once any key frame of any side reaches a whole unit; sound is never cropped.
TEST(UsageTrackerTest, CroppedClipsAreThoseCutInByAWholeUnitAtSomeKeyFrame) {
    EditorProject p;
    p.addUnifiedMixer(3);
    // This clip starts uncropped and reaches 2.0 only at time 30, so looking at the first key
    // frame alone would miss it.
    auto const later = p.placeOnUnified(ClipKind::Video, 0, 0, 60);
    setCrop(p, later, 0, 0, 0.0);
    setCrop(p, later, 0, 30, 2.0);
    // Four sides of 0.5 add up to 2.0, yet none reaches 1 by itself, so the clip must not count:
    // sides are judged one by one.
    auto const slight = p.placeOnUnified(ClipKind::Video, 1, 0, 60);
    for (int side = 0; side < 4; ++side)
        setCrop(p, slight, side, 0, 0.5);
    // Exactly 1.0 on the last side counts, so the limit is inclusive and pictures are checked as
    // well as movies.
    auto const exact = p.placeOnUnified(ClipKind::Image, 2, 0, 60);
    setCrop(p, exact, 3, 0, 1.0);
    auto const plain = p.placeOnUnified(ClipKind::Video, 0, 60, 30);
    p.placeOnUnified(ClipKind::Audio, 1, 60, 30);

    RecordingTracker tracker;
    tracker.updateProjectStats(p.zu);

    // The two are the late crop and the exact one. All five clips count as media, the sound clip
    // included, and the last two end at 60 + 30 = 90.
    EXPECT_EQ(tracker.count(UsageTracker::CroppedMedia), 2);
    EXPECT_EQ(tracker.count(UsageTracker::ExportMedia), 5);
    EXPECT_EQ(tracker.count(UsageTracker::ExportDuration), 90);
}

// A clip's animations of both bins count; callouts are the annotations.
TEST(UsageTrackerTest, AnimationsOfBothBinsAndCalloutsCount) {
    EditorProject p;
    p.addUnifiedMixer(2);
    // A joined clip can carry animations in both bins: two added by the project's helper and one
    // for sound make the expected 3.
    auto const joined = p.placeOnUnified(ClipKind::Unified, 0, 0, 90);
    p.addAction(joined, 0, 20);
    p.addAction(joined, 40, 20);
    addSoundAction(p, joined, 10, 20);
    p.placeOnUnified(ClipKind::Callout, 1, 0, 30);
    p.placeOnUnified(ClipKind::Callout, 1, 30, 30);
    // A text box counts as a clip but not as an annotation, so there are two annotations among
    // four clips. The joined clip counts as one, not as a picture plus a sound.
    p.placeOnUnified(ClipKind::TextBox, 1, 60, 30);

    RecordingTracker tracker;
    tracker.updateProjectStats(p.zu);

    EXPECT_EQ(tracker.count(UsageTracker::Animations), 3);
    EXPECT_EQ(tracker.count(UsageTracker::Annotations), 2);
    EXPECT_EQ(tracker.count(UsageTracker::ExportMedia), 4);
}

// Each update adds to the stored totals rather than replacing them. The project holds something
// for every statistic, so that doubling can be seen in each.
TEST(UsageTrackerTest, ProducingTwiceDoublesEveryStatistic) {
    EditorProject p;
    p.addUnifiedMixer(2);
    auto const movie = p.placeOnUnified(ClipKind::Video, 0, 10, 60);
    setCrop(p, movie, 1, 0, 3.0);
    p.addAction(movie, 0, 20);
    p.placeOnUnified(ClipKind::Callout, 1, 0, 40);
    p.placeOnUnified(ClipKind::Audio, 1, 40, 40);

    RecordingTracker once;
    once.updateProjectStats(p.zu);
    RecordingTracker twice;
    twice.updateProjectStats(p.zu);
    twice.updateProjectStats(p.zu);

    for (auto const* key : kStatistics) {
        // Without this check a statistic that stayed at 0 would pass the doubling test below, as 2
        // * 0 is still 0.
        EXPECT_GT(once.count(*key), 0) << *key;
        EXPECT_EQ(twice.count(*key), 2 * once.count(*key)) << *key;
    }
    // The length is the end of the last clip, not a sum of clips: the movie ends at 10 + 60 = 70
    // and the sound at 40 + 40 = 80.
    EXPECT_EQ(once.count(UsageTracker::ExportDuration), 80);
}

// Without the editor's tracks only the timeline's length and the sources count.
TEST(UsageTrackerTest, AProjectWithoutTheEditorsTracksCountsNoClips) {
    // No unified mixer is added here, unlike in the other tests, so the movie lies outside the
    // tracks whose clips are counted.
    EditorProject p;
    p.movie(0, 0, 45);

    RecordingTracker tracker;
    tracker.updateProjectStats(p.zu);

    EXPECT_EQ(tracker.count(UsageTracker::ExportDuration), 45);
    EXPECT_EQ(tracker.count(UsageTracker::ExportMedia), 0);
    EXPECT_EQ(tracker.count(UsageTracker::Animations), 0);
    EXPECT_EQ(tracker.count(UsageTracker::Sources), 1);
}
