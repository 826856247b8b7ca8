// The editor's effect-insertion and splitting ripple move commands on a real project, checked in the
// written document after the edit, after undo and after redo.
#include "editor/core/commands/InsertEffectByNameCmd.h"
#include "editor/core/commands/UnifiedSplittingRippleMoveCmd.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Media.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using namespace VtMediaLib;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

// The effect gets the project only as a weak pointer, so holding an effect does not keep the
// project alive.
std::shared_ptr<GenericEffect> effectNamed(VtTest::RealKindsProject const& kinds, std::string const& name) {
    return std::make_shared<GenericEffect>(name, std::weak_ptr<ThreadSafe const>(kinds.project));
}

std::vector<std::string> effectNames(Effectable const& effects) {
    std::vector<std::string> names;
    for (int i = 0; i < effects.numEffects(); ++i)
        names.push_back(effects.effectAtIndex(i)->name());
    return names;
}

TEST(InsertEffectByNameCmd, GoesAfterTheLastEffectOfItsKind) {
    VtTest::RealKindsProject kinds;
    auto const clip = std::dynamic_pointer_cast<Effectable>(kinds.place(ClipKind::Video, 0, 0, 60));
    for (std::string const& name : {EffectDef::glowEffectName, EffectDef::sepiaEffectName,
                                    EffectDef::glowEffectName, EffectDef::reflectionEffectName})
        kinds.execute(AddEffectCmd::create(clip, effectNamed(kinds, name)));
    std::string const before = kinds.document();

    // The clip now holds glow, sepia, glow, reflection at indexes 0 to 3. The last glow is at 2,
    // so the new one belongs at 3 and pushes reflection to 4; going by the first glow would give
    // index 1.
    auto const glow = effectNamed(kinds, EffectDef::glowEffectName);
    ASSERT_TRUE(kinds.execute(InsertEffectByNameCmd::create(clip, glow)));
    // Pointers are compared because two glows end up side by side at 2 and 3, and the list of
    // names below cannot tell which of them is the new one.
    EXPECT_EQ(glow, clip->effectAtIndex(3));
    std::vector<std::string> const after = {EffectDef::glowEffectName, EffectDef::sepiaEffectName,
                                            EffectDef::glowEffectName, EffectDef::glowEffectName,
                                            EffectDef::reflectionEffectName};
    EXPECT_EQ(after, effectNames(*clip));
    std::string const edited = kinds.document();
    kinds.undo();
    EXPECT_EQ(before, kinds.document());
    kinds.redo();
    EXPECT_EQ(edited, kinds.document());

    // An owner without the kind takes it at the end.
    auto const comic = effectNamed(kinds, EffectDef::comicEffectName);
    // The redo has put the second glow back, so five effects fill indexes 0 to 4 and the end is
    // index 5.
    ASSERT_TRUE(kinds.execute(InsertEffectByNameCmd::create(clip, comic)));
    EXPECT_EQ(comic, clip->effectAtIndex(5));
    // This second command is only created, never executed, so the comic effect is not inserted
    // twice.
    EXPECT_EQ("InsertEffectByNameCmd", InsertEffectByNameCmd::create(clip, comic)->description());
}

TEST(UnifiedSplittingRippleMoveCmd, ClosesARangeOnTheTracksGivenOnce) {
    VtTest::RealKindsProject kinds;
    kinds.place(ClipKind::Video, 0, 0, 60);
    kinds.place(ClipKind::Video, 0, 100, 60);
    // This clip covers the same time as the one that moves, so a ripple reaching a track that was
    // not added would show in the layout.
    kinds.place(ClipKind::Video, 1, 100, 60);
    std::string const before = kinds.document();
    ASSERT_EQ("[0..60 100..160 ][100..160 ][]", kinds.layout(TrackFamily::Visual));

    // The empty range [60, 100) of the first track is closed: everything from its end on moves back
    // by its length; the second track keeps its clip.
    auto const move = UnifiedSplittingRippleMoveCmd::create(kinds.project->timeline(), 100, -40);
    // Adding one track twice must still move its clips once: 100 - 40 = 60, right behind the first
    // clip. A second move would take the clip to 20, inside 0..60.
    move->addTrack(kinds.track(TrackFamily::Visual, 0));
    move->addTrack(kinds.track(TrackFamily::Visual, 0));
    ASSERT_TRUE(kinds.execute(move));
    EXPECT_EQ("[0..60 60..120 ][100..160 ][]", kinds.layout(TrackFamily::Visual));
    std::string const edited = kinds.document();
    kinds.undo();
    EXPECT_EQ(before, kinds.document());
    kinds.redo();
    EXPECT_EQ(edited, kinds.document());
}

TEST(UnifiedSplittingRippleMoveCmd, WithoutTracksFailsAndRecordsNothing) {
    VtTest::RealKindsProject kinds;
    kinds.place(ClipKind::Video, 0, 0, 60);
    std::string const before = kinds.document();
    // Creating the command without tracks is accepted; the exception comes from executing it, so
    // only that call stands inside the check.
    auto const move = UnifiedSplittingRippleMoveCmd::create(kinds.project->timeline(), 30, -10);
    EXPECT_THROW(kinds.execute(move), VtMediaLibException);
    EXPECT_EQ(before, kinds.document());
}

} // namespace
