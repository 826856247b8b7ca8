// The zoom-and-pan command on a real screen recording's clip in a real project: the source crops
// cleared and animated from the engine's rectangles, undone to every keyframe there was before and
// redone without the engine. The engine here is a stand-in whose answer the tests fix; the last
// test runs the real one.
#include "autoframecmds/AutoframeCmd.h"

#include "RecordingProject.h"
#include "autoframe/AutoframeException.h"
#include "autoframe/AutoframeWorker.h"
#include "autoframe/Params.h"
#include "autoframecmds/ResetParameterCmd.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/FunctionCommand.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

using namespace AutoframeNS;
using namespace VtMediaLib;
using AutoframeTest::RecordingProject;

namespace {

// Answers the rectangles it was given, or throws what it was given, and counts its calls.
class FixedEngine : public Autoframe {
public:
    explicit FixedEngine(std::vector<AF_TIME_RECT> rects) : rects(std::move(rects)) {}
    AF_TIME_RECT_LIST rectsForClip(Params const* params, ProgressReporter*) override {
        ++calls;
        seenFade = params->fadeDuration();
        if (error)
            throw *error;
        return std::make_unique<std::vector<AF_TIME_RECT>>(rects);
    }
    AF_TIME_RECT_LIST rectsAtTime(Params const*, std::int64_t) override {
        ADD_FAILURE() << "the command asks for a whole clip";
        return nullptr;
    }
    std::vector<AF_TIME_RECT> rects;
    std::unique_ptr<AutoframeException> error;
    int calls = 0;
    std::int64_t seenFade = -1;
};

// Each crop entry's keyframes: time -> value.
using KeyFrames = std::map<long long, double>;

std::vector<KeyFrames> cropKeyFrames(VisualMedia const& clip) {
    std::vector<KeyFrames> all;
    for (int i = 0; i < 4; ++i) {
        auto const crop = clip.sourceCropParam()->at(i);
        KeyFrames frames;
        auto const times = crop->keyframeTimes();
        for (RationalTime const& t : *times)
            frames[static_cast<long long>(t.asDouble())] = crop->valueAtTime(t);
        all.push_back(frames);
    }
    return all;
}

// Crop keyframes a user made before: left crop at 30 and 60, bottom crop at 12.
void userCrops(RecordingProject& p) {
    auto const crops = std::const_pointer_cast<VectorParam>(p.clip()->sourceCropParam());
    p.project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler&) {
        crops->at(0)->addKeyFrame(RationalTime(30), 5.0, RationalTime(0));
        crops->at(0)->addKeyFrame(RationalTime(60), 7.0, RationalTime(0));
        crops->at(3)->addKeyFrame(RationalTime(12), 3.0, RationalTime(0));
    }));
}

AF_TIME_RECT at(std::int64_t time, int left, int right, int top, int bottom) {
    return {time, Rectangle{left, right, top, bottom}};
}

// Two rectangles at 90 and 150, fade 15: each crop holds 0 until 75, arrives at the first view at 90,
// holds it until 135 and arrives at the second at 150.
TEST(AutoframeCmd, EachRectangleIsReachedAtItsTimeAfterOneFade) {
    RecordingProject p;
    auto const engine = std::make_shared<FixedEngine>(
        std::vector<AF_TIME_RECT>{at(90, 4, 60, 2, 44), at(150, 10, 42, 8, 32)});
    p.project->execute(AutoframeCmd::create(p.clip(), engine, 15));
    EXPECT_EQ(engine->calls, 1);
    EXPECT_EQ(engine->seenFade, 15);
    std::vector<KeyFrames> const expected = {
        {{0, 0}, {75, 0}, {90, 4}, {135, 4}, {150, 10}},  // left
        {{0, 0}, {75, 0}, {90, 2}, {135, 2}, {150, 8}},   // top
        {{0, 0}, {75, 0}, {90, 4}, {135, 4}, {150, 22}},  // right: 64 - right
        {{0, 0}, {75, 0}, {90, 4}, {135, 4}, {150, 16}}}; // bottom: 48 - bottom
    EXPECT_EQ(cropKeyFrames(*p.clip()), expected);
}

TEST(AutoframeCmd, UndoBringsBackEveryEarlierKeyFrameAndRedoDoesNotAskTheEngine) {
    RecordingProject p;
    userCrops(p);
    auto const before = cropKeyFrames(*p.clip());
    auto const engine = std::make_shared<FixedEngine>(std::vector<AF_TIME_RECT>{at(90, 4, 60, 2, 44)});
    auto const command = AutoframeCmd::create(p.clip(), engine, 15);
    p.project->execute(command);
    auto const after = cropKeyFrames(*p.clip());
    EXPECT_EQ(after[0], (KeyFrames{{0, 0}, {75, 0}, {90, 4}}));
    EXPECT_EQ(after[3], (KeyFrames{{0, 0}, {75, 0}, {90, 4}}));

    p.project->undo();
    EXPECT_EQ(cropKeyFrames(*p.clip()), before);
    p.project->redo();
    EXPECT_EQ(cropKeyFrames(*p.clip()), after);
    EXPECT_EQ(engine->calls, 1);
    p.project->undo();
    EXPECT_EQ(cropKeyFrames(*p.clip()), before);
}

// The second rectangle's move starts where the first one arrives: that keyframe is changed (to the
// value held before it), not doubled.
TEST(AutoframeCmd, AMoveStartingOnAKeyFrameChangesIt) {
    RecordingProject p;
    auto const engine = std::make_shared<FixedEngine>(
        std::vector<AF_TIME_RECT>{at(90, 4, 60, 2, 44), at(105, 10, 42, 8, 32)});
    p.project->execute(AutoframeCmd::create(p.clip(), engine, 15));
    EXPECT_EQ(cropKeyFrames(*p.clip())[0], (KeyFrames{{0, 0}, {75, 0}, {90, 0}, {105, 10}}));
}

// A clip that starts 30 ticks into its recording, or plays it at twice the speed: the keyframes lie
// at the recording's times, the ones the engine answered in.
TEST(AutoframeCmd, KeyFramesLieAtTheRecordingsTimesOnATrimmedOrFasterClip) {
    for (SafeRational const& speed : {SafeRational(1), SafeRational(2)}) {
        RecordingProject p;
        auto const clip = p.detachedClip(100, speed, 30);
        auto const engine = std::make_shared<FixedEngine>(
            std::vector<AF_TIME_RECT>{at(90, 4, 60, 2, 44), at(105, 10, 42, 8, 32)});
        p.project->execute(AutoframeCmd::create(clip, engine, 15));
        EXPECT_EQ(cropKeyFrames(*clip)[0], (KeyFrames{{0, 0}, {75, 0}, {90, 0}, {105, 10}}));
        p.project->undo();
        EXPECT_EQ(cropKeyFrames(*clip)[0], (KeyFrames{{0, 0}}));
    }
}

// The two-argument form moves in one tick.
TEST(AutoframeCmd, WithoutAFadeEachChangeIsHeldUntilOneTickBefore) {
    RecordingProject p;
    auto const engine = std::make_shared<FixedEngine>(std::vector<AF_TIME_RECT>{at(90, 4, 60, 2, 44)});
    p.project->execute(AutoframeCmd::create(p.clip(), engine));
    EXPECT_EQ(engine->seenFade, 1);
    EXPECT_EQ(cropKeyFrames(*p.clip())[2], (KeyFrames{{0, 0}, {89, 0}, {90, 4}}));
}

// A rectangle closer to the clip's start than one fade: the move starts before the clip, from the
// cleared value.
TEST(AutoframeCmd, AMoveMayStartBeforeTheClip) {
    RecordingProject p;
    auto const engine = std::make_shared<FixedEngine>(std::vector<AF_TIME_RECT>{at(10, 4, 60, 2, 44)});
    p.project->execute(AutoframeCmd::create(p.clip(), engine, 15));
    EXPECT_EQ(cropKeyFrames(*p.clip())[1], (KeyFrames{{-5, 0}, {0, 0}, {10, 2}}));
}

TEST(AutoframeCmd, NoRectanglesLeaveTheCropsClearedToZero) {
    RecordingProject p;
    userCrops(p);
    p.project->execute(
        AutoframeCmd::create(p.clip(), std::make_shared<FixedEngine>(std::vector<AF_TIME_RECT>{})));
    EXPECT_EQ(cropKeyFrames(*p.clip()), std::vector<KeyFrames>(4, KeyFrames{{0, 0}}));
}

TEST(AutoframeCmd, AClipWithoutScreenMetaDataIsRefusedUnchanged) {
    RecordingProject p;
    auto const still = p.stillClip();
    auto const before = cropKeyFrames(*still);
    auto const engine = std::make_shared<FixedEngine>(std::vector<AF_TIME_RECT>{at(90, 4, 60, 2, 44)});
    try {
        p.project->execute(AutoframeCmd::create(still, engine, 15));
        ADD_FAILURE() << "nothing thrown";
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ(e.what(), "attempting to apply autoframe to a media without screen meta data");
    }
    EXPECT_EQ(engine->calls, 0);
    EXPECT_EQ(cropKeyFrames(*still), before);
}

// An engine error after the crops were cleared: the clearing is undone and the error passed on.
TEST(AutoframeCmd, AnEngineErrorLeavesTheCropsAsTheyWere) {
    RecordingProject p;
    userCrops(p);
    auto const before = cropKeyFrames(*p.clip());
    auto const engine = std::make_shared<FixedEngine>(std::vector<AF_TIME_RECT>{});
    engine->error = std::make_unique<AutoframeException>("too short", AFERR_CLIP_TOO_SHORT);
    try {
        p.project->execute(AutoframeCmd::create(p.clip(), engine, 15));
        ADD_FAILURE() << "nothing thrown";
    } catch (AutoframeException const& e) {
        EXPECT_EQ(e.errorCode(), AFERR_CLIP_TOO_SHORT);
    }
    EXPECT_EQ(cropKeyFrames(*p.clip()), before);
}

std::string xmlOf(Command const& command) {
    std::ostringstream out;
    command.toXML(out);
    return out.str();
}

TEST(AutoframeCmd, ItsElementIsEmptyAndACopySharesItsSteps) {
    RecordingProject p;
    auto const engine = std::make_shared<FixedEngine>(std::vector<AF_TIME_RECT>{at(90, 4, 60, 2, 44)});
    auto const command = AutoframeCmd::create(p.clip(), engine, 15);
    EXPECT_EQ(command->description(), "AutoframeCmd");
    p.project->execute(command);
    std::string const xml = xmlOf(*command);
    EXPECT_EQ(xml.rfind("<AutoframeCmd id=\"1\"", 0), 0u) << xml;
    EXPECT_EQ(xml.find("</AutoframeCmd>"), std::string::npos) << xml;
    // Four clearings and two keyframes for each of the four crops.
    EXPECT_EQ(command->numUndoCommands(), 12u);

    std::unique_ptr<AutoframeCmd> const copy(command->clone());
    EXPECT_EQ(copy->numUndoCommands(), command->numUndoCommands());
    // With no engine a copy cannot compute anything.
    RecordingProject other;
    userCrops(other);
    auto const before = cropKeyFrames(*other.clip());
    std::shared_ptr<AutoframeCmd> const fresh(AutoframeCmd::create(other.clip(), engine, 15)->clone());
    EXPECT_THROW(other.project->execute(fresh), VtMediaLibException);
    EXPECT_EQ(cropKeyFrames(*other.clip()), before);
    EXPECT_EQ(engine->calls, 1);
}

TEST(ResetParameterCmd, ClearsToOneKeyFrameAtZeroAndIsUndoneAsOneStep) {
    RecordingProject p;
    userCrops(p);
    auto const before = cropKeyFrames(*p.clip());
    auto const command = std::make_shared<ResetParameterCmd<InterpolatingParam<double>>>(
        p.clip(), p.clip()->sourceCropParam()->at(0), 2.5);
    EXPECT_EQ(command->description(), "");
    EXPECT_EQ(xmlOf(*command).rfind("<ResetParameterCmd id=\"1\"", 0), 0u) << xmlOf(*command);
    p.project->execute(command);
    EXPECT_EQ(cropKeyFrames(*p.clip())[0], (KeyFrames{{0, 2.5}}));
    // The clip's own keyframe at 0 and the user's two go, one comes.
    EXPECT_EQ(command->numUndoCommands(), 4u);
    p.project->undo();
    EXPECT_EQ(cropKeyFrames(*p.clip()), before);
}

// On a clip played at twice the speed a keyframe at parameter time 5 lies at clip time 2.5: it is
// removed at that very time, not at a whole tick where there is none.
TEST(ResetParameterCmd, ClearsKeyFramesBetweenTheClipsTicks) {
    RecordingProject p;
    auto const clip = p.detachedClip(100, SafeRational(2), 0);
    auto const crop = clip->sourceCropParam()->at(1);
    p.project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler&) {
        std::const_pointer_cast<InterpolatingParam<double>>(crop)->addKeyFrame(RationalTime(5), 9.0,
                                                                               RationalTime(0));
    }));
    ASSERT_EQ(clip->fromParameterTime(crop, RationalTime(5)), SafeRational(5, 2));
    auto const before = cropKeyFrames(*clip);
    p.project->execute(std::make_shared<ResetParameterCmd<InterpolatingParam<double>>>(clip, crop, 0.0));
    EXPECT_EQ(cropKeyFrames(*clip)[1], (KeyFrames{{0, 0}}));
    p.project->undo();
    EXPECT_EQ(cropKeyFrames(*clip), before);
}

// The real engine on the recording shown at half its size: every click is inside the part the
// crops leave, when it happens.
TEST(AutoframeCmd, TheRealEngineKeepsEachClickInView) {
    RecordingProject p;
    auto const scale = std::const_pointer_cast<VectorParam>(p.clip()->scale());
    p.project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler&) {
        for (int i = 0; i < 2; ++i) {
            auto const factor = scale->at(i);
            if (factor->hasKeyFrameAtTime(RationalTime(0)))
                factor->changeKeyFrame(RationalTime(0), 0.5);
            else
                factor->addKeyFrame(RationalTime(0), 0.5, RationalTime(0));
        }
    }));
    struct Click {
        long long time;
        int x, y;
    };
    std::vector<Click> const clicks = {{30, 5, 5}, {110, 60, 44}, {190, 30, 10}};
    VtTest::MemoryScreenMetaDataLoader::Records<Point> locations;
    VtTest::MemoryScreenMetaDataLoader::Records<int> actions;
    for (Click const& c : clicks) {
        locations.push_back({c.time - 1, Point(c.x, c.y, 0)});
        actions.push_back({c.time, 1});
        actions.push_back({c.time + 2, 2});
    }
    p.loader.serve<Point>(p.side("cursorlocation.dat"), locations);
    p.loader.serve<int>(p.side("cursoraction.dat"), actions);

    p.project->execute(AutoframeCmd::create(p.clip(), std::make_shared<AutoframeWorker>(), 15));
    for (Click const& c : clicks) {
        auto const crop = p.clip()->sourceCropParam();
        RationalTime const t(c.time);
        double const left = crop->at(0)->valueAtTime(t);
        double const top = crop->at(1)->valueAtTime(t);
        double const right = RecordingProject::kWidth - crop->at(2)->valueAtTime(t);
        double const bottom = RecordingProject::kHeight - crop->at(3)->valueAtTime(t);
        EXPECT_TRUE(left <= c.x && c.x < right && top <= c.y && c.y < bottom)
            << "click at " << c.time << " outside " << left << ".." << right << " x " << top << ".."
            << bottom;
        // Zoomed in: no more than the whole picture, at least half of it.
        EXPECT_LT(right - left, RecordingProject::kWidth);
        EXPECT_GE(right - left, RecordingProject::kWidth / 2);
    }
}

} // namespace
