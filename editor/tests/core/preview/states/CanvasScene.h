// A canvas the states' tests work on: a real 640 x 480 project with the editor's three-track mixer, seen
// through a real renderer at zoom 1 in a 640 x 480 view (canvas units plus (320, 240) are window pixels), the
// states' context over it, and a driver that hands events to the current state and keeps the state each
// answers, as the controller does, with one undo step per gesture from press to release.
#pragma once

#include "core/preview/RealCanvas.h"
#include "editor/core/eventhandlers/KeyEvent.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/eventhandlers/MouseWheelEvent.h"
#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/widgets/SharedValue.h"
#include "medialib/commands/CommandObserver.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"
#include "support/TestPreviewMedia.h"

#include <gtest/gtest.h>
#include <memory>

namespace VtEditorTest {

// The tests' factory, with the canvas views of visual clips.
class CanvasObjectFactory : public TestEditorObjectFactory {
public:
    std::shared_ptr<VtEditor::PreviewMedia>
    createPreviewMedia(std::shared_ptr<VtMediaLib::Media const> clip) override {
        return TestPreviewMedia::create(std::move(clip));
    }
};

// A key of the canvas's keyboard.
struct TestKey : VtEditor::KeyEvent {
    enum Kind { Up, Down, Left, Right, Tab, Space, Other };
    TestKey(Kind kind, long modifiers) : kind(kind), flags(modifiers) {}

    bool hasCharacter() const override { return kind == Space || kind == Tab || kind == Other; }
    std::uint16_t character() const override { return kind == Space ? 32 : kind == Tab ? 9 : 'a'; }
    long modifiers() const override { return flags; }
    bool isDeleteKey() const override { return false; }
    bool isReturnKey() const override { return false; }
    bool isEscapeKey() const override { return false; }
    bool isForwardFrameKey() const override { return false; }
    bool isBackwardFrameKey() const override { return false; }
    bool isNudgeLeftKey() const override { return kind == Left; }
    bool isNudgeRightKey() const override { return kind == Right; }
    bool isNudgeUpKey() const override { return kind == Up; }
    bool isNudgeDownKey() const override { return kind == Down; }
    bool isTabKey() const override { return kind == Tab; }
    bool isSpaceKey() const override { return kind == Space; }

    Kind kind;
    long flags;
};

// Opens the gesture's undo step with a null command before its first command, so that each command
// the states merge lands in it.
class GestureStep : public VtMediaLib::CommandObserver {
public:
    explicit GestureStep(std::shared_ptr<ZuMediaLib::ZuProject> project) : m_project(std::move(project)) {
        m_project->attachCommandObserver(this);
    }
    ~GestureStep() override { m_project->detachCommandObserver(this); }
    void preCommandNotify(std::shared_ptr<VtMediaLib::Command>) override {
        if (m_started)
            return;
        m_started = true;
        m_project->execute(VtMediaLib::NullCmd::create());
    }
    void postCommandNotify() override {}

private:
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    bool m_started = false;
};

struct CanvasScene {
    explicit CanvasScene(double width = 640, double height = 480)
        : canvas(project.kinds.project, width, height) {
        if (!canvas.renderer)
            return;
        canvas.connect();
        canvas.renderer->setViewport(
            VtMediaLib::Rect<int>(0, 0, static_cast<int>(width), static_cast<int>(height)));
        info->setProject(project.zu)
            .setPlayheadData(canvas.playhead)
            .setSelectedObjects(project.selection)
            .setPreviewWidget(canvas.widget)
            .setObjectFactory(&factory)
            .setIsCropEnabled(crop)
            .setIsCanvasPanningEnabled(panning)
            .setChangeAllKeyFrames(changeAll)
            .setIsSnapping(snapping)
            .setCanvasSelectionRect(band);
    }
    ~CanvasScene() { state.reset(); }

    bool ready() const { return canvas.renderer != nullptr; }

    void use(VtEditor::PreviewControllerState* next) {
        if (next && next != state.get())
            state.reset(next);
    }
    std::string stateName() const { return state ? state->name() : "none"; }

    // One display refresh: the renderer brings its picture of the project up to date, as it does
    // before every press a user makes.
    void refresh() { canvas.renderer->renderVideo(nullptr); }

    void press(double x, double y, long modifiers = 0, int clicks = 1) {
        refresh();
        gesture = std::make_unique<GestureStep>(project.zu);
        VtEditor::MouseEvent event(x, y, modifiers, 0, clicks, 1);
        use(state->mousePressEvent(&event));
    }
    void drag(double x, double y, long modifiers = 0) {
        VtEditor::MouseEvent event(x, y, modifiers, 0, 1, 1);
        use(state->mouseDragEvent(&event));
    }
    void release(double x, double y, long modifiers = 0) {
        VtEditor::MouseEvent event(x, y, modifiers, 0, 1, 1);
        use(state->mouseReleaseEvent(&event));
        gesture.reset();
    }
    bool key(TestKey::Kind kind, long modifiers = 0) {
        TestKey key(kind, modifiers);
        bool handled = false;
        use(state->keyEvent(&key, &handled));
        return handled;
    }
    void modifiers(long flags) { use(state->modifierFlagsChanged(flags)); }
    void setTime(long long time) { canvas.playhead->setPlayheadTime(time); }

    // A new clip of the kind on the editor's track over [0, 60), its centre moved to (x, y) on the
    // canvas for all its time.
    std::shared_ptr<VtMediaLib::Media> clipAt(VtTest::ClipKind kind, int track, double x, double y) {
        auto const clip = project.placeOnUnified(kind, track, 0, 60);
        auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
        project.kinds.edit([visual, x, y](VtMediaLib::CommandHandler&) {
            auto const t = std::const_pointer_cast<VtMediaLib::VectorParam>(visual->translation());
            t->at(0)->changeKeyFrame(VtMediaLib::RationalTime(0), x);
            t->at(1)->changeKeyFrame(VtMediaLib::RationalTime(0), y);
        });
        return clip;
    }
    std::shared_ptr<VtMediaLib::Media> movieAt(int track, double x, double y) {
        return clipAt(VtTest::ClipKind::Video, track, x, y);
    }

    // A clip's translation now, at its own time of the playhead.
    VtMediaLib::Point translationOf(std::shared_ptr<VtMediaLib::Media const> const& clip) const {
        auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
        VtMediaLib::SafeRational const local(info->currentTime() - clip->trackRange().start());
        auto const t = visual->translation();
        return VtMediaLib::Point(visual->parameterValueAtTime(t->at(0), local),
                                 visual->parameterValueAtTime(t->at(1), local),
                                 visual->parameterValueAtTime(t->at(2), local));
    }

    EditorProject project;
    // The editor's mixer of all tracks, which the renderer draws and the canvas works on.
    std::shared_ptr<VtMediaLib::Mixer const> unified = project.addUnifiedMixer(3);
    RealCanvas canvas;
    CanvasObjectFactory factory;
    std::shared_ptr<VtEditor::SharedValue<bool>> crop = std::make_shared<VtEditor::SharedValue<bool>>(false);
    std::shared_ptr<VtEditor::SharedValue<bool>> panning =
        std::make_shared<VtEditor::SharedValue<bool>>(false);
    std::shared_ptr<VtEditor::SharedValue<bool>> changeAll =
        std::make_shared<VtEditor::SharedValue<bool>>(false);
    std::shared_ptr<VtEditor::SharedValue<bool>> snapping =
        std::make_shared<VtEditor::SharedValue<bool>>(false);
    std::shared_ptr<VtEditor::SharedValue<VtEditor::Rect>> band =
        std::make_shared<VtEditor::SharedValue<VtEditor::Rect>>(VtEditor::Rect());
    std::shared_ptr<VtEditor::PreviewControllerStateInfo> info =
        std::make_shared<VtEditor::PreviewControllerStateInfo>();
    std::unique_ptr<VtEditor::PreviewControllerState> state;
    std::unique_ptr<GestureStep> gesture;
};

} // namespace VtEditorTest
