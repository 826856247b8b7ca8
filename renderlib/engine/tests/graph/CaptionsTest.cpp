#include "GraphTestSupport.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/RemoveMediaCmd.h"
#include "medialib/commands/RemoveTrackCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using VtMediaLib::ActiveMediaCaptionRangeFinder;
using VtMediaLib::CaptionData;
using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;
using VtRenderLibTest::near;
using VtRenderLibTest::Rgba;
using VtRenderLibTest::show;
using VtTest::ClipKind;
using VtTest::TrackFamily;

Rgba const kCanvas{40, 40, 40, 255};
Rgba const kBox{0, 0, 255, 255};

class CaptionsTest : public VtRenderLibTest::GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        // A blue caption box on the grey canvas.
        kinds.edit([&](VtMediaLib::CommandHandler&) {
            std::const_pointer_cast<VtMediaLib::Attribute<VtMediaLib::Color>>(
                attributes()->backgroundColorAttr())
                ->setValue(VtMediaLib::Color(0, 0, 255, 255));
        });
    }

    std::shared_ptr<VtMediaLib::CaptionAttributes const> attributes() const {
        return kinds.project->timeline()->captionAttributes();
    }

    std::shared_ptr<VtMediaLib::Caption> caption(int track, long long start, long long duration) {
        return std::dynamic_pointer_cast<VtMediaLib::Caption>(
            kinds.placeOn(TrackFamily::Generic, ClipKind::Caption, track, start, duration));
    }

    // The caption's captions as (start, text) keyframes in the clip's time.
    void setCaptions(std::shared_ptr<VtMediaLib::Caption> const& clip,
                     std::vector<std::pair<long long, std::string>> const& keys) {
        kinds.edit([&](VtMediaLib::CommandHandler&) {
            auto const captions = clip->captions();
            while (captions->numKeyFrames() > 0)
                captions->removeKeyFrame(captions->firstKeyFrameTime());
            for (auto const& [time, text] : keys)
                captions->addKeyFrame(RationalTime(time), CaptionData(text, CaptionData::Lower),
                                      RationalTime(0));
        });
    }

    static std::string ranges(ActiveMediaCaptionRangeFinder::RangeMap const& map,
                              std::vector<std::shared_ptr<VtMediaLib::Caption>> const& clips) {
        std::ostringstream out;
        for (auto const& [range, clip] : map) {
            std::size_t index = 0;
            while (index < clips.size() &&
                   std::static_pointer_cast<VtMediaLib::CaptionableMedia const>(clips[index]) != clip)
                ++index;
            out << range.start() << "+" << range.duration() << ":" << index << " ";
        }
        return out.str();
    }
};

// Position 0 puts the box's lower edge a tenth of the 480-pixel canvas above its lower edge (-192).
TEST_F(CaptionsTest, TheCaptionAtTheTimeIsDrawnNearTheCanvasBottom) {
    caption(0, 30, 30);
    build();
    render(40);
    EXPECT_TRUE(near(at(0, -190), kBox, 4)) << show(at(0, -190));
    EXPECT_TRUE(near(at(0, -194), kCanvas)) << show(at(0, -194));
    EXPECT_TRUE(near(at(0, 100), kCanvas)) << show(at(0, 100));

    for (long long outside : {29LL, 60LL}) {
        render(outside);
        EXPECT_TRUE(near(at(0, -190), kCanvas)) << outside << show(at(0, -190));
    }
}

TEST_F(CaptionsTest, NoCaptionIsDrawnWhenDisabledOrWithoutRenderData) {
    caption(0, 0, 60);
    build();
    m_graph->setShouldRenderData(false);
    render(10);
    EXPECT_TRUE(near(at(0, -190), kCanvas)) << show(at(0, -190));

    m_graph->setShouldRenderData(true);
    kinds.edit([&](VtMediaLib::CommandHandler&) {
        std::const_pointer_cast<VtMediaLib::Attribute<bool>>(attributes()->enabledAttr())->setValue(false);
    });
    render(10);
    EXPECT_TRUE(near(at(0, -190), kCanvas)) << show(at(0, -190));
}

TEST_F(CaptionsTest, ACaptionWithoutKeyframesIsNotDrawnAndHidesNothing) {
    auto const lower = caption(0, 0, 90);
    auto const upper = caption(1, 30, 30);
    setCaptions(upper, {});
    ActiveMediaCaptionRangeFinder finder(kinds.mixer(TrackFamily::Generic), {});
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "0+90:0 ");
    build();
    render(40);
    EXPECT_TRUE(near(at(0, -190), kBox, 4)) << show(at(0, -190));
}

TEST_F(CaptionsTest, UpperTracksWinAndLowerCaptionsKeepTheRest) {
    auto const lower = caption(0, 0, 90);
    auto const upper = caption(1, 30, 30);
    // Touching is not overlapping: a clip ending where an upper one starts keeps all of its range.
    auto const before = caption(2, 90, 30);
    auto const after = caption(0, 120, 30);
    ActiveMediaCaptionRangeFinder finder(kinds.mixer(TrackFamily::Generic), {});
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper, before, after}),
              "0+30:0 30+30:1 60+30:0 90+30:2 120+30:3 ");
    EXPECT_EQ(finder.activeMediaCaptionRanges({}), finder.activeMediaCaptionRanges());
}

// A lower clip keeps every gap the upper clips leave, whether the claims above it touch each other
// or run to its end; a clip wholly under a claimed stretch keeps nothing.
TEST_F(CaptionsTest, ALowerClipKeepsEveryGapTheUpperClipsLeave) {
    auto const lower = caption(0, 0, 300);
    auto const first = caption(2, 20, 30);
    auto const second = caption(2, 100, 30);
    auto const touching = caption(1, 50, 20);
    auto const toTheEnd = caption(1, 200, 100);
    auto const covered = caption(1, 105, 20);
    ActiveMediaCaptionRangeFinder finder(kinds.mixer(TrackFamily::Generic), {});
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, first, second, touching, toTheEnd, covered}),
              "0+20:0 20+30:1 50+20:3 70+30:0 100+30:2 130+70:0 200+100:4 ");
}

TEST_F(CaptionsTest, CaptionsOfAStretchLastToTheNextKeyframeClippedToTheStretch) {
    auto const lower = caption(0, 0, 90);
    caption(1, 30, 30);
    setCaptions(lower, {{0, "one"}, {20, "two"}, {70, "three"}});
    ActiveMediaCaptionRangeFinder finder(kinds.mixer(TrackFamily::Generic), {});
    auto const list = finder.allActiveMediaCaptionKeyFrames();
    std::ostringstream out;
    for (auto const& key : *list)
        out << key.keyFrame->value().text() << "@" << VtMediaLib::RationalUtil::toVtTime(key.start) << "+"
            << VtMediaLib::RationalUtil::toVtTime(key.duration) << " ";
    // The stretch 0-30 shows "one" and the start of "two", the upper clip its one caption; 60-90 the
    // rest of "two" and "three", which lasts to the clip's end. Times are the clips' own.
    EXPECT_EQ(out.str(), "one@0+20 two@20+10 Hello@0+30 two@60+10 three@70+20 ");
    EXPECT_EQ(finder.allActiveMediaCaptionKeyFrames({})->size(), list->size());
}

TEST_F(CaptionsTest, ChangesBelowTheMixerEmptyTheCacheAndNotify) {
    auto const lower = caption(0, 0, 90);
    ActiveMediaCaptionRangeFinder finder(kinds.mixer(TrackFamily::Generic), {});
    VtTest::RecordingObserver observer;
    finder.attach(&observer);
    auto const first = finder.activeMediaCaptionRanges();
    EXPECT_EQ(finder.activeMediaCaptionRanges(), first) << "kept until something changes";

    auto const upper = caption(1, 30, 30);
    EXPECT_GT(observer.updates, 0);
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "0+30:0 30+30:1 60+30:0 ");

    int const seen = observer.updates;
    setCaptions(upper, {});
    EXPECT_GT(observer.updates, seen);
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "0+90:0 ");

    // Removing a track with captioned clips leaves the finder watching nothing of it.
    kinds.edit([&](VtMediaLib::CommandHandler& h) {
        h.removeTrack(kinds.mixer(TrackFamily::Generic), kinds.track(TrackFamily::Generic, 0));
    });
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "");
    finder.detach(&observer);
}

// Moving or rewording captions changes no stretch: the finder keeps its answer and still tells its
// observers. A clip whose captions go from none to some, or that moves, is found again.
TEST_F(CaptionsTest, CaptionEditsInsideAClipKeepTheStretchesAndNotify) {
    auto const lower = caption(0, 0, 90);
    auto const upper = caption(1, 30, 30);
    setCaptions(lower, {{0, "one"}, {20, "two"}});
    ActiveMediaCaptionRangeFinder finder(kinds.mixer(TrackFamily::Generic), {});
    VtTest::RecordingObserver observer;
    finder.attach(&observer);
    auto const found = finder.activeMediaCaptionRanges();
    EXPECT_EQ(ranges(*found, {lower, upper}), "0+30:0 30+30:1 60+30:0 ");

    int seen = observer.updates;
    kinds.edit([&](VtMediaLib::CommandHandler&) {
        auto const captions = lower->captions();
        captions->moveKeyFrame(RationalTime(20), RationalTime(25));
    });
    EXPECT_GT(observer.updates, seen);
    EXPECT_EQ(finder.activeMediaCaptionRanges(), found);
    seen = observer.updates;
    setCaptions(lower, {{0, "uno"}, {40, "dos"}});
    EXPECT_GT(observer.updates, seen);
    EXPECT_EQ(finder.activeMediaCaptionRanges(), found);

    setCaptions(upper, {});
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "0+90:0 ");
    setCaptions(upper, {{0, "back"}});
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "0+30:0 30+30:1 60+30:0 ");
    kinds.edit(
        [&](VtMediaLib::CommandHandler& h) { h.move(kinds.track(TrackFamily::Generic, 1), upper, 10); });
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "0+40:0 40+30:1 70+20:0 ");
    finder.detach(&observer);
}

// A captioned clip taken off its track claims nothing though something still holds it, and one put
// back claims again; a track that comes back with its clips, and a clip told of twice, count as once.
TEST_F(CaptionsTest, OnlyTheClipsTheTracksHoldNowClaimTheirStretches) {
    auto const lower = caption(0, 0, 90);
    auto const upper = caption(1, 30, 30);
    ActiveMediaCaptionRangeFinder finder(kinds.mixer(TrackFamily::Generic), {});
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "0+30:0 30+30:1 60+30:0 ");

    auto const track = kinds.track(TrackFamily::Generic, 1);
    ASSERT_TRUE(kinds.execute(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(track, upper)));
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "0+90:0 ");
    kinds.undo();
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "0+30:0 30+30:1 60+30:0 ");

    ASSERT_TRUE(kinds.execute(std::make_shared<VtMediaLib::RemoveTrackCmd<VtMediaLib::Track>>(track)));
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "0+90:0 ");
    kinds.undo();
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "0+30:0 30+30:1 60+30:0 ");
    // The clip comes back with its track and is told of again: one removal still takes it away.
    finder.onMixerAddMedia(kinds.mixer(TrackFamily::Generic), track, upper);
    ASSERT_TRUE(kinds.execute(VtMediaLib::RemoveMediaCmd<VtMediaLib::Media>::create(track, upper)));
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "0+90:0 ");
}

// A clip without captions when the finder and the graph are made claims nothing wherever it goes;
// once it has captions its moves and trims move its stretch, on the canvas as in the finder, and
// undoing them brings the stretch back. A clip that loses its captions, moves and gets them again
// claims its new place.
TEST_F(CaptionsTest, AClipThatGetsCaptionsLaterIsFollowedWhereverItIsMoved) {
    auto const lower = caption(0, 0, 60);
    auto const upper = caption(1, 20, 30);
    setCaptions(lower, {});
    setCaptions(upper, {});
    ActiveMediaCaptionRangeFinder finder(kinds.mixer(TrackFamily::Generic), {});
    build();
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "");
    auto const track = kinds.track(TrackFamily::Generic, 1);
    auto const boxAt = [&](long long time) {
        render(time);
        return near(at(0, -190), kBox, 4);
    };

    setCaptions(upper, {{0, "later"}});
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "20+30:1 ");
    EXPECT_TRUE(boxAt(30));
    ASSERT_TRUE(kinds.execute(VtMediaLib::MoveCmd::create(track, upper, 80)));
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "100+30:1 ");
    EXPECT_FALSE(boxAt(30));
    EXPECT_TRUE(boxAt(110));
    ASSERT_TRUE(kinds.execute(VtMediaLib::TrimEndCmd::create(track, upper, 10)));
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "100+20:1 ");
    EXPECT_FALSE(boxAt(125));
    kinds.undo();
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "100+30:1 ");
    EXPECT_TRUE(boxAt(125));
    kinds.undo();
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "20+30:1 ");
    EXPECT_TRUE(boxAt(30));
    EXPECT_FALSE(boxAt(110));

    // Without captions it is not followed, like the lower clip that never had any: their moves
    // leave the answer as it was. With captions again it claims where it is now.
    setCaptions(upper, {});
    auto const kept = finder.activeMediaCaptionRanges();
    EXPECT_EQ(ranges(*kept, {lower, upper}), "");
    ASSERT_TRUE(kinds.execute(VtMediaLib::MoveCmd::create(track, upper, 40)));
    ASSERT_TRUE(kinds.execute(VtMediaLib::MoveCmd::create(kinds.track(TrackFamily::Generic, 0), lower, 5)));
    EXPECT_EQ(finder.activeMediaCaptionRanges(), kept);
    EXPECT_FALSE(boxAt(70));
    setCaptions(upper, {{0, "again"}});
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "60+30:1 ");
    EXPECT_TRUE(boxAt(70));
    ASSERT_TRUE(kinds.execute(VtMediaLib::MoveCmd::create(track, upper, -50)));
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "10+30:1 ");
    EXPECT_TRUE(boxAt(15));
    EXPECT_FALSE(boxAt(70));
    kinds.undo();
    EXPECT_EQ(ranges(*finder.activeMediaCaptionRanges(), {lower, upper}), "60+30:1 ");
    EXPECT_TRUE(boxAt(70));
}

} // namespace
