// The inspector's own controls and plumbing: the angle dial's turns and snapping, the panel canvas's
// stacking, the clip speed limits and length fields, and the playhead posts, also one that arrives after
// its controller went.
#include "InspectorFixture.h"
#include "actionlib/InternalZuProject.h"
#include "editor/qt/panels/ObjectRotationSliderControl.h"
#include "editor/qt/panels/PanelCanvasView.h"
#include "editor/qt/properties/ClipSpeed/ClipSpeedController.h"
#include "editor/qt/properties/ClipSpeed/ClipSpeedProperty.h"
#include "medialib/timeline/Media.h"
#include "support/RealClipKinds.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

using namespace VtEditor;
using VtEditorCocoaTest::Inspector;
using VtTest::ClipKind;

// With snapping, turns that end 0-9 degrees past a multiple of 45 fall back to it and 36-44 past go on.
TEST(PanelControlsTest, DialSnaps) {
    VtEditorCocoaTest::qtApplication();
    struct Case {
        double angle;
        double stored;
    };
    for (Case const& c : {Case{8.3, 0}, Case{37.2, 45}, Case{-37.5, -45}, Case{20.4, 20.4}}) {
        ObjectRotationSliderControl dial("dial");
        dial.setTarget({}, true, true, false, true);
        dial.setCurrentAngle(c.angle);
        int const snapped = dial.calcSnapAngle();
        if (snapped != static_cast<int>(dial.currentAngleAsDouble()))
            dial.setCurrentAngle(static_cast<double>(snapped));
        EXPECT_DOUBLE_EQ(dial.currentAngleAsDouble(), c.stored) << c.angle;
    }
}

// A drag from 12 o'clock to 3 o'clock turns the dial 90 degrees clockwise and sends the action at every
// step; a press on the rim changes nothing; the grabber sits above the centre at 0 and right at 90.
TEST(PanelControlsTest, DialDrags) {
    VtEditorCocoaTest::qtApplication();
    ObjectRotationSliderControl dial("dial");
    dial.resize(64, 64);
    int actions = 0;
    dial.setTarget([&actions] { ++actions; }, true, true, false, false);
    QPointF const top = dial.grabberCentre();
    EXPECT_NEAR(top.x(), dial.centre().x(), 1e-9);
    EXPECT_LT(top.y(), dial.centre().y());

    QTest::mousePress(&dial, Qt::LeftButton, {}, VtEditorCocoaTest::pointOnDial(dial, 0));
    for (int degrees = 15; degrees <= 90; degrees += 15)
        QTest::mouseMove(&dial, VtEditorCocoaTest::pointOnDial(dial, degrees));
    QTest::mouseRelease(&dial, Qt::LeftButton, {}, VtEditorCocoaTest::pointOnDial(dial, 90));
    EXPECT_NEAR(dial.currentAngleAsDouble(), 90, 1.5);
    EXPECT_GE(actions, 6);
    QPointF const right = dial.grabberCentre();
    EXPECT_GT(right.x(), dial.centre().x());

    double const before = dial.currentAngleAsDouble();
    QTest::mousePress(&dial, Qt::LeftButton, {}, QPoint(1, 1)); // outside 0.9 of the radius
    QTest::mouseRelease(&dial, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(dial.currentAngleAsDouble(), before);
    dial.setCurrentAngle(QString("Multiple Values"));
    EXPECT_EQ(dial.currentAngleAsDouble(), 0);
}

// With restart at 360 a turn from exactly 360 starts again from 0; from 359.5 it goes on.
TEST(PanelControlsTest, DialRestartsAt360) {
    VtEditorCocoaTest::qtApplication();
    ObjectRotationSliderControl dial("dial");
    dial.setLoopsAt360(true);
    double const five = 5 * 3.141592653589793 / 180;
    dial.setCurrentAngle(360.0);
    dial.incrementAngleByTheta(five);
    EXPECT_NEAR(dial.currentAngleAsDouble(), 5, 1e-9);
    dial.setCurrentAngle(359.5);
    dial.incrementAngleByTheta(five);
    EXPECT_NEAR(dial.currentAngleAsDouble(), 364.5, 1e-9);
}

// Panels of heights 100, 40 and 60 stand at y 0, 100 and 140 of a canvas 200 high, as wide as the
// view around it; clearing leaves it 0 high.
TEST(PanelControlsTest, CanvasStacksPanels) {
    VtEditorCocoaTest::qtApplication();
    QWidget around;
    around.resize(307, 500);
    PanelCanvasView canvas(&around);
    around.show();
    EXPECT_EQ(canvas.height(), 0);
    EXPECT_EQ(canvas.width(), 307);
    std::vector<std::unique_ptr<QWidget>> panels;
    for (int height : {100, 40, 60}) {
        panels.push_back(std::make_unique<QWidget>());
        panels.back()->resize(200, height);
        canvas.addPanel(panels.back().get());
    }
    EXPECT_EQ(panels[0]->y(), 0);
    EXPECT_EQ(panels[1]->y(), 100);
    EXPECT_EQ(panels[2]->y(), 140);
    EXPECT_EQ(canvas.height(), 200);
    EXPECT_EQ(panels[2]->width(), 307);
    around.resize(280, 500);
    EXPECT_EQ(canvas.width(), 280);
    EXPECT_EQ(canvas.height(), 200);
    canvas.removeAllPanels();
    EXPECT_EQ(canvas.height(), 0);
    EXPECT_THROW(canvas.addPanel(nullptr), std::invalid_argument);
}

// Speeds stay within 0.001 and 1000; a typed 50 per cent doubles the clip's length in one step; two
// clips of 95 and 100 ticks show 100 and typing 0, 5, 0 stretches both to 150.
TEST(PanelControlsTest, ClipSpeed) {
    Inspector inspector;
    auto* panel = static_cast<ClipSpeedController*>(inspector.panel("ClipSpeed"));
    QVariant low = 0.0001;
    EXPECT_TRUE(panel->speedProperty()->validateValue(low));
    EXPECT_EQ(low.toDouble(), 0.001);
    QVariant high = 5000.0;
    EXPECT_TRUE(panel->speedProperty()->validateValue(high));
    EXPECT_EQ(high.toDouble(), 1000);
    QVariant none;
    EXPECT_FALSE(panel->speedProperty()->validateValue(none));

    auto a = inspector.p.kinds.place(ClipKind::Image, 0, 0, 95);
    auto b = inspector.p.kinds.place(ClipKind::Image, 1, 0, 100);
    inspector.p.selection->selectMedias({a, b});
    inspector.tick();
    panel->speedProperty()->activatePropertyMessage();
    panel->updateDurationFromModel();
    EXPECT_EQ(panel->secondsField()->text(), "3");
    EXPECT_EQ(panel->framesField()->text(), "10");
    auto const before = inspector.p.snapshot();
    panel->minutesField()->setText("0");
    panel->secondsField()->setText("5");
    panel->framesField()->setText("0");
    panel->durationChanged(panel->secondsField());
    EXPECT_EQ(a->trackRange().duration(), 150);
    EXPECT_EQ(b->trackRange().duration(), 150);
    inspector.p.expectReplays(before);
}

// The length fields count seconds of the project's rate rounded: 30 ticks at 30000/1001, not 30000.
TEST(PanelControlsTest, ClipSpeedSecondsAtTheProjectsRate) {
    VtEditorCocoaTest::qtApplication();
    VtEditorTest::InstalledTestFactory installed;
    struct Case {
        std::uint32_t numerator;
        std::uint32_t denominator;
        long long ticksPerSecond;
    };
    for (Case const c : {Case{30000, 1001, 30}, Case{30, 1, 30}, Case{24000, 1001, 24}, Case{60, 1, 60}}) {
        auto zu = ZuMediaLib::InternalZuProject::create(c.numerator, c.denominator);
        auto selection = std::make_shared<ZuSelectedObjects>(&zu->mutex());
        auto controller = PropertiesFactory_CocoaImp::s_cocoaPropertiesFactoryP->createPropertiesController(
            zu, selection, std::make_shared<VtRenderLib::SharedPlayheadData>(), nullptr, nullptr,
            std::make_shared<SharedValue<bool>>(false));
        ClipSpeedController panel(controller);
        EXPECT_EQ(panel.speedProperty()->ticksPerSecond(), c.ticksPerSecond)
            << c.numerator << "/" << c.denominator;
    }
}

// A clip of 1834 ticks shows its length in seconds of the project's rate rounded (30000/1001 reads like
// 30/1), and a typed length of 5 seconds stretches it to 5 such seconds.
TEST(PanelControlsTest, ClipSpeedLengthFieldsAtTheProjectsRate) {
    VtEditorCocoaTest::qtApplication();
    VtEditorTest::InstalledTestFactory installed;
    struct Case {
        std::uint32_t numerator;
        std::uint32_t denominator;
        QString minutes, seconds, frames;
        long long fiveSeconds;
    };
    for (Case const& c : {Case{30000, 1001, "1", "1", "4", 150}, Case{30, 1, "1", "1", "4", 150},
                          Case{24000, 1001, "1", "16", "10", 120}}) {
        std::string const rate = std::to_string(c.numerator) + "/" + std::to_string(c.denominator);
        VtTest::RealKindsProject kinds(VtMediaLib::ProjectEditRate::EditRate(c.numerator, c.denominator));
        auto zu = ZuMediaLib::InternalZuProject::create(kinds.project);
        auto selection = std::make_shared<ZuSelectedObjects>(&zu->mutex());
        auto controller = PropertiesFactory_CocoaImp::s_cocoaPropertiesFactoryP->createPropertiesController(
            zu, selection, std::make_shared<VtRenderLib::SharedPlayheadData>(), nullptr, nullptr,
            std::make_shared<SharedValue<bool>>(false));
        auto clip = kinds.place(ClipKind::Image, 0, 0, 1834);
        selection->selectMedia(clip);
        ClipSpeedController panel(controller);
        panel.activatePanel();
        panel.show();
        panel.updateDurationFromModel();
        EXPECT_EQ(panel.minutesField()->text(), c.minutes) << rate;
        EXPECT_EQ(panel.secondsField()->text(), c.seconds) << rate;
        EXPECT_EQ(panel.framesField()->text(), c.frames) << rate;
        panel.minutesField()->setText("0");
        panel.framesField()->setText("0");
        QLineEdit* seconds = panel.secondsField();
        seconds->setFocus();
        QTest::keyClick(seconds, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(seconds, "5");
        QTest::keyClick(seconds, Qt::Key_Return);
        EXPECT_EQ(clip->trackRange().duration(), c.fiveSeconds) << rate;
        panel.deactivatePanel();
    }
}

// A playhead move reaches the panels only through the post to the main thread: a tick before the post
// has run refreshes nothing, the next tick after it refreshes, and a move from another thread does the
// same.
TEST(PanelControlsTest, PlayheadMovesArePostedBeforeTheyRefresh) {
    Inspector inspector;
    auto movie = inspector.p.movie(0, 0, 100);
    inspector.select(movie);
    int const& refreshes = inspector.countOpacityRefreshes();
    inspector.playhead->setPlayheadTime(20);
    inspector.native->maintenanceTick();
    EXPECT_EQ(refreshes, 0);
    QApplication::processEvents();
    inspector.native->maintenanceTick();
    EXPECT_GE(refreshes, 1);
    int const afterMain = refreshes;
    std::thread([playhead = inspector.playhead] { playhead->setPlayheadTime(40); }).join();
    inspector.native->maintenanceTick();
    EXPECT_EQ(refreshes, afterMain);
    QApplication::processEvents();
    QApplication::processEvents();
    inspector.native->maintenanceTick();
    EXPECT_GT(refreshes, afterMain);
}

// A playhead post that arrives after its controller is gone is dropped.
TEST(PanelControlsTest, PostAfterTheControllerWentIsDropped) {
    VtEditorCocoaTest::qtApplication();
    VtEditorTest::InstalledTestFactory installed;
    VtEditorTest::EditorProject p;
    auto playhead = std::make_shared<VtRenderLib::SharedPlayheadData>();
    auto controller = PropertiesFactory_CocoaImp::s_cocoaPropertiesFactoryP->createPropertiesController(
        p.zu, p.selection, playhead, nullptr, nullptr, std::make_shared<SharedValue<bool>>(false));
    playhead->setPlayheadTime(10);
    controller.reset();
    QApplication::processEvents(); // the posted request finds nothing to call
    SUCCEED();
}
