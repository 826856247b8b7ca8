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
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/CommandObserver.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/CalloutShapes.h"
#include "support/EditorProject.h"
#include "support/HeadlessWidgetFactory.h"
#include "support/TestEditorObjectFactory.h"
#include "support/TestPreviewMedia.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace VtEditorTest {

// The tests' factory, with the canvas views of visual clips and the headless widgets (cursors,
// dialogs that record what they show).
class CanvasObjectFactory : public TestEditorObjectFactory {
public:
    std::shared_ptr<VtEditor::PreviewMedia>
    createPreviewMedia(std::shared_ptr<VtMediaLib::Media const> clip) override {
        return TestPreviewMedia::create(std::move(clip));
    }
    VtEditor::AbstractWidgetFactory* createWidgetFactory() const override {
        return &HeadlessWidgetFactory::instance();
    }
};

// A key of the canvas's keyboard.
struct TestKey : VtEditor::KeyEvent {
    enum Kind { Up, Down, Left, Right, Tab, Space, Escape, Return, Other };
    TestKey(Kind kind, long modifiers) : kind(kind), flags(modifiers) {}

    bool hasCharacter() const override { return kind >= Tab; }
    std::uint16_t character() const override {
        switch (kind) {
        case Space:
            return 32;
        case Tab:
            return 9;
        case Escape:
            return 27;
        case Return:
            return 13;
        default:
            return 'a';
        }
    }
    long modifiers() const override { return flags; }
    bool isDeleteKey() const override { return false; }
    bool isReturnKey() const override { return kind == Return; }
    bool isEscapeKey() const override { return kind == Escape; }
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

// Whether two points, or two lists of numbers, agree within what the canvas's ray cast from the
// window into a clip's plane loses (a millionth of a unit).
inline ::testing::AssertionResult near(VtMediaLib::Point const& expected, VtMediaLib::Point const& actual,
                                       double tolerance = 1e-6) {
    if (std::abs(expected.x() - actual.x()) <= tolerance &&
        std::abs(expected.y() - actual.y()) <= tolerance && std::abs(expected.z() - actual.z()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}
inline ::testing::AssertionResult near(std::vector<double> const& expected, std::vector<double> const& actual,
                                       double tolerance = 1e-6) {
    bool same = expected.size() == actual.size();
    for (std::size_t i = 0; same && i < expected.size(); ++i)
        same = std::abs(expected[i] - actual[i]) <= tolerance;
    if (same)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "expected";
    for (double value : expected)
        failure << " " << value;
    failure << ", got";
    for (double value : actual)
        failure << " " << value;
    return failure;
}

struct CanvasScene {
    // The editor's mixer has `tracks` tracks.
    explicit CanvasScene(double width = 640, double height = 480, int tracks = 3)
        : unified(project.addUnifiedMixer(tracks)), canvas(project.kinds.project, width, height) {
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
        setVector(clip, &VtMediaLib::VisualMedia::translation, x, y);
        return clip;
    }
    // A movie of one colour (an FFmpeg colour name), width x height pixels, written with FFmpeg and
    // loaded as a source of the project; its clip lies on the editor's track over [0, 60), its centre
    // at (x, y).
    std::shared_ptr<VtMediaLib::Media> solidMovie(int track, int width, int height, std::string const& colour,
                                                  double x = 0, double y = 0) {
        std::string const size = std::to_string(width) + "x" + std::to_string(height);
        std::string const path = scratch().file(colour + "-" + size + ".mov");
        if (!std::filesystem::exists(path))
            VtMediaLibTest::runFfmpeg({"-f", "lavfi", "-i", "color=c=" + colour + ":s=" + size + ":d=3:r=30",
                                       "-c:v", "libx264", "-pix_fmt", "yuv420p", path});
        auto const load = VtMediaLib::LoadSourceCmd::create(path);
        project.kinds.execute(load);
        auto const clip = VtMediaLib::TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0));
        VtMediaLib::ParentlessMedia edit(clip);
        edit.trimStart(-clip->trackRange().start());
        edit.trimEnd(clip->trackRange().duration() - 60);
        edit.setTrackStart(0);
        project.zu->execute(VtMediaLib::AddMediaCmd::create(project.unifiedTrack(track), clip, 0));
        setVector(clip, &VtMediaLib::VisualMedia::translation, x, y);
        return clip;
    }
    // A callout with a text drawing of the kind (its text rectangle width x height about its
    // centre) on the editor's track, its centre at (x, y).
    std::shared_ptr<VtMediaLib::Callout>
    textCalloutAt(int track, double x, double y, double width, double height,
                  std::string const& kind = "callout-rounded-rectangle") {
        auto const callout =
            std::dynamic_pointer_cast<VtMediaLib::Callout>(clipAt(VtTest::ClipKind::Callout, track, x, y));
        project.kinds.edit([&](VtMediaLib::CommandHandler&) {
            showDrawing(*callout, textCalloutDrawing(project.kinds.project, kind, 0, 0, width, height));
        });
        return callout;
    }
    // Sets the x and y of one of the clip's vector parameters for all its time (outside the history's
    // gestures).
    void setVector(std::shared_ptr<VtMediaLib::Media const> const& clip,
                   std::shared_ptr<VtMediaLib::VectorParam const> (VtMediaLib::VisualMedia::*vector)() const,
                   double x, double y) {
        auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
        project.kinds.edit([visual, vector, x, y](VtMediaLib::CommandHandler&) {
            auto const v = std::const_pointer_cast<VtMediaLib::VectorParam>(((*visual).*vector)());
            v->at(0)->changeKeyFrame(VtMediaLib::RationalTime(0), x);
            v->at(1)->changeKeyFrame(VtMediaLib::RationalTime(0), y);
        });
    }
    // One component of a clip's vector parameter for all its time.
    void setComponent(std::shared_ptr<VtMediaLib::Media const> const& clip,
                      std::shared_ptr<VtMediaLib::VectorParam const> (VtMediaLib::VisualMedia::*vector)()
                          const,
                      int index, double value) {
        auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
        project.kinds.edit([visual, vector, index, value](VtMediaLib::CommandHandler&) {
            auto const v = std::const_pointer_cast<VtMediaLib::VectorParam>(((*visual).*vector)());
            v->at(index)->changeKeyFrame(VtMediaLib::RationalTime(0), value);
        });
    }
    std::shared_ptr<VtMediaLib::Media> movieAt(int track, double x, double y) {
        return clipAt(VtTest::ClipKind::Video, track, x, y);
    }

    // A clip's translation now, at its own time of the playhead.
    VtMediaLib::Point translationOf(std::shared_ptr<VtMediaLib::Media const> const& clip) const {
        return vectorOf(clip, &VtMediaLib::VisualMedia::translation);
    }
    // The first three components of one of the clip's vector parameters now.
    VtMediaLib::Point
    vectorOf(std::shared_ptr<VtMediaLib::Media const> const& clip,
             std::shared_ptr<VtMediaLib::VectorParam const> (VtMediaLib::VisualMedia::*vector)()
                 const) const {
        auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
        VtMediaLib::SafeRational const local(info->currentTime() - clip->trackRange().start());
        auto const v = ((*visual).*vector)();
        return VtMediaLib::Point(visual->parameterValueAtTime(v->at(0), local),
                                 visual->parameterValueAtTime(v->at(1), local),
                                 visual->parameterValueAtTime(v->at(2), local));
    }
    // The four geometry crops (left, top, right, bottom) now.
    std::vector<double> cropsOf(std::shared_ptr<VtMediaLib::Media const> const& clip) const {
        auto const visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
        VtMediaLib::SafeRational const local(info->currentTime() - clip->trackRange().start());
        auto const crop = visual->geometryCropParam();
        std::vector<double> crops;
        for (int i = 0; i < 4; ++i)
            crops.push_back(visual->parameterValueAtTime(crop->at(i), local));
        return crops;
    }

    // The folder the tests' movies are written to once for the whole program.
    static VtMediaLibTest::ScratchFolder const& scratch() {
        static VtMediaLibTest::ScratchFolder const folder;
        return folder;
    }

    EditorProject project;
    // The editor's mixer of all tracks, which the renderer draws and the canvas works on.
    std::shared_ptr<VtMediaLib::Mixer const> unified;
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
