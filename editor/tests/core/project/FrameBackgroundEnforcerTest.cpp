// The timeline's background follows the frame effect on real clips of a real project: every change
// goes through the project's commands, undo and redo included, and the enforcer adds no undo step.
#include "editor/core/project/FrameBackgroundEnforcer.h"

#include "editor/core/project/SetAttributeValueUpdateCmd.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/commands/RemoveTrackCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtMediaLib::Color;

namespace {

// The editor's clips lie on the tracks of its own mixer, as in every project window.
std::shared_ptr<VtMediaLib::Media> movieOn(EditorProject& project, int track) {
    return project.placeOnUnified(VtTest::ClipKind::Video, track, 0, 60);
}

// gtest builds a new fixture for each test, so no test sees the background or the undo history
// another one left behind.
class FrameBackgroundEnforcerTest : public ::testing::Test {
protected:
    // The mixer gets two tracks before any test body runs, because movieOn places clips on tracks
    // 0 and 1.
    FrameBackgroundEnforcerTest() { p.addUnifiedMixer(2); }

    Color background() const { return p.zu->timeline()->backgroundColor()->value(); }

    void setBackground(Color const& color) {
        p.zu->execute(
            VtMediaLib::SetAttributeValueCmd<Color>::create(p.zu->timeline()->backgroundColor(), color));
    }

    // Returns the added effect because unframe needs that same effect object to take it off again.
    std::shared_ptr<VtMediaLib::Effect const> frame(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        return p.addEffect(clip, VtMediaLib::EffectDef::frameEffectName);
    }

    void unframe(std::shared_ptr<VtMediaLib::Media const> const& clip,
                 std::shared_ptr<VtMediaLib::Effect const> const& effect) {
        // RemoveEffectCmd works on an Effectable, while the tests hold their clips as Media, hence
        // the cast across.
        auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip);
        p.zu->execute(VtMediaLib::RemoveEffectCmd::create(effectable, effect));
    }

    // The enforcer works for as long as the returned pointer lives, so a test has to keep it in a
    // variable. Being local to the test body, it is destroyed before the project in the fixture.
    std::unique_ptr<FrameBackgroundEnforcer> enforce() {
        return std::make_unique<FrameBackgroundEnforcer>(p.zu, p.zu->timeline(), Color::black());
    }

    EditorProject p;
};

} // namespace

TEST_F(FrameBackgroundEnforcerTest, TheFirstFramedClipTurnsBlackWhiteTheSecondChangesNothing) {
    auto const first = movieOn(p, 0);
    auto const second = movieOn(p, 1);
    auto const enforcer = enforce();
    ASSERT_EQ(background(), Color::black());

    // Counted after both clips are placed and the enforcer exists, so the one entry added below
    // can only be the frame effect itself.
    int const entries = p.undoEntries();
    frame(first);
    EXPECT_EQ(background(), Color::white());
    EXPECT_EQ(p.undoEntries(), entries + 1) << "the switch is no undo step of its own";

    // The counter starts after the switch to white. A second write of white would leave the same
    // colour behind, so the colour check alone could not rule it out.
    VtEditorTest::NotificationCount told(*p.zu->timeline()->backgroundColor());
    frame(second);
    EXPECT_EQ(background(), Color::white());
    EXPECT_EQ(told.count, 0) << "a second framed clip sets nothing";
}

TEST_F(FrameBackgroundEnforcerTest, OnlyTheLastFramedClipLosingItsFrameTurnsItBlack) {
    auto const first = movieOn(p, 0);
    auto const second = movieOn(p, 1);
    auto const enforcer = enforce();
    auto const firstFrame = frame(first);
    auto const secondFrame = frame(second);

    // The second clip still has its frame, and one framed clip is enough to hold the background
    // white.
    unframe(first, firstFrame);
    EXPECT_EQ(background(), Color::white());
    unframe(second, secondFrame);
    EXPECT_EQ(background(), Color::black());

    // Undo and redo carry the background with them.
    p.zu->undo();
    // One undo gives the second clip its frame back and the white with it; no separate undo is
    // needed for the colour. The first clip stays unframed throughout.
    EXPECT_EQ(background(), Color::white());
    p.zu->redo();
    EXPECT_EQ(background(), Color::black());
}

TEST_F(FrameBackgroundEnforcerTest, TheFramedClipLeavingTheTimelineTurnsItBlack) {
    struct Case {
        char const* name;
        bool wholeTrack;
    };
    // Each case builds its own project q, because the first leaves its timeline changed; the
    // fixture's p is not used here.
    for (Case const c : {Case{"the clip deleted", false}, Case{"its whole track removed", true}}) {
        EditorProject q;
        q.addUnifiedMixer(2);
        auto const clip = movieOn(q, 0);
        // An unframed clip stays on the other track, so the background turns black although the
        // timeline is not empty.
        movieOn(q, 1);
        // Declared after q, so it is destroyed before the project it was given.
        FrameBackgroundEnforcer const enforcer(q.zu, q.zu->timeline(), Color::black());
        q.addEffect(clip, VtMediaLib::EffectDef::frameEffectName);
        // Without this check the black expected below would also hold if the frame had never
        // turned anything white.
        ASSERT_EQ(q.zu->timeline()->backgroundColor()->value(), Color::white()) << c.name;

        if (c.wholeTrack) {
            // The clip refers to its track weakly, so the track is looked up while the clip still
            // lies on it and is held by a shared pointer through the removal.
            auto const track = clip->parentTrack().lock();
            q.zu->execute(std::make_shared<VtMediaLib::RemoveTrackCmd<VtMediaLib::Track>>(track));
        } else {
            q.removeFromItsTrack(clip);
        }
        // The effect was not removed from the clip here; the clip leaving the timeline is enough.
        EXPECT_EQ(q.zu->timeline()->backgroundColor()->value(), Color::black()) << c.name;

        // Undo brings the clip back, and its frame the white background.
        q.zu->undo();
        EXPECT_EQ(q.zu->timeline()->backgroundColor()->value(), Color::white()) << c.name;
    }
}

TEST_F(FrameBackgroundEnforcerTest, AColourTheUserChoseIsNeverTouched) {
    auto const clip = movieOn(p, 0);
    auto const enforcer = enforce();
    // Red is neither the black handed to the enforcer nor the white it switches to, so neither
    // direction of the switch may apply to it.
    Color const red(255, 0, 0, 255);
    setBackground(red);

    auto const effect = frame(clip);
    EXPECT_EQ(background(), red);
    unframe(clip, effect);
    EXPECT_EQ(background(), red);
    // The second round ends differently: the clip leaves while still framed, the other way of
    // losing the last frame.
    frame(clip);
    p.removeFromItsTrack(clip);
    EXPECT_EQ(background(), red);
}

TEST_F(FrameBackgroundEnforcerTest, AWhiteBackgroundChosenByTheUserTurnsBlackWithTheLastFrame) {
    auto const clip = movieOn(p, 0);
    auto const enforcer = enforce();
    // Framing then finds white already set. Who chose it makes no difference afterwards: losing
    // the last frame turns it black, as if the enforcer had set it.
    setBackground(Color::white());
    auto const effect = frame(clip);
    EXPECT_EQ(background(), Color::white());
    unframe(clip, effect);
    EXPECT_EQ(background(), Color::black());
}

TEST_F(FrameBackgroundEnforcerTest, AProjectOpenedWithAFramedClipTurnsWhiteAtOnce) {
    auto const clip = movieOn(p, 0);
    frame(clip);
    ASSERT_EQ(background(), Color::black()) << "nobody watches yet";
    // Taken after the frame was added, so creating the enforcer must itself add no entry, even
    // though it changes the colour at once.
    int const entries = p.undoEntries();

    auto const enforcer = enforce();
    EXPECT_EQ(background(), Color::white());
    EXPECT_EQ(p.undoEntries(), entries);
    // color() still gives the black passed in at creation, not the white now shown on the
    // timeline.
    EXPECT_EQ(enforcer->color(), Color::black());
}

TEST_F(FrameBackgroundEnforcerTest, NothingIsWatchedOnceTheEnforcerIsGone) {
    auto const clip = movieOn(p, 0);
    // The returned pointer is not kept, so the enforcer is destroyed at the end of this statement,
    // before the frame is added.
    enforce();
    frame(clip);
    EXPECT_EQ(background(), Color::black());
}

TEST(SetAttributeValueUpdateCmdTest, SetsTheAttributeAndRefusesUndo) {
    EditorProject p;
    auto const attribute = p.zu->timeline()->backgroundColor();
    auto const command = SetAttributeValueUpdateCmd<Color>::create(attribute, Color(1, 2, 3, 255));
    {
        // The inner block sets when the update runs: update() merely queues the command, and the
        // scope's end at the closing brace applies it. The colour is therefore still black inside
        // the block and (1,2,3,255) right after it.
        VtMediaLib::Project::FakeExecute const scope(p.zu.get());
        p.zu->update(command);
        EXPECT_EQ(attribute->value(), Color::black()) << "an update waits for its scope to close";
    }
    EXPECT_EQ(attribute->value(), Color(1, 2, 3, 255));
    EXPECT_EQ(command->description(), "");
    // Undoing throws instead of quietly doing nothing, so such a command cannot pass unnoticed as
    // an undo step.
    EXPECT_THROW(command->unexecute(nullptr), std::runtime_error);

    std::ostringstream out;
    VtMediaLib::XMLOptions options(out);
    command->xmlName(options);
    // The command writes its name and its attributes in separate calls and puts no space between
    // them, so the test adds one.
    out << ' ';
    command->xmlAttributes(options);
    std::ostringstream pointer;
    // The attribute is written as its address, which differs from run to run, so the expected text
    // is built from the same object at run time.
    pointer << static_cast<void const*>(attribute.get());
    EXPECT_EQ(out.str(),
              "SetAttributeValueUpdateCmd attribute=\"" + pointer.str() + "\" value=\"(1,2,3,255)\"");
}
