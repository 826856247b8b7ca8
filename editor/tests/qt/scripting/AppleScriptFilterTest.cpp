// A drop shadow a script added, through a real private session bus: its name, its offset, blur and
// colour set at the clip's first tick through the action layer (the colour's components held from 0
// to 1 at whole 255ths, as the properties panel sets them, in one step of one command that names the
// clip), and the clip's filters holding the later of two drop shadows.
#include "editor/qt/scripting/AppleScriptFilter.h"

#include "ScriptedClipFixture.h"
#include "actionlib/ZuProject.h"
#include "editor/core/project/StepNames.h"
#include "medialib/commands/ChangedMediasTeller.h"
#include "medialib/commands/CommandHistoryState.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/ParameterFinder.h"

#include <QDBusArgument>
#include <gtest/gtest.h>

namespace {

using AppleScriptBusTest::ScriptedClipTest;
using VtTest::ClipKind;

using AppleScriptFilterTest = ScriptedClipTest;

// The colour "(dddd)" as a script sends it.
QVariant shadowColour(double red, double green, double blue, double alpha) {
    QDBusArgument argument;
    argument.beginStructure();
    argument << red << green << blue << alpha;
    argument.endStructure();
    return QVariant::fromValue(argument);
}

TEST_F(AppleScriptFilterTest, ADropShadowsColourIsOneStepAtTheClipsFirstTick) {
    auto const clip = project.placeOnUnified(ClipKind::Image, 0, 40, 100);
    QDBusMessage const added = client.command(path(clip), "Media", "addFilter", {{"name", "DropShadow"}});
    QString const shadow = AppleScriptBusTest::pathOf(added);
    ASSERT_TRUE(shadow.startsWith(path(clip) + "/filter/")) << shadow.toStdString();
    EXPECT_EQ("DropShadow", client.get(shadow, "Filter", "name").toString().toStdString());

    auto const effects = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip)->allEffects();
    ASSERT_EQ(1u, effects.size());
    auto const effect = effects.front();
    auto const value = [&](char const* name) {
        auto const parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(effect.get(), name);
        EXPECT_NE(nullptr, parameter) << name;
        return parameter ? effect->parameterValueAtTime(parameter, VtMediaLib::SafeRational(40)) : -1.0;
    };

    int const steps = project.undoEntries();
    ASSERT_NE(QDBusMessage::ErrorMessage,
              client.set(shadow, "DropShadow", "color", shadowColour(1, 0, 0, 1)).type());
    EXPECT_EQ(steps + 1, project.undoEntries());
    EXPECT_DOUBLE_EQ(1.0, value("color-red"));
    EXPECT_DOUBLE_EQ(0.0, value("color-green"));
    EXPECT_DOUBLE_EQ(0.0, value("color-blue"));
    EXPECT_DOUBLE_EQ(1.0, value("color-alpha"));

    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(shadow, "DropShadow", "offset", 7.0).type());
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(shadow, "DropShadow", "blur", 3.5).type());
    EXPECT_DOUBLE_EQ(7.0, value("offset"));
    EXPECT_DOUBLE_EQ(3.5, value("blur"));
    EXPECT_EQ(steps + 3, project.undoEntries());
    // The values it has already are no step.
    auto const before = project.snapshot();
    ASSERT_NE(QDBusMessage::ErrorMessage,
              client.set(shadow, "DropShadow", "color", shadowColour(1, 0, 0, 1)).type());
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(shadow, "DropShadow", "offset", 7.0).type());
    EXPECT_EQ(before.document, project.document());
    EXPECT_EQ(before.undoEntries, project.undoEntries());
    EXPECT_EQ(kind("WriteOnly"), error(client.getMessage(shadow, "DropShadow", "blur")));
}

// A colour set holds each component at the nearest 255th from 0 to 1, the scale the renderer and the
// properties panel's colour well use (the well sets 128 as 128 / 255): one command that names the clip
// alone, so that the timeline and the announcer look at that clip once, and one step that undo and
// redo take back and make again whole.
TEST_F(AppleScriptFilterTest, AColourSetHoldsItsComponentsAsThePanelDoesInOneCommandNamingTheClip) {
    auto const clip = project.placeOnUnified(ClipKind::Image, 0, 40, 100);
    QString const shadow = AppleScriptBusTest::pathOf(
        client.command(path(clip), "Media", "addFilter", {{"name", "DropShadow"}}));
    auto const effect = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip)->allEffects().front();
    auto const value = [&](char const* name) {
        auto const parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(effect.get(), name);
        return parameter ? effect->parameterValueAtTime(parameter, VtMediaLib::SafeRational(40)) : -1.0;
    };
    char const* const names[] = {"color-red", "color-green", "color-blue", "color-alpha"};
    struct Case {
        double sent[4];
        int held[4];
    };
    Case const cases[] = {
        {{128 / 255.0, 64 / 255.0, 32 / 255.0, 1}, {128, 64, 32, 255}},
        // Halfway between two 255ths and beyond rounds up; the ends stay whole.
        {{0.5, 0.25, 1, 0}, {128, 64, 255, 0}},
        {{0, 0, 0, 0.2}, {0, 0, 0, 51}},
    };
    for (Case const& c : cases) {
        auto const before = project.snapshot();
        ASSERT_EQ(
            QDBusMessage::ReplyMessage,
            client
                .set(shadow, "DropShadow", "color", shadowColour(c.sent[0], c.sent[1], c.sent[2], c.sent[3]))
                .type());
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(c.held[i] / 255.0, value(names[i])) << names[i];
            // The renderer's reading: the component × 255, truncated.
            EXPECT_EQ(c.held[i], static_cast<int>(value(names[i]) * 255)) << names[i];
        }
        auto const step = project.zu->commandState().undoTop();
        ASSERT_NE(nullptr, step);
        VtMediaLib::ChangedMediasTeller::MediaList named;
        ASSERT_TRUE(VtMediaLib::ChangedMediasTeller::addChangedMediasOf(*step, named));
        ASSERT_FALSE(named.empty());
        for (auto const& each : named)
            EXPECT_EQ(clip.get(), each.get());
        EXPECT_EQ("Shadow Color", VtEditor::StepNames::undoStepName(*project.zu->commandHistory()));
        project.expectOneUndoStep(before);
    }
}

// Two drop shadows of one clip are two filters at two paths, each setting its own effect; an undone
// addFilter takes its filter away.
TEST_F(AppleScriptFilterTest, TwoDropShadowsOfAClipAreTwoFiltersOfTheirOwn) {
    auto const clip = project.placeOnUnified(ClipKind::Image, 0, 0, 100);
    QString const first = AppleScriptBusTest::pathOf(
        client.command(path(clip), "Media", "addFilter", {{"name", "DropShadow"}}));
    QString const second = AppleScriptBusTest::pathOf(
        client.command(path(clip), "Media", "addFilter", {{"name", "DropShadow"}}));
    EXPECT_NE(first, second);
    EXPECT_EQ(2, client.get(path(clip), "Media", "numberOfEffects").toInt());
    EXPECT_EQ((QStringList{first, second}),
              AppleScriptBusTest::pathsOf(client.get(path(clip), "Media", "filters")));
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(first, "DropShadow", "blur", 4.0).type());
    auto const blurOf = [&](std::size_t i) {
        auto const effect = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip)->allEffects().at(i);
        auto const parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(effect.get(), "blur");
        return effect->parameterValueAtTime(parameter, VtMediaLib::SafeRational(0));
    };
    EXPECT_DOUBLE_EQ(4.0, blurOf(0));
    EXPECT_NE(4.0, blurOf(1));
    auto const effects = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip)->allEffects();
    auto const filter =
        VtEditor::AppleScriptMedia::forMedia(clip, *scriptable)->valueInFiltersWithName("DropShadow");
    ASSERT_NE(nullptr, filter);
    EXPECT_EQ(effects.back().get(), static_cast<VtMediaLib::Effect const*>(filter->effect().get()));

    // Another catalogue effect is added but has no scriptable face.
    QDBusMessage const other = client.command(path(clip), "Media", "addFilter", {{"name", "Sepia"}});
    EXPECT_EQ(QString("/"), AppleScriptBusTest::pathOf(other)) << other.errorMessage().toStdString();

    // The sepia, the blur, the second shadow.
    for (int i = 0; i < 3; ++i)
        project.zu->undo();
    EXPECT_EQ((QStringList{first}), AppleScriptBusTest::pathsOf(client.get(path(clip), "Media", "filters")));
    EXPECT_EQ(kind("NoSuchObject"), error(client.getMessage(second, "Filter", "name")));
}

} // namespace
