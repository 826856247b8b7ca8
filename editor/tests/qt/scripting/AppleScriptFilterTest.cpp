// A drop shadow a script added, through a real private session bus: its name, its offset, blur and
// colour set at the clip's first tick through the action layer (red as 255, 0, 0, 255 in four undo
// steps), and the clip's filters holding the later of two drop shadows.
#include "editor/qt/scripting/AppleScriptFilter.h"

#include "ScriptedClipFixture.h"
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
    EXPECT_DOUBLE_EQ(255.0, value("color-red"));
    EXPECT_DOUBLE_EQ(0.0, value("color-green"));
    EXPECT_DOUBLE_EQ(0.0, value("color-blue"));
    EXPECT_DOUBLE_EQ(255.0, value("color-alpha"));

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
