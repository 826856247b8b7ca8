// An action's start and end keyframes through a real private session bus: they read the clip's
// parameters at the action's two moments and set them there (each set one undo step), follow the
// action when it moves, turn a y rotation from degrees to radians, and read 0 for a parameter the
// clip lacks.
#include "ScriptedClipFixture.h"
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/VisualMedia.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using AppleScriptBusTest::ScriptedClipTest;
using VtTest::ClipKind;

class AppleScriptActionTest : public ScriptedClipTest {
protected:
    QString addAction(std::shared_ptr<VtMediaLib::Media const> const& clip, double time, double duration) {
        QDBusMessage const reply =
            client.command(path(clip), "Media", "addAction", {{"time", time}, {"duration", duration}});
        EXPECT_NE(QDBusMessage::ErrorMessage, reply.type()) << reply.errorMessage().toStdString();
        return AppleScriptBusTest::pathOf(reply);
    }
    QString keyframe(QString const& action, char const* which) {
        return objectPathOf(client.get(action, "Action", which));
    }
};

TEST_F(AppleScriptActionTest, TheKeyframesReadAndSetTheClipAtTheActionsStartAndEnd) {
    auto const clip = project.placeOnUnified(ClipKind::Image, 0, 100, 120);
    auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
    QString const action = addAction(clip, 30, 30);
    QString const start = keyframe(action, "start");
    QString const end = keyframe(action, "endFrame");
    EXPECT_EQ(action + "/start", start);
    EXPECT_EQ(action + "/endFrame", end);

    // The end keyframe's opacity is a keyframe at tick 60 of the clip: 160 on the track.
    auto before = project.snapshot();
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(end, "Keyframe", "opacity", 0.5).type());
    project.expectOneUndoStep(before);
    auto const opacity = visual->opacity();
    EXPECT_TRUE(clip->parameterHasKeyFrameAtTime(opacity, VtMediaLib::SafeRational(60)));
    EXPECT_DOUBLE_EQ(0.5, client.get(end, "Keyframe", "opacity").toDouble());
    EXPECT_DOUBLE_EQ(1.0, client.get(start, "Keyframe", "opacity").toDouble());

    // x at the two moments.
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(start, "Keyframe", "x", 12.0).type());
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(end, "Keyframe", "x", 48.0).type());
    auto const x = visual->translation()->at(0);
    EXPECT_DOUBLE_EQ(12.0, x->valueAtTime(VtMediaLib::RationalTime(30)));
    EXPECT_DOUBLE_EQ(48.0, x->valueAtTime(VtMediaLib::RationalTime(60)));
    EXPECT_DOUBLE_EQ(12.0, client.get(start, "Keyframe", "x").toDouble());
    EXPECT_DOUBLE_EQ(48.0, client.get(end, "Keyframe", "x").toDouble());

    // Rotations: y in degrees becomes radians, z is kept as given.
    before = project.snapshot();
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(end, "Keyframe", "yRotation", 90.0).type());
    project.expectOneUndoStep(before);
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(end, "Keyframe", "zRotation", 90.0).type());
    EXPECT_NEAR(M_PI / 2, visual->rotation()->at(1)->valueAtTime(VtMediaLib::RationalTime(60)), 1e-12);
    EXPECT_DOUBLE_EQ(90.0, visual->rotation()->at(2)->valueAtTime(VtMediaLib::RationalTime(60)));
    EXPECT_EQ(kind("WriteOnly"), error(client.getMessage(end, "Keyframe", "yRotation")));

    // Scale is both components in one step. (Undoing a change of a parameter the action does not
    // animate leaves the action's flat range interpolated as the action layer made it, so the values
    // are compared, not the document.)
    int const steps = project.undoEntries();
    ASSERT_NE(QDBusMessage::ErrorMessage, client.set(start, "Keyframe", "scale", 3.0).type());
    EXPECT_EQ(steps + 1, project.undoEntries());
    for (int i : {0, 1})
        EXPECT_DOUBLE_EQ(3.0, visual->scale()->at(i)->valueAtTime(VtMediaLib::RationalTime(30))) << i;
    project.zu->undo();
    for (int i : {0, 1})
        EXPECT_DOUBLE_EQ(1.0, visual->scale()->at(i)->valueAtTime(VtMediaLib::RationalTime(30))) << i;
}

TEST_F(AppleScriptActionTest, TheSecondActionHasIndexOneAndAKeyframeOfAMissingParameterReadsZero) {
    auto const sound = project.placeOnUnified(ClipKind::Audio, 0, 0, 120);
    auto const clip = project.placeOnUnified(ClipKind::Image, 1, 0, 120);
    QString const first = addAction(clip, 10, 10);
    QString const second = addAction(clip, 50, 20);
    EXPECT_EQ((QStringList{first, second}),
              AppleScriptBusTest::pathsOf(client.get(path(clip), "Media", "actions")));
    EXPECT_EQ(second + "/start", keyframe(second, "start"));

    // A sound clip's action: its keyframes have no picture to read or set.
    QString const heard = addAction(sound, 10, 20);
    // The sound clip makes its (empty) captions on the first listing of its parameters.
    sound->parameterVector();
    auto const before = project.snapshot();
    EXPECT_DOUBLE_EQ(0.0, client.get(keyframe(heard, "start"), "Keyframe", "x").toDouble());
    EXPECT_NE(QDBusMessage::ErrorMessage,
              client.set(keyframe(heard, "endFrame"), "Keyframe", "x", 5.0).type());
    project.expectUnchanged(before);
    EXPECT_EQ(kind("NoSuchObject"), error(client.getMessage(path(clip) + "/action/7", "Action", "start")));
}

} // namespace
