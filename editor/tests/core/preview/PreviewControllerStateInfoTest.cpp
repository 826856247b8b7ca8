// The canvas states' context over a real project and a real renderer: what each query needs and the
// message it fails with, the renderer's values read and written at once, the offsets truncated, the
// Command key inverting snapping; and the observable pointer the controller keeps its state in.
#include "editor/core/preview/PreviewControllerStateInfo.h"

#include "core/preview/RealCanvas.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/ObservedPtr.h"
#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/PreviewControllerStateObserver.h"
#include "editor/core/widgets/SharedValue.h"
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

// Turns the outcome of a call into text, so that a test can compare the message or its absence
// with one EXPECT_EQ. Only std::runtime_error is caught; an exception of another type escapes and
// fails the test.
std::string failureOf(std::function<void()> const& call) {
    try {
        call();
    } catch (std::runtime_error const& error) {
        return error.what();
    }
    return "no error";
}

// The tests append the rest of the message to this, so the wording is compared whole and a change
// of it on either side fails here.
std::string const kPrefix = "PreviewControllerStateInfo invalid state ";

TEST(PreviewControllerStateInfo, AFreshInfoAnswersTheSelectionCountAndFailsTheRest) {
    PreviewControllerStateInfo const info;
    // The count is the one query that needs nothing set: it gives 0 where the others throw.
    EXPECT_EQ(0, info.selectedObjectCount());
    EXPECT_EQ(kPrefix + "during request for preview", failureOf([&] { info.preview(); }));
    EXPECT_EQ(kPrefix + "during request for timeline", failureOf([&] { info.timeline(); }));
    EXPECT_EQ(kPrefix + "during request for time", failureOf([&] { info.currentTime(); }));
}

TEST(PreviewControllerStateInfo, WithoutARendererTheViewQueriesFailWithTheirMessages) {
    EditorProject project;
    // connect() is not called here, so the widget has no renderer to give.
    RealCanvas canvas(project.kinds.project, 640, 480);
    PreviewControllerStateInfo info;
    info.setPreviewWidget(canvas.widget);
    // A widget without a renderer gives null, while no widget at all makes preview() throw, as in
    // the test above.
    EXPECT_EQ(nullptr, info.preview());
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // The calls hold info by reference, so they all run on the one object. The setters must fail
    // as the reads do: a value that cannot reach a renderer is refused, not dropped in silence.
    std::vector<Case> const cases = {
        {[&] { info.viewport(); }, "during request for viewport"},
        {[&] { info.scale(); }, "during request for scale"},
        {[&] { info.setScale(2); }, "while setting scale"},
        {[&] { info.offsetX(); }, "during request for offsetX"},
        {[&] { info.setOffsetX(2); }, "while setting offsetX"},
        {[&] { info.offsetY(); }, "during request for offsetY"},
        {[&] { info.setOffsetY(2); }, "while setting offsetY"},
    };
    for (auto const& entry : cases)
        EXPECT_EQ(kPrefix + entry.message, failureOf(entry.call));
    // Without a widget as well.
    PreviewControllerStateInfo const bare;
    // The message names scale, not preview, although the widget is what is absent: the caller
    // learns which query failed.
    EXPECT_EQ(kPrefix + "during request for scale", failureOf([&] { bare.scale(); }));
}

TEST(PreviewControllerStateInfo, ReadsAndWritesTheRenderersValuesAtOnce) {
    EditorProject project;
    RealCanvas canvas(project.kinds.project, 640, 480);
    // Stops the test here, because the lines below dereference the renderer.
    ASSERT_TRUE(canvas.renderer) << "no OpenGL context on this machine";
    // From here on the widget gives its renderer, which info.preview() reaches through it.
    canvas.connect();
    canvas.renderer->setViewport(VtMediaLib::Rect<int>(0, 0, 640, 480));
    auto playhead = canvas.playhead;
    playhead->setPlayheadTime(42);
    PreviewControllerStateInfo info;
    // Each setter returns the info, so the context can be set in one chain.
    info.setProject(project.zu)
        .setPlayheadData(playhead)
        .setPreviewWidget(canvas.widget)
        .setSelectedObjects(project.selection);

    EXPECT_EQ(canvas.renderer, info.preview());
    EXPECT_EQ(project.kinds.project->timeline(), info.timeline());
    EXPECT_EQ(42, info.currentTime());
    EXPECT_EQ(VtMediaLib::Rect<int>(0, 0, 640, 480), info.viewport());
    info.setScale(0.75);
    // The renderer itself is read, which shows that the value went through info at once. 0.75 is
    // exact in binary, so plain equality holds.
    EXPECT_EQ(0.75, canvas.renderer->scale());
    EXPECT_EQ(0.75, info.scale());
    // Offsets are whole canvas units, truncated toward zero.
    for (auto [given, kept] :
         {std::pair{-3.7, -3}, std::pair{3.7, 3}, std::pair{-0.5, 0}, std::pair{12.0, 12}}) {
        // Y gets the negated value, so both axes see both signs. For -3.7, x keeps -3 and y, given
        // 3.7, keeps 3; rounding down would have made x -4.
        info.setOffsetX(given);
        info.setOffsetY(-given);
        EXPECT_EQ(kept, canvas.renderer->offsetX()) << given;
        EXPECT_EQ(-kept, canvas.renderer->offsetY()) << given;
        EXPECT_EQ(Point(kept, -kept), info.offset()) << given;
    }
    // The renderer's own changes are seen at once.
    canvas.renderer->setOffsetX(7);
    EXPECT_EQ(7.0, info.offsetX());
    EXPECT_EQ(0, info.selectedObjectCount());
}

TEST(PreviewControllerStateInfo, CommandInvertsSnappingForItsEvent) {
    PreviewControllerStateInfo info;
    auto snapping = std::make_shared<SharedValue<bool>>(true);
    info.setIsSnapping(snapping);
    // on is the shared setting, snaps the answer expected for an event with these modifiers.
    struct Case {
        bool on;
        long modifiers;
        bool snaps;
    };
    // Only bit 4 matters: 1 | 8 leaves the setting as it is, and 4 | 1 inverts it just as 4 alone
    // does.
    for (Case const entry : {Case{true, 0, true}, Case{true, 4, false}, Case{true, 1 | 8, true},
                             Case{false, 0, false}, Case{false, 4, true}, Case{false, 4 | 1, true}}) {
        // The value is changed inside the shared object after info was given it, so info must read
        // it at each call.
        snapping->value = entry.on;
        MouseEvent const event(10, 10, entry.modifiers, 0, 1, 0);
        EXPECT_EQ(entry.snaps, info.shouldSnapForEvent(&event)) << entry.on << " " << entry.modifiers;
        // Without an event there are no modifiers to invert by, and the plain setting is the
        // answer.
        EXPECT_EQ(entry.on, info.shouldSnapForEvent(nullptr));
    }
}

// A state that can be told apart by name and counted: the constructor raises the caller's counter
// and the destructor lowers it, so the test sees when a pointee is destroyed. The counter is held
// by raw pointer and must outlive the states.
class NamedState : public PreviewControllerState {
public:
    NamedState(std::string name, int* alive) : m_name(std::move(name)), m_alive(alive) { ++*m_alive; }
    ~NamedState() override { --*m_alive; }
    PreviewControllerState* mousePressEvent(MouseEvent*) override { return this; }
    PreviewControllerState* mouseDragEvent(MouseEvent*) override { return this; }
    PreviewControllerState* mouseReleaseEvent(MouseEvent*) override { return this; }
    PreviewControllerState* mouseWheelEvent(MouseWheelEvent*) override { return this; }
    PreviewControllerState* modifierFlagsChanged(long) override { return this; }
    PreviewControllerState* keyEvent(KeyEvent*, bool*) override { return this; }
    std::string name() const override { return m_name; }

private:
    std::string m_name;
    int* m_alive;
};

// Writes down the name of each state it is told of, in order, with "none" for null, so that the
// test can check the number and the sequence of notifications.
struct StateFollower {
    void onStateChange(PreviewControllerState* state) { seen.push_back(state ? state->name() : "none"); }
    std::vector<std::string> seen;
};

TEST(ObservedPtr, CopiesShareThePointeeAndTheObservers) {
    int alive = 0;
    StateFollower follower;
    {
        // The ObservedPtr takes over the raw pointer; nothing else in the test deletes the state.
        ObservedPtr<PreviewControllerState> held(new NamedState("A", &alive));
        // Kept on the heap so that the copy can be ended by hand below while held lives on.
        auto copy = std::make_unique<ObservedPtr<PreviewControllerState>>(held);
        EXPECT_EQ(held.get(), copy->get());
        {
            // The observer listens on the copy but asks held for the state. That is why the
            // notification sent through the copy after the reset records B, though the copy itself
            // still points to A.
            PreviewControllerStateObserver<StateFollower> const observer(&follower, copy.get(),
                                                                         [&held] { return held.get(); });
            // Observers attached through the copy hear the original's notification.
            held.notify();
            // Only held moves on to B. The reset sends no notification of its own: two notify()
            // calls leave exactly two names.
            held.reset(new NamedState("B", &alive));
            EXPECT_EQ(2, alive) << "the copy keeps A";
            copy->notify();
            EXPECT_EQ((std::vector<std::string>{"A", "B"}), follower.seen);
        }
        // Detached with the observer's end.
        held.notify();
        // Still two entries, so the last notify() did not reach the follower.
        EXPECT_EQ(2u, follower.seen.size());
        copy.reset();
        EXPECT_EQ(1, alive) << "A goes with its last copy";
    }
    // B goes with held at the end of the block.
    EXPECT_EQ(0, alive);
}

} // namespace
