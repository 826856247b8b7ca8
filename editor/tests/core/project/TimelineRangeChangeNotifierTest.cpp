// The stretches of the timeline an edit changed, as a marker controller learns them: real clips of a
// real project, edited through the project's commands.
#include "editor/core/project/TimelineRangeChangeNotifier.h"

#include "editor/core/commands/MoveParameterKeyFrameCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/commands/StretchCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/commands/TrimStartCmd.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtMediaLib::Range;

namespace {

using Ticks = std::pair<long long, long long>;

class RangeRecorder : public TimelineRangeChangeObserver {
public:
    RangeRecorder(std::vector<std::pair<char, Ticks>>* log, char name) : m_log(log), m_name(name) {}
    void rangeChanged(Range<long long> const& range) override {
        m_log->push_back({m_name, {range.start(), range.duration()}});
    }
    bool needsRanges() const override { return needs; }

    bool needs = true;

private:
    std::vector<std::pair<char, Ticks>>* m_log;
    char m_name;
};

// A notifier over a real project with one observer; `take` gives what the last commands reported.
struct Watched {
    EditorProject p;
    std::shared_ptr<VtMediaLib::Mixer const> mixer = p.addUnifiedMixer(3);
    std::shared_ptr<VtMediaLib::Media> clip = p.placeOnUnified(VtTest::ClipKind::Video, 0, 100, 50);
    std::shared_ptr<VtMediaLib::Track const> track = p.unifiedTrack(0);
    TimelineRangeChangeNotifier notifier{p.zu};
    std::vector<std::pair<char, Ticks>> log;
    RangeRecorder recorder{&log, 'A'};

    Watched() { notifier.addObserver(&recorder); }
    ~Watched() { notifier.removeObserver(&recorder); }

    std::vector<Ticks> take() {
        std::vector<Ticks> ranges;
        for (auto const& entry : log)
            ranges.push_back(entry.second);
        log.clear();
        return ranges;
    }
    void run(std::shared_ptr<VtMediaLib::Command> const& command) { ASSERT_TRUE(p.zu->execute(command)); }

    std::shared_ptr<VtMediaLib::InterpolatingParam<double> const> opacity() const {
        return std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip)->opacity();
    }
    // A keyframe of the clip's opacity at that tick of the clip.
    void addOpacityKeyFrame(long long clipTick, double value) {
        run(VtMediaLib::AddParameterKeyFrameCmd<VtMediaLib::InterpolatingParam<double>>::create(
            clip, opacity(), VtMediaLib::SafeRational(clipTick), value, 0));
    }
    // Keyframes of the clip's opacity at those ticks of the clip; what they reported is dropped.
    void addOpacityKeyFrames(std::vector<std::pair<long long, double>> const& keyFrames) {
        for (auto const& [clipTick, value] : keyFrames)
            addOpacityKeyFrame(clipTick, value);
        log.clear();
    }
    void changeOpacityKeyFrame(long long clipTick, double value) {
        run(VtMediaLib::ChangeParameterKeyFrameCmd<VtMediaLib::InterpolatingParam<double>>::create(
            VtMediaLib::ParametricHolder(std::shared_ptr<VtMediaLib::Media const>(clip)), opacity(),
            VtMediaLib::SafeRational(clipTick), value));
    }
};

} // namespace

struct PendingCase {
    char const* name;
    std::vector<Ticks> added;
    std::vector<Ticks> handedOut;
};

class PendingRangesTest : public testing::TestWithParam<PendingCase> {};

TEST_P(PendingRangesTest, MergesWhatOverlapsOrTouches) {
    Watched w;
    for (Ticks const& range : GetParam().added)
        w.notifier.rangeChanged(Range<long long>(range.first, range.second));
    w.run(VtMediaLib::NullCmd::create());
    EXPECT_EQ(w.take(), GetParam().handedOut);
    // Handed out once: the next command finds nothing pending.
    w.run(VtMediaLib::NullCmd::create());
    EXPECT_TRUE(w.take().empty());
}

INSTANTIATE_TEST_SUITE_P(
    TimelineRangeChangeNotifier, PendingRangesTest,
    testing::Values(PendingCase{"Touching", {{0, 10}, {10, 5}}, {{0, 15}}},
                    PendingCase{"TouchingBefore", {{10, 5}, {0, 10}}, {{0, 15}}},
                    PendingCase{"Gap", {{0, 10}, {11, 5}}, {{0, 10}, {11, 5}}},
                    PendingCase{"BridgesTwo", {{0, 10}, {20, 10}, {5, 20}}, {{0, 30}}},
                    PendingCase{"Inside", {{0, 30}, {5, 5}}, {{0, 30}}},
                    PendingCase{"MergedGoesLast", {{0, 10}, {50, 10}, {60, 5}}, {{0, 10}, {50, 15}}}),
    [](testing::TestParamInfo<PendingCase> const& info) { return info.param.name; });

TEST(TimelineRangeChangeNotifierTest, AMoveReportsWhereTheClipIsAndWhereItWas) {
    Watched w;
    w.run(VtMediaLib::MoveCmd::create(w.track, w.clip, 200));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{300, 50}, {100, 50}}));
    // Undo is an edit of the timeline too.
    w.p.zu->undo();
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{100, 50}, {300, 50}}));
}

TEST(TimelineRangeChangeNotifierTest, TrimsReportTheStretchGainedOrLost) {
    Watched w;
    w.run(VtMediaLib::TrimEndCmd::create(w.track, w.clip, 30));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{120, 30}}));
    w.run(VtMediaLib::TrimEndCmd::create(w.track, w.clip, -30));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{120, 30}}));
    w.run(VtMediaLib::TrimStartCmd::create(w.track, w.clip, 10));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{100, 10}}));
}

TEST(TimelineRangeChangeNotifierTest, AnEditAfterATrimComparesWithTheTrimmedClip) {
    Watched w;
    w.run(VtMediaLib::TrimStartCmd::create(w.track, w.clip, 10));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{100, 10}}));
    w.run(VtMediaLib::MoveCmd::create(w.track, w.clip, 100));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{210, 40}, {110, 40}}));
    w.run(VtMediaLib::TrimEndCmd::create(w.track, w.clip, 20));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{230, 20}}));
    w.run(VtMediaLib::MoveCmd::create(w.track, w.clip, -100));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{110, 20}, {210, 20}}));
}

TEST(TimelineRangeChangeNotifierTest, ASpeedChangeReportsBothExtents) {
    Watched w;
    w.run(VtMediaLib::StretchCmd::create(w.clip, VtMediaLib::SafeRational(2)));
    ASSERT_EQ(w.clip->trackRange().end(), 200);
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{100, 100}}));
    w.run(VtMediaLib::MoveCmd::create(w.track, w.clip, 100));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{100, 200}}));
}

TEST(TimelineRangeChangeNotifierTest, AddedAndRemovedClipsReportTheirRanges) {
    Watched w;
    auto const removal = VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(w.track, w.clip);
    w.run(removal);
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{100, 50}}));
    w.p.zu->undo();
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{100, 50}}));
    // The clip that came back is watched again.
    w.run(VtMediaLib::MoveCmd::create(w.track, w.clip, 100));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{200, 50}, {100, 50}}));
    w.p.placeOnUnified(VtTest::ClipKind::Image, 1, 400, 20);
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{400, 20}}));
}

TEST(TimelineRangeChangeNotifierTest, AChangedKeyFrameReportsTheStretchesBesideIt) {
    Watched w;
    // The opacity's own first keyframe lies at the start of the file, before the clip's start.
    w.addOpacityKeyFrames({{10, 1.0}, {20, 1.0}, {30, 1.0}});

    // The second of three: from the first to the second and from the second to the third.
    w.changeOpacityKeyFrame(20, 0.5);
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{110, 20}}));
    // The last: from the one before it to the clip's end.
    w.changeOpacityKeyFrame(30, 0.5);
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{120, 30}}));
}

TEST(TimelineRangeChangeNotifierTest, AChangedFirstKeyFrameReportsFromTheClipsStart) {
    Watched w;
    w.run(VtMediaLib::RemoveParameterKeyFrameCmd<VtMediaLib::InterpolatingParam<double>>::create(
        w.opacity(), w.opacity()->firstKeyFrameTime()));
    ASSERT_EQ(w.opacity()->numKeyFrames(), 0);
    w.addOpacityKeyFrames({{10, 1.0}, {20, 1.0}});

    // Its value holds from the clip's start, so the stretch before it changed too.
    w.changeOpacityKeyFrame(10, 0.5);
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{100, 20}}));
}

TEST(TimelineRangeChangeNotifierTest, AnAddedKeyFrameReportsTheWholeClip) {
    Watched w;
    w.addOpacityKeyFrame(20, 0.5);
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{100, 50}}));
}

// As many keyframes as before, one of them at another time: not the same keyframes, so the whole
// clip; later changes compare with the keyframe where it now stands (four keyframes with the file's own).
TEST(TimelineRangeChangeNotifierTest, AMovedKeyFrameReportsTheWholeClipAndIsComparedWhereItNowIs) {
    Watched w;
    w.addOpacityKeyFrames({{10, 1.0}, {20, 0.5}, {30, 1.0}});
    w.run(VtEditor::MoveParameterKeyFrameCmd<VtMediaLib::InterpolatingParam<double>>::create(
        w.clip, w.opacity(), VtMediaLib::SafeRational(20), VtMediaLib::SafeRational(25)));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{100, 50}}));
    w.changeOpacityKeyFrame(25, 0.25);
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{110, 20}}));
    // From the file's own keyframe, 30 ticks before the clip's start, to the moved one.
    w.changeOpacityKeyFrame(10, 0.25);
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{70, 55}}));
}

// Until an observer needs ranges nothing is watched: the edits made then report nothing, and the
// first edit after compares with the clips as they stood just before it, those added meanwhile too.
TEST(TimelineRangeChangeNotifierTest, EditsAreWatchedFromTheFirstCommandAnObserverNeedsRangesFor) {
    Watched w;
    w.recorder.needs = false;
    w.run(VtMediaLib::MoveCmd::create(w.track, w.clip, 200));
    EXPECT_TRUE(w.take().empty());
    std::shared_ptr<VtMediaLib::Media> const added = w.p.placeOnUnified(VtTest::ClipKind::Image, 1, 600, 20);
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{600, 20}}));
    w.run(VtMediaLib::TrimEndCmd::create(w.track, w.clip, 30));
    EXPECT_TRUE(w.take().empty());

    w.recorder.needs = true;
    w.run(VtMediaLib::MoveCmd::create(w.track, w.clip, 100));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{400, 20}, {300, 20}}));
    w.run(VtMediaLib::MoveCmd::create(added->parentTrack().lock(), added, 100));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{700, 20}, {600, 20}}));
    // Once watched, the clips stay watched.
    w.recorder.needs = false;
    w.run(VtMediaLib::MoveCmd::create(w.track, w.clip, 100));
    EXPECT_EQ(w.take(), (std::vector<Ticks>{{500, 20}, {400, 20}}));
}

// A notifier made after some edits: its first command, here an undo of each of them in turn, is
// compared with the clip as it stood just before that command, as a notifier made earlier compares.
TEST(TimelineRangeChangeNotifierTest, ALaterNotifiersFirstCommandComparesWithTheClipAsItStoodBeforeIt) {
    Watched w;
    w.run(VtMediaLib::MoveCmd::create(w.track, w.clip, 200));
    w.addOpacityKeyFrames({{5, 0.5}});
    w.changeOpacityKeyFrame(5, 0.25);
    w.log.clear();

    TimelineRangeChangeNotifier later(w.p.zu);
    std::vector<std::pair<char, Ticks>> laterLog;
    RangeRecorder recorder(&laterLog, 'B');
    later.addObserver(&recorder);
    auto const undo = [&] {
        w.p.zu->undo();
        std::vector<Ticks> earlier = w.take();
        std::vector<Ticks> ranges;
        for (auto const& entry : laterLog)
            ranges.push_back(entry.second);
        laterLog.clear();
        EXPECT_EQ(ranges, earlier);
        return ranges;
    };
    // The keyframe's value back: the stretches beside it, from the file's own keyframe 30 ticks
    // before the clip's start to the clip's end, merged.
    EXPECT_EQ(undo(), (std::vector<Ticks>{{270, 80}}));
    // The keyframe gone: the whole clip.
    EXPECT_EQ(undo(), (std::vector<Ticks>{{300, 50}}));
    EXPECT_EQ(undo(), (std::vector<Ticks>{{100, 50}, {300, 50}}));
    later.removeObserver(&recorder);
}

TEST(TimelineRangeChangeNotifierTest, OnlyAClipsFirstNotificationOfATransactionCounts) {
    Watched w;
    TimelineRangeChangeNotifier::MediaObserver watcher(w.clip, &w.notifier);
    w.run(VtMediaLib::MoveCmd::create(w.track, w.clip, 200));
    EXPECT_FALSE(w.take().empty());
    watcher.observerUpdate();
    w.notifier.postCommandNotify();
    EXPECT_TRUE(w.take().empty());
}

TEST(TimelineRangeChangeNotifierTest, ObserversAreToldInTheOrderTheyWereAdded) {
    Watched w;
    RangeRecorder b(&w.log, 'B');
    w.notifier.addObserver(&b);
    w.run(VtMediaLib::NullCmd::create());
    EXPECT_TRUE(w.log.empty());

    w.run(VtMediaLib::MoveCmd::create(w.track, w.clip, 200));
    using Entry = std::pair<char, Ticks>;
    EXPECT_EQ(w.log,
              (std::vector<Entry>{{'A', {300, 50}}, {'A', {100, 50}}, {'B', {300, 50}}, {'B', {100, 50}}}));
    w.log.clear();

    w.notifier.removeObserver(&b);
    w.notifier.removeObserver(&b);
    w.run(VtMediaLib::MoveCmd::create(w.track, w.clip, 200));
    EXPECT_EQ(w.log, (std::vector<Entry>{{'A', {500, 50}}, {'A', {300, 50}}}));
}

TEST(TimelineRangeChangeNotifierTest, WatchesEveryClipKind) {
    EditorProject p;
    std::vector<std::pair<VtTest::ClipKind, std::shared_ptr<VtMediaLib::Media>>> clips;
    long long start = 0;
    for (VtTest::ClipKind kind : VtTest::allClipKinds()) {
        if (kind == VtTest::ClipKind::ImageTransition || kind == VtTest::ClipKind::AudioTransition)
            continue;
        clips.emplace_back(kind, p.kinds.placeOn(VtTest::TrackFamily::Generic, kind, 0, start, 60));
        start += 200;
    }
    TimelineRangeChangeNotifier notifier(p.zu);
    std::vector<std::pair<char, Ticks>> log;
    RangeRecorder recorder(&log, 'A');
    notifier.addObserver(&recorder);
    for (auto const& [kind, clip] : clips) {
        auto const track = clip->parentTrack().lock();
        long long const at = clip->trackRange().start();
        ASSERT_TRUE(p.zu->execute(VtMediaLib::MoveCmd::create(track, clip, 30)));
        EXPECT_EQ(log, (std::vector<std::pair<char, Ticks>>{{'A', {at, 90}}})) << VtTest::kindName(kind);
        log.clear();
    }
}
