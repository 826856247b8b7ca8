// The inspector's refreshes keep the clips' parameters from tick to tick; these tests change the model
// behind the shown panels (commands from outside the inspector, undo and redo, effects and clips taken
// away) and check that the next tick shows the model as it now is and that edits reach it.
#include "InspectorFixture.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"

#include <QLineEdit>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::Inspector;

namespace {

std::string const refreshGlow = VtMediaLib::EffectDef::glowEffectName;

// The clip's effects of that name, as the model holds them now.
std::vector<std::shared_ptr<VtMediaLib::Effect const>>
refreshEffectsNamed(std::shared_ptr<VtMediaLib::Media const> const& clip, std::string const& name) {
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> found;
    auto const* effectable = dynamic_cast<VtMediaLib::Effectable const*>(clip.get());
    for (auto const& effect : effectable->allEffects()) {
        if (effect->name() == name)
            found.push_back(effect);
    }
    return found;
}

bool refreshPanelShown(Inspector const& inspector, QWidget* panel) {
    auto const shown = inspector.inspector()->panelsOnCanvas();
    return panel && std::find(shown.begin(), shown.end(), panel) != shown.end();
}

// The field of the glow panel.
BoundField* refreshGlowField(Inspector const& inspector, QString const& key) {
    auto* panel = inspector.inspector()->effectPanel(refreshGlow);
    return panel ? panel->findChild<BoundField*>(key) : nullptr;
}

// At each playhead time, the next tick shows in position X the clip's "translation0" there, to the
// field's one decimal.
void expectPositionXFollowsTheModel(Inspector& inspector,
                                    std::shared_ptr<VtMediaLib::Media const> const& clip,
                                    QLineEdit const* field, std::vector<long long> const& times) {
    for (long long const time : times) {
        inspector.playhead->setPlayheadTime(time);
        inspector.tick();
        double const held = inspector.valueOf(clip, "translation0", time);
        EXPECT_NEAR(field->text().toDouble(), std::round(held * 10) / 10, 1e-9) << "at " << time;
    }
}

} // namespace

// Position X of one clip, shown and ticked; a command from outside the inspector changes the value, and
// its undo and redo: each shows at the next tick, with the reset button following.
TEST(InspectorRefreshTest, OutsideEditsShowAtTheNextTick) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.playhead->setPlayheadTime(40);
    inspector.select(movie);
    auto* field = inspector.control("positionXProperty");
    auto* reset = inspector.control<QToolButton>("positionXPropertyReset");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(reset, nullptr);
    for (int i = 0; i < 3; ++i) {
        inspector.playhead->setPlayheadTime(40 + i);
        inspector.tick();
    }
    EXPECT_EQ(field->text(), "0");
    EXPECT_TRUE(reset->isHidden());

    inspector.setValue(movie, "translation0", 25, 40);
    ASSERT_DOUBLE_EQ(inspector.valueOf(movie, "translation0", 42), 25);
    inspector.tick();
    EXPECT_EQ(field->text(), "25");
    EXPECT_FALSE(reset->isHidden());

    inspector.p.zu->undo();
    inspector.tick();
    EXPECT_EQ(field->text(), "0");
    EXPECT_TRUE(reset->isHidden());
    inspector.p.zu->redo();
    inspector.tick();
    EXPECT_EQ(field->text(), "25");
}

// Position X kept as one value over several ticks, then animated by an action added from outside: from
// the next tick on, the field follows the playhead, reading what the model holds at each time.
TEST(InspectorRefreshTest, AValueAnimatedFromOutsideFollowsThePlayhead) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.playhead->setPlayheadTime(80);
    inspector.select(movie);
    auto* field = inspector.control("positionXProperty");
    ASSERT_NE(field, nullptr);
    for (long long const time : {10LL, 30LL, 80LL}) {
        inspector.playhead->setPlayheadTime(time);
        inspector.tick();
        EXPECT_EQ(field->text(), "0");
    }

    inspector.p.addAction(movie, 0, 50, "translation0");
    ASSERT_NE(inspector.valueOf(movie, "translation0", 10), inspector.valueOf(movie, "translation0", 80));
    expectPositionXFollowsTheModel(inspector, movie, field, {80, 10, 30, 80});
}

// Two clips with a glow of radius 35 and 60 show "Multiple Values". The second glow removed by a
// command while the panel shows: the field reads the first clip's 35; the removal undone: mixed again,
// and a typed radius reaches both glows in one step.
TEST(InspectorRefreshTest, EffectRemovedWhileItsPanelShows) {
    Inspector inspector;
    auto made = inspector.selectMoviesWithEffect(refreshGlow, 2);
    inspector.setEffectValue<double>(made.clips[1], made.effects[1], "radius", 60.0);
    inspector.tick();
    auto* field = refreshGlowField(inspector, "radiusProperty");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->placeholderText(), "Multiple Values");

    auto const effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(
        std::shared_ptr<VtMediaLib::Media const>(made.clips[1]));
    inspector.p.zu->execute(VtMediaLib::RemoveEffectCmd::create(effectable, made.effects[1]));
    ASSERT_TRUE(refreshEffectsNamed(made.clips[1], refreshGlow).empty());
    inspector.tick();
    EXPECT_TRUE(refreshPanelShown(inspector, inspector.inspector()->effectPanel(refreshGlow)));
    EXPECT_EQ(field->text(), "35");
    EXPECT_EQ(field->placeholderText(), "");

    inspector.p.zu->undo();
    inspector.tick();
    EXPECT_EQ(field->placeholderText(), "Multiple Values");
    int const steps = inspector.p.undoEntries();
    inspector.type(field, "70");
    EXPECT_EQ(field->text(), "70");
    EXPECT_EQ(inspector.p.undoEntries(), steps + 1);
    for (auto const& clip : made.clips) {
        auto const glows = refreshEffectsNamed(clip, refreshGlow);
        ASSERT_EQ(glows.size(), 1u);
        EXPECT_DOUBLE_EQ(inspector.effectValue<double>(clip, glows.front(), "radius"), 70);
    }
    inspector.p.zu->undo();
    inspector.tick();
    EXPECT_EQ(field->placeholderText(), "Multiple Values");
}

// One clip's glow added by a command, shown, then taken away by undo while the panel shows: the panel
// goes at the next tick; redone, it comes back and a typed radius reaches the glow the clip holds.
TEST(InspectorRefreshTest, EffectUndoneWhileItsPanelShows) {
    Inspector inspector;
    auto made = inspector.selectMoviesWithEffect(refreshGlow, 1);
    auto* panel = inspector.inspector()->effectPanel(refreshGlow);
    ASSERT_TRUE(refreshPanelShown(inspector, panel));
    auto* field = refreshGlowField(inspector, "radiusProperty");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "35");

    inspector.p.zu->undo();
    ASSERT_TRUE(refreshEffectsNamed(made.clips[0], refreshGlow).empty());
    inspector.tick();
    EXPECT_FALSE(refreshPanelShown(inspector, inspector.inspector()->effectPanel(refreshGlow)));
    EXPECT_TRUE(refreshPanelShown(inspector, inspector.panel("GeneralPropertiesPanel")));

    inspector.p.zu->redo();
    inspector.tick();
    ASSERT_TRUE(refreshPanelShown(inspector, inspector.inspector()->effectPanel(refreshGlow)));
    field = refreshGlowField(inspector, "radiusProperty");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "35");
    inspector.type(field, "50");
    auto const glows = refreshEffectsNamed(made.clips[0], refreshGlow);
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_DOUBLE_EQ(inspector.effectValue<double>(made.clips[0], glows.front(), "radius"), 50);
    EXPECT_EQ(field->text(), "50");
}

// Two selected clips at position X 10 and 20; the second is deleted from its track while selected and
// shown. Ticks and an edit go on without it being a stale reading: the edit reaches the clip on the
// track; undoing the edit and the deletion brings back the mixed value, and a typed value then reaches
// both clips.
TEST(InspectorRefreshTest, SelectedClipDeletedWhileShown) {
    Inspector inspector;
    auto first = inspector.p.movie(0, 0, 100);
    auto second = inspector.p.movie(1, 0, 100);
    inspector.setValue(first, "translation0", 10);
    inspector.setValue(second, "translation0", 20);
    inspector.p.selection->selectMedias({first, second});
    inspector.tick();
    auto* field = inspector.control("positionXProperty");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderText(), "Multiple Values");

    inspector.p.removeFromItsTrack(second);
    ASSERT_TRUE(second->parentTrack().expired());
    inspector.tick();
    inspector.p.selection->deselectMedia(second);
    inspector.tick();
    EXPECT_EQ(field->text(), "10");
    inspector.type(field, "30");
    EXPECT_DOUBLE_EQ(inspector.valueOf(first, "translation0", 0), 30);
    EXPECT_DOUBLE_EQ(inspector.valueOf(second, "translation0", 0), 20);

    inspector.p.zu->undo();
    inspector.p.zu->undo();
    ASSERT_FALSE(second->parentTrack().expired());
    inspector.p.selection->selectMedias({first, second});
    inspector.tick();
    EXPECT_EQ(field->placeholderText(), "Multiple Values");
    inspector.type(field, "40");
    EXPECT_DOUBLE_EQ(inspector.valueOf(first, "translation0", 0), 40);
    EXPECT_DOUBLE_EQ(inspector.valueOf(second, "translation0", 0), 40);
}

// Global edit over a clip whose readings the inspector kept: a typed value moves every keyframe by the
// same step, and the field shows the model's value at each playhead time afterwards.
TEST(InspectorRefreshTest, GlobalEditAfterKeptReadings) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.p.addAction(movie, 0, 50, "translation0");
    double const early = inspector.valueOf(movie, "translation0", 10);
    double const late = inspector.valueOf(movie, "translation0", 80);
    inspector.playhead->setPlayheadTime(10);
    inspector.select(movie);
    auto* field = inspector.control("positionXProperty");
    ASSERT_NE(field, nullptr);
    inspector.playhead->setPlayheadTime(80);
    inspector.tick();
    inspector.panel("GeneralPropertiesPanel")->setChangeAllKeyframesState(true);
    inspector.tick();
    inspector.type(field, QString::number(late + 10));
    inspector.panel("GeneralPropertiesPanel")->setChangeAllKeyframesState(false);
    EXPECT_NEAR(inspector.valueOf(movie, "translation0", 10), early + 10, 1e-9);
    EXPECT_NEAR(inspector.valueOf(movie, "translation0", 80), late + 10, 1e-9);
    expectPositionXFollowsTheModel(inspector, movie, field, {10, 80});
}

// A second glow added by a command to a shown clip: the clip's glows are chosen by the playhead from the
// next tick on, the field reads the first of them, and a typed radius reaches both in one step.
TEST(InspectorRefreshTest, EffectAddedWhileItsPanelShows) {
    Inspector inspector;
    auto made = inspector.selectMoviesWithEffect(refreshGlow, 1);
    auto* field = refreshGlowField(inspector, "radiusProperty");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "35");

    inspector.playhead->setPlayheadTime(20);
    auto const second = inspector.p.addEffect(made.clips[0], refreshGlow);
    inspector.setEffectValue<double>(made.clips[0], made.effects[0], "radius", 10.0);
    inspector.tick();
    ASSERT_EQ(refreshEffectsNamed(made.clips[0], refreshGlow).size(), 2u);
    EXPECT_EQ(field->text(), "10");

    int const steps = inspector.p.undoEntries();
    inspector.type(field, "50");
    EXPECT_EQ(inspector.p.undoEntries(), steps + 1);
    EXPECT_DOUBLE_EQ(inspector.effectValue<double>(made.clips[0], made.effects[0], "radius"), 50);
    EXPECT_DOUBLE_EQ(inspector.effectValue<double>(made.clips[0], second, "radius"), 50);
    EXPECT_EQ(field->text(), "50");
}
