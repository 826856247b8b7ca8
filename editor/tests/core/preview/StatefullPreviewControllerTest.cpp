// The canvas controller over a real project and a real renderer: what it registers with the canvas
// and withdraws, the wheel's zoom within 0.01 and 5, the fit and the recentring, canvas-resize mode
// holding zoom and selection states back, each gesture one undo step however many commands it runs,
// unpaired events repaired, the state chosen from the selection, and keys, modifiers and panning
// handed to the state. The states are probes that record what reaches them.
#include "editor/core/preview/StatefullPreviewController.h"

#include "core/preview/RealCanvas.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/eventhandlers/MouseWheelEvent.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/widgets/SharedValue.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Timeline.h"
#include "support/EditorProject.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtEditorTest::RealCanvas;

namespace {

// One log is shared by the probes of a test, so its entries show the order of events across state
// changes. The count rises in the probe's constructor and falls in its destructor, so a state that
// is replaced but not destroyed shows as a number too high.
struct ProbeLog {
    std::vector<std::string> events;
    int alive = 0;
};

// What a probe does beyond logging, set by the test.
struct ProbeBehaviour {
    // The hooks run after the event is logged, so an event whose hook throws is still in the log.
    // An empty hook is skipped.
    std::function<void()> onPress;
    std::function<void()> onDrag;
    std::function<void()> onRelease;
    // A wheel event answers a new state of this name when it is not empty.
    std::string wheelSuccessor;
    // The answer a probe writes to the handled flag of a key event; the key is logged either way.
    bool takesKeys = false;
};

// A state that logs every event.
class ProbeState : public PreviewControllerState {
public:
    // The behaviour is copied here. A test that changes its own behaviour afterwards reaches only
    // states made later, which is why the tests call cropMode->notify() after such a change: it
    // has the controller make a new state.
    ProbeState(std::string name, ProbeLog* log, ProbeBehaviour behaviour = {})
        : m_name(std::move(name)), m_log(log), m_behaviour(std::move(behaviour)) {
        ++m_log->alive;
    }
    ~ProbeState() override { --m_log->alive; }

    PreviewControllerState* mousePressEvent(MouseEvent*) override {
        record("press");
        if (m_behaviour.onPress)
            m_behaviour.onPress();
        // Answering itself means that the state stays; a different pointer, as the wheel can
        // answer, names the successor.
        return this;
    }
    PreviewControllerState* mouseDragEvent(MouseEvent*) override {
        record("drag");
        if (m_behaviour.onDrag)
            m_behaviour.onDrag();
        return this;
    }
    PreviewControllerState* mouseReleaseEvent(MouseEvent*) override {
        record("release");
        if (m_behaviour.onRelease)
            m_behaviour.onRelease();
        return this;
    }
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent*) override {
        record("wheel");
        // The successor gets the default behaviour, so it has no hooks and no successor of its
        // own: a further wheel event would leave it in place.
        if (!m_behaviour.wheelSuccessor.empty())
            return new ProbeState(m_behaviour.wheelSuccessor, m_log);
        return this;
    }
    PreviewControllerState* modifierFlagsChanged(long flags) override {
        record("flags " + std::to_string(flags));
        return this;
    }
    PreviewControllerState* keyEvent(KeyEvent* event, bool* handled) override {
        // The character is logged as its number, with a suffix for an event that calls itself the
        // space key. A TypedKey with 65 would give "key 65".
        record("key " + std::to_string(event->character()) + (event->isSpaceKey() ? " space" : ""));
        *handled = m_behaviour.takesKeys;
        return this;
    }
    std::string name() const override { return m_name; }

private:
    void record(std::string const& what) { m_log->events.push_back(m_name + " " + what); }

    std::string m_name;
    // Not owned. The log has to outlive each probe, because the destructor still writes to it.
    ProbeLog* m_log;
    ProbeBehaviour m_behaviour;
};

// A key event that carries one character and no modifiers. The questions about special keys are
// answered no, except the upward nudge, which depends on the character.
class TypedKey : public KeyEvent {
public:
    explicit TypedKey(std::uint16_t character) : m_character(character) {}
    bool hasCharacter() const override { return true; }
    std::uint16_t character() const override { return m_character; }
    long modifiers() const override { return 0; }
    bool isDeleteKey() const override { return false; }
    bool isReturnKey() const override { return false; }
    bool isEscapeKey() const override { return false; }
    bool isForwardFrameKey() const override { return false; }
    bool isBackwardFrameKey() const override { return false; }
    bool isNudgeLeftKey() const override { return false; }
    bool isNudgeRightKey() const override { return false; }
    bool isNudgeUpKey() const override { return m_character == 63232; }
    bool isNudgeDownKey() const override { return false; }
    bool isTabKey() const override { return false; }
    bool isSpaceKey() const override { return false; }

private:
    std::uint16_t m_character;
};

// The order of the members matters. The canvas is built from the project, so the project comes
// first, and the controller comes last because it is made from nearly everything above it and must
// be destroyed before it.
class ControllerTest : public ::testing::Test {
protected:
    // Skipping here leaves SetUp before the canvas is connected and keeps the test body from
    // running. TearDown still runs, where resetting an empty controller does nothing.
    void SetUp() override {
        if (!canvas.renderer)
            GTEST_SKIP() << "no OpenGL context on this machine";
        canvas.connect();
    }
    // The controller withdraws from the canvas widget when it goes, so it is destroyed while the
    // widget and the project still exist.
    void TearDown() override { controller.reset(); }

    // The probes stand in for every state the controller makes itself.
    StatefullPreviewController::StateMakers probes() {
        // Each maker hands over a bare pointer that the controller then owns, and reads the
        // fixture's behaviour at the moment it is called, not when the makers are set up. The
        // contexts are also kept in infos, so a test can look at them after their state is gone.
        StatefullPreviewController::StateMakers makers;
        makers.noSelection = [this](std::shared_ptr<PreviewControllerStateInfo> info) {
            infos.push_back(info);
            return new ProbeState("NoSelectionState", &log, behaviour);
        };
        makers.selected = [this](std::shared_ptr<PreviewControllerStateInfo> info, long) {
            infos.push_back(info);
            return new ProbeState("SelectedState", &log, behaviour);
        };
        makers.translate = [this](std::shared_ptr<PreviewControllerStateInfo> info, MouseEvent*) {
            infos.push_back(info);
            return new ProbeState("TranslateState", &log, behaviour);
        };
        makers.canvasResize = [this](std::shared_ptr<PreviewControllerStateInfo> info,
                                     std::function<bool()>) {
            infos.push_back(info);
            return new ProbeState("CanvasResize", &log, behaviour);
        };
        return makers;
    }

    // Called by each test and not by SetUp, because the controller chooses its first state while
    // it is constructed: a selection or a probe behaviour meant for that state must be in place
    // before.
    void make() {
        controller = std::make_unique<StatefullPreviewController>(
            canvas.widget, panelVisible, project.zu, canvas.playhead, canvas.playState, project.selection,
            canvasResizeMode, cropMode, canvasPanning, changeAll, previewScale, selectionRect, probes());
    }

    // Goes straight to the controller, past the widget's own dispatch, with a vertical turn only.
    void wheel(double deltaY) {
        MouseWheelEvent event(0, deltaY, 0, 0);
        controller->mouseWheelEvent(canvas.widget, &event);
    }

    // The size is set through the attributes inside a project edit, as the timeline is only handed
    // out as const.
    void setCanvasSize(float width, float height) {
        project.kinds.edit([&](VtMediaLib::CommandHandler&) {
            auto const timeline =
                std::const_pointer_cast<VtMediaLib::Timeline>(project.kinds.project->timeline());
            timeline->attributeWidth()->setValue(width);
            timeline->attributeHeight()->setValue(height);
        });
    }

    EditorProject project;
    // 970 by 560 is the size the viewport and fit expectations below are worked out from.
    RealCanvas canvas{project.kinds.project, 970, 560};
    std::shared_ptr<SharedValue<bool>> panelVisible = std::make_shared<SharedValue<bool>>(false);
    std::shared_ptr<SharedValue<bool>> canvasResizeMode = std::make_shared<SharedValue<bool>>(false);
    std::shared_ptr<SharedValue<bool>> cropMode = std::make_shared<SharedValue<bool>>(false);
    std::shared_ptr<SharedValue<bool>> canvasPanning = std::make_shared<SharedValue<bool>>(false);
    std::shared_ptr<SharedValue<bool>> changeAll = std::make_shared<SharedValue<bool>>(false);
    std::shared_ptr<SharedValue<double>> previewScale = std::make_shared<SharedValue<double>>(1.0);
    std::shared_ptr<SharedValue<Rect>> selectionRect = std::make_shared<SharedValue<Rect>>(Rect(0, 0, 0, 0));
    ProbeLog log;
    ProbeBehaviour behaviour;
    std::vector<std::shared_ptr<PreviewControllerStateInfo>> infos;
    std::unique_ptr<StatefullPreviewController> controller;
};

TEST_F(ControllerTest, RegistersWithTheCanvasAndWithdrawsWhenGone) {
    make();
    EXPECT_EQ(controller.get(), canvas.widget->overlayDataProvider);
    EXPECT_EQ(controller.get(), canvas.widget->pointTransformer);
    EXPECT_EQ(panelVisible, canvas.widget->propertiesPanelVisible);
    ASSERT_TRUE(canvas.widget->stateGetter);
    EXPECT_EQ(controller->state(), canvas.widget->stateGetter());
    EXPECT_EQ(VtMediaLib::Rect<int>(0, 0, 970, 560), canvas.renderer->viewport());
    // The context the state got is the window's.
    ASSERT_EQ(1u, infos.size());
    EXPECT_EQ(project.zu, infos[0]->project());
    EXPECT_EQ(canvas.widget, infos[0]->previewWidget());
    EXPECT_EQ(cropMode, infos[0]->isCropEnabled());
    EXPECT_EQ(changeAll, infos[0]->changeAllKeyFrames());
    EXPECT_EQ(controller->isSnapping(), infos[0]->isSnapping());
    EXPECT_TRUE(infos[0]->isSnapping()->value);

    MouseEvent press(100, 100, 0, 0, 1, 0);
    // The press goes through the widget, so this also proves that the controller listens to it;
    // the answer true says that the press was taken.
    EXPECT_TRUE(canvas.widget->mouseDown(&press));
    canvas.widget->mouseUp(&press);
    EXPECT_EQ((std::vector<std::string>{"NoSelectionState press", "NoSelectionState release"}), log.events);

    // A resize of the canvas is followed, in even sizes.
    canvas.widget->setGeometry(Rect(0, 0, 801, 600));
    // The odd width 801 becomes 802, rounded up and not down; 600 is even already and stays.
    EXPECT_EQ(VtMediaLib::Rect<int>(0, 0, 802, 600), canvas.renderer->viewport());

    controller.reset();
    EXPECT_EQ(nullptr, canvas.widget->overlayDataProvider);
    EXPECT_EQ(nullptr, canvas.widget->pointTransformer);
    EXPECT_FALSE(canvas.widget->stateGetter);
    // The controller's last state is destroyed with it.
    EXPECT_EQ(0, log.alive);
    canvas.widget->mouseDown(&press);
    canvas.widget->setGeometry(Rect(0, 0, 640, 480));
    // The two entries are the press and release from before the reset; the press and the resize
    // just sent added none.
    EXPECT_EQ(2u, log.events.size()) << "nothing reaches a controller that is gone";
}

TEST_F(ControllerTest, TheWheelZoomsBetweenTheLimits) {
    make();
    int notified = 0;
    VtEditorTest::NotificationCount count(*previewScale);
    struct Case {
        double start;
        double deltaY;
        double scale;
    };
    // A turn of 1 multiplies the scale by 1.1, a turn of -1 divides by it and 0 leaves it. From
    // 4.8 a single step would already give 5.28, so the result is held at 5; from 0.0105 a step
    // down gives about 0.0095, held at 0.01.
    for (Case const entry :
         {Case{1.0, 1, 1.1}, Case{1.0, -1, 1.0 / 1.1}, Case{2.0, 0, 2.0}, Case{4.8, 3, 5.0},
          Case{5.0, 1, 5.0}, Case{0.0105, -1, 0.01}, Case{0.01, -2, 0.01}}) {
        controller->setScale(entry.start);
        wheel(entry.deltaY);
        EXPECT_DOUBLE_EQ(entry.scale, canvas.renderer->scale()) << entry.start << " " << entry.deltaY;
        EXPECT_DOUBLE_EQ(entry.scale, controller->scale());
        EXPECT_DOUBLE_EQ(entry.scale, previewScale->value) << "the window's zoom follows";
    }
    notified = count.count;
    EXPECT_GT(notified, 0);
    // A wheel the state answers with a new state does not zoom.
    behaviour.wheelSuccessor = "PanState";
    controller->setScale(1.0);
    // Nothing about crop mode changes here. The notification makes the controller build a new
    // state, the first one that carries the successor's name.
    cropMode->notify();
    wheel(1);
    EXPECT_EQ("PanState", controller->state()->name());
    EXPECT_DOUBLE_EQ(1.0, canvas.renderer->scale());
}

TEST_F(ControllerTest, TheWindowsScaleValueReachesTheRendererOnce) {
    make();
    // Counting starts after the controller is made, so notifications during its construction are
    // not included.
    VtEditorTest::NotificationCount count(*previewScale);
    previewScale->value = 2.0;
    previewScale->notify();
    EXPECT_DOUBLE_EQ(2.0, canvas.renderer->scale());
    // The window's notification and the controller's own write-back, which does not come back again.
    EXPECT_EQ(2, count.count);
    // Out of range: clamped, and the clamped value written back.
    previewScale->value = 9.0;
    // 9 lies above the upper limit, so the window's value itself is corrected to 5 and does not
    // stay apart from what the renderer shows.
    previewScale->notify();
    EXPECT_DOUBLE_EQ(5.0, canvas.renderer->scale());
    EXPECT_DOUBLE_EQ(5.0, previewScale->value);
}

TEST_F(ControllerTest, FitsTheCanvasAndRecentresIt) {
    make();
    struct Case {
        float width;
        float height;
        double scale;
    };
    // 1920 x 1080 in 970 x 560: 960 wide and 550 high are left; 550 < 540 does not hold, so 960 / 1920.
    for (Case const entry :
         {Case{1920, 1080, 0.5}, Case{640, 480, 550.0 / 0.75 / 640}, Case{480, 960, 550.0 / 2 / 480}}) {
        // 640 x 480 at the full 960 would be 720 high, more than 550, so the height decides: 550 /
        // 0.75 is about 733 wide, a scale of about 1.146. 480 x 960 is twice as high as wide, so
        // 550 / 2 = 275 wide, a scale of about 0.573.
        setCanvasSize(entry.width, entry.height);
        EXPECT_DOUBLE_EQ(entry.scale, controller->calculateScaleToFitPreview()) << entry.width;
        controller->zoomToFitPreview();
        EXPECT_DOUBLE_EQ(entry.scale, canvas.renderer->scale()) << entry.width;
    }
    canvas.renderer->setOffsetX(7);
    canvas.renderer->setOffsetY(-3);
    // The offset was set on the renderer directly, so the controller must report the renderer's
    // value.
    EXPECT_EQ(7.0, controller->offsetX());
    controller->recenterCanvas();
    EXPECT_EQ(0, canvas.renderer->offsetX());
    EXPECT_EQ(0, canvas.renderer->offsetY());
}

TEST_F(ControllerTest, CanvasResizeModeHoldsZoomAndSelectionStatesBack) {
    auto const clip = project.movie(0, 0, 60);
    make();
    canvasResizeMode->value = true;
    canvasResizeMode->notify();
    EXPECT_EQ("CanvasResize", controller->state()->name());
    EXPECT_TRUE(controller->showCanvasResizingControls());
    controller->setScale(2.0);
    controller->zoomIn();
    controller->zoomToFitPreview();
    // None of the three zoom calls above may have moved the scale from its starting value.
    EXPECT_DOUBLE_EQ(1.0, canvas.renderer->scale());
    project.selection->selectMedia(clip);
    EXPECT_EQ("CanvasResize", controller->state()->name());

    canvasResizeMode->value = false;
    canvasResizeMode->notify();
    // The clip was selected while the mode held the state back. Leaving the mode chooses from the
    // selection as it is now, so that change is not lost.
    EXPECT_EQ("SelectedState", controller->state()->name());
    EXPECT_FALSE(controller->showCanvasResizingControls());
    project.selection->deselectAll();
    EXPECT_EQ("NoSelectionState", controller->state()->name());
    EXPECT_EQ(1, log.alive) << "replaced states are gone";
}

TEST_F(ControllerTest, StartsInTheStateTheSelectionAsksFor) {
    auto const clip = project.movie(0, 0, 60);
    project.selection->selectMedia(clip);
    make();
    EXPECT_EQ("SelectedState", controller->state()->name());
    // Crop mode chooses the state again.
    cropMode->value = true;
    cropMode->notify();
    EXPECT_EQ("SelectedState", controller->state()->name());
    EXPECT_EQ(2u, infos.size()) << "a fresh context for each state made from outside";
    // Comparing addresses is sound because infos keeps both contexts alive, so the second cannot
    // reuse the memory of the first.
    EXPECT_NE(infos[0], infos[1]);
    EXPECT_TRUE(controller->isInCropMode());
}

TEST_F(ControllerTest, AGestureIsOneUndoStepHoweverManyCommandsItRuns) {
    auto const clip = project.movie(0, 0, 60);
    behaviour.onDrag = [&] {
        project.addEffect(clip, "Glow");
        project.zu->combineLastCommands();
    };
    make();
    // Taken after the movie was added and the controller made, so the comparison covers the
    // gesture alone.
    EditorProject::Snapshot const before = project.snapshot();
    MouseEvent event(100, 100, 0, 0, 1, 0);
    controller->mousePressEvent(canvas.widget, &event);
    EXPECT_TRUE(controller->hasCommandCombiner());
    // Each drag adds an effect and then combines commands itself, so the gesture has to remain one
    // step even when the state does its own combining inside it.
    for (int step = 0; step < 10; ++step)
        controller->mouseDragEvent(canvas.widget, &event);
    controller->mouseReleaseEvent(canvas.widget, &event);
    EXPECT_FALSE(controller->hasCommandCombiner());
    project.expectReplays(before);

    // A click that changes nothing leaves no step.
    EditorProject::Snapshot const afterDrag = project.snapshot();
    controller->mousePressEvent(canvas.widget, &event);
    controller->mouseReleaseEvent(canvas.widget, &event);
    project.expectUnchanged(afterDrag);
}

TEST_F(ControllerTest, UnpairedEventsAreRepaired) {
    auto const clip = project.movie(0, 0, 60);
    make();
    MouseEvent event(100, 100, 0, 0, 1, 0);
    // A drag without a press still reaches the state.
    controller->mouseDragEvent(canvas.widget, &event);
    // Two presses: the first gesture is released first, and the second gets a fresh combiner.
    controller->mousePressEvent(canvas.widget, &event);
    controller->mousePressEvent(canvas.widget, &event);
    // Three events were sent and four are logged: the release between the presses comes from the
    // controller.
    EXPECT_EQ((std::vector<std::string>{"NoSelectionState drag", "NoSelectionState press",
                                        "NoSelectionState release", "NoSelectionState press"}),
              log.events);
    EXPECT_TRUE(controller->hasCommandCombiner());
    controller->mouseReleaseEvent(canvas.widget, &event);

    // A release that fails still ends its gesture: the next gesture's commands open a step of their own.
    behaviour.onRelease = [] { throw std::runtime_error("release failed"); };
    // Replaces the state with a probe that carries the throwing release; the current one still
    // holds the older behaviour.
    cropMode->notify();
    controller->mousePressEvent(canvas.widget, &event);
    // The exception must reach the caller, and the combiner must be gone all the same.
    EXPECT_THROW(controller->mouseReleaseEvent(canvas.widget, &event), std::runtime_error);
    EXPECT_FALSE(controller->hasCommandCombiner());
    int const entries = project.undoEntries();
    project.addEffect(clip, "Glow");
    // Exactly one new entry: a combiner left over from the failed gesture could have drawn this
    // command into the earlier step.
    EXPECT_EQ(entries + 1, project.undoEntries());
    // A failing event leaves the controller able to change states.
    project.selection->selectMedia(clip);
    EXPECT_EQ("SelectedState", controller->state()->name());
}

TEST_F(ControllerTest, SelectionChangesDuringAnEventKeepTheStateUnderIt) {
    auto const clip = project.movie(0, 0, 60);
    make();
    behaviour.onPress = [&] { project.selection->selectMedia(clip); };
    cropMode->notify();
    // Read after the notification, which has just replaced the state. The press below selects a
    // clip from inside this state's own method, and destroying the state there would leave that
    // method running on a deleted object.
    PreviewControllerState* const before = controller->state();
    MouseEvent event(100, 100, 0, 0, 1, 0);
    controller->mousePressEvent(canvas.widget, &event);
    EXPECT_EQ(before, controller->state());
    controller->mouseReleaseEvent(canvas.widget, &event);
    // Afterwards the selection chooses again.
    project.selection->deselectAll();
    EXPECT_EQ("NoSelectionState", controller->state()->name());
}

TEST_F(ControllerTest, KeysModifiersAndPanningReachTheState) {
    make();
    TypedKey up(63232);
    EXPECT_FALSE(controller->respondsToKeyEvent(&up));
    behaviour.takesKeys = true;
    // The first answer was no because the state held a copy with takesKeys false; the new state
    // takes the key. Both attempts are logged, hence the two equal entries below.
    cropMode->notify();
    EXPECT_TRUE(controller->respondsToKeyEvent(&up));
    EXPECT_TRUE(controller->modifierFlagsChanged(1 | 4));
    canvasPanning->value = true;
    canvasPanning->notify();
    // Flags 1 | 4 arrive as 5. No key was typed for the last entry: switching panning on makes the
    // controller send the state a space key event, character 32.
    EXPECT_EQ((std::vector<std::string>{"NoSelectionState key 63232", "NoSelectionState key 63232",
                                        "NoSelectionState flags 5", "NoSelectionState key 32 space"}),
              log.events);
    // Snapping follows the window's switch.
    controller->setIsSnappingEnabled(false);
    // The switch is seen through the context the current state already has, without a new state
    // being made.
    EXPECT_FALSE(infos.back()->isSnapping()->value);
}

} // namespace
