// The editor's dirty tender on a real project, canvas and window values: dirty once for the first
// frame, then once per watched change (an idle window renders nothing, also before its first command);
// each change it watches, told also to the preview's listener, and the changes it does not; its lock
// only reported; a canvas that goes before it.
#include "editor/core/preview/ReactiveDirtyTender.h"

#include "core/preview/RealCanvas.h"
#include "editor/core/application/ModifierFlagMonitor.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/eventhandlers/MouseWheelEvent.h"
#include "editor/core/widgets/SharedValue.h"
#include "medialib/commands/CommandHistoryState.h"
#include "support/EditorProject.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace VtEditor;
using VtEditorTest::EditorProject;
using VtEditorTest::HeadlessPreviewWidget;

namespace {

class TenderTest : public ::testing::Test {
protected:
    std::unique_ptr<ReactiveDirtyTender> make() {
        return std::unique_ptr<ReactiveDirtyTender>(ReactiveDirtyTender::create(
            canvas, &monitor, project.zu, playhead, project.selection, previewScale, cropMode));
    }
    void TearDown() override {
        if (canvas)
            Widget::deleteWidget(canvas);
    }

    int argc = 1;
    char arg0[8] = "vttest";
    char* argv[2] = {arg0, nullptr};
    QCoreApplication app{argc, argv};
    EditorProject project;
    HeadlessPreviewWidget* canvas = new HeadlessPreviewWidget(Rect(0, 0, 640, 480), nullptr);
    ModifierFlagMonitor monitor;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    std::shared_ptr<SharedValue<double>> previewScale = std::make_shared<SharedValue<double>>(1.0);
    std::shared_ptr<SharedValue<bool>> cropMode = std::make_shared<SharedValue<bool>>(false);
};

TEST_F(TenderTest, DirtyOnceForTheFirstFrameThenOncePerChange) {
    auto const tender = make();
    EXPECT_TRUE(tender->isDirty()) << "the window's first frame";
    for (int question = 0; question < 3; ++question)
        EXPECT_FALSE(tender->isDirty()) << "an idle window before any command, question " << question;
    project.movie(0, 0, 60);
    EXPECT_TRUE(tender->isDirty());
    EXPECT_FALSE(tender->isDirty());
    EXPECT_FALSE(tender->isDirty());
    tender->setIsDirty();
    EXPECT_TRUE(tender->isDirty());
    EXPECT_FALSE(tender->isDirty());
}

TEST_F(TenderTest, EachWatchedChangeMakesTheNextAnswerYes) {
    auto const clip = project.movie(0, 0, 60);
    auto const tender = make();
    // Commands before the tender count for nothing beyond its first frame.
    EXPECT_TRUE(tender->isDirty());
    EXPECT_FALSE(tender->isDirty());
    MouseEvent mouse(10, 10, 0, 0, 1, 0);
    MouseWheelEvent wheel(0, 1, 0, 0);
    struct Change {
        std::string what;
        std::function<void()> make;
    };
    long long tick = 0;
    std::vector<Change> const changes = {
        {"a command", [&] { project.addEffect(clip, "Glow"); }},
        // A drag given up, a text edit cancelled or a failed edit takes its steps back by restoring
        // the history as it was: what the canvas shows changes as after an undo.
        {"a restored command state",
         [&] {
             VtMediaLib::CommandHistoryState const before = project.zu->commandState();
             project.addEffect(clip, "Glow");
             tender->isDirty();
             project.zu->restoreCommandState(before);
         }},
        {"an undo", [&] { project.zu->undo(); }},
        {"a redo", [&] { project.zu->redo(); }},
        {"a press", [&] { canvas->mouseDown(&mouse); }},
        {"a drag", [&] { canvas->mouseDragged(&mouse); }},
        {"a release", [&] { canvas->mouseUp(&mouse); }},
        {"a move", [&] { canvas->mouseMoved(&mouse); }},
        {"an exit", [&] { canvas->mouseExited(&mouse); }},
        {"the wheel", [&] { canvas->mouseWheel(&wheel); }},
        {"a resize", [&] { canvas->setGeometry(Rect(0, 0, 500 + ++tick, 400)); }},
        {"the playhead", [&] { playhead->setPlayheadTime(++tick); }},
        {"the selection", [&] { project.selection->selectMedia(clip); }},
        {"the preview scale", [&] { previewScale->notify(); }},
        {"crop mode", [&] { cropMode->notify(); }},
        {"the modifier keys over the canvas",
         [&] {
             canvas->mouseMoved(&mouse);
             tender->isDirty();
             monitor.modifierFlagsChanged(1);
         }},
    };
    // Each change is also told to the preview's listener, which wakes a display link at rest.
    EXPECT_TRUE(tender->tellsWhenDirty());
    int told = 0;
    tender->addDirtyListener(this, [&told] { ++told; });
    for (Change const& change : changes) {
        tender->isDirty();
        ASSERT_FALSE(tender->isDirty()) << "before " << change.what;
        told = 0;
        change.make();
        QCoreApplication::processEvents();
        EXPECT_GE(told, 1) << change.what;
        EXPECT_TRUE(tender->isDirty()) << change.what;
        EXPECT_FALSE(tender->isDirty()) << "once after " << change.what;
    }
    tender->removeDirtyListener(this);
    told = 0;
    tender->setIsDirty();
    EXPECT_EQ(told, 0) << "a listener removed hears nothing";
    // The tender never takes a press or a wheel from the canvas's other handlers.
    EXPECT_FALSE(canvas->mouseDown(&mouse));
    EXPECT_FALSE(canvas->mouseWheel(&wheel));
}

// A modifier key pressed or let go away from the canvas (Ctrl with = to zoom the timeline, Shift
// with the wheel to scroll it) changes nothing the canvas draws: it renders no frame for it. Over the
// canvas, where a held key changes its handles, it does.
TEST_F(TenderTest, TheModifierKeysMarkItOnlyWhileThePointerIsOverTheCanvas) {
    auto const tender = make();
    tender->isDirty();
    MouseEvent mouse(10, 10, 0, 0, 1, 0);
    MouseWheelEvent wheel(0, 1, 0, 0);
    struct Step {
        std::string what;
        std::function<void()> before;
        bool marks;
    };
    std::vector<Step> const steps = {
        {"before the pointer came", [] {}, false},
        {"after a move over it", [&] { canvas->mouseMoved(&mouse); }, true},
        {"after it left", [&] { canvas->mouseExited(&mouse); }, false},
        {"after a press on it", [&] { canvas->mouseDown(&mouse); }, true},
        {"after a release", [&] { canvas->mouseUp(&mouse); }, true},
        {"after a drag out of it", [&] { canvas->mouseExited(&mouse); }, false},
        {"after a wheel turn over it", [&] { canvas->mouseWheel(&wheel); }, true},
    };
    long flags = 0;
    for (Step const& step : steps) {
        step.before();
        QCoreApplication::processEvents();
        tender->isDirty();
        ASSERT_FALSE(tender->isDirty()) << step.what;
        monitor.modifierFlagsChanged(++flags);
        QCoreApplication::processEvents();
        EXPECT_EQ(tender->isDirty(), step.marks) << step.what;
    }
}

TEST_F(TenderTest, WhatItWatchesIsLeftAsItWasWhenItGoes) {
    auto const clip = project.movie(0, 0, 60);
    {
        auto const tender = make();
        EXPECT_TRUE(tender->isDirty());
    }
    // Nothing reaches a tender that is gone (the address sanitizer would see it).
    MouseEvent mouse(10, 10, 0, 0, 1, 0);
    canvas->mouseMoved(&mouse);
    canvas->setGeometry(Rect(0, 0, 300, 200));
    project.addEffect(clip, "Glow");
    project.selection->selectMedia(clip);
    monitor.modifierFlagsChanged(2);
    cropMode->notify();
    previewScale->notify();
}

TEST_F(TenderTest, ACanvasGoneFirstIsNotTouchedAgain) {
    auto const tender = make();
    Widget::deleteWidget(canvas);
    canvas = nullptr;
    project.movie(0, 0, 60);
    tender->isDirty();
    EXPECT_FALSE(tender->isDirty());
    cropMode->notify();
    EXPECT_TRUE(tender->isDirty());
}

TEST_F(TenderTest, TheLockIsOnlyReported) {
    auto const tender = make();
    project.movie(0, 0, 60);
    tender->isDirty();
    tender->toggleDirtyLock();
    EXPECT_TRUE(tender->dirtyLocked());
    cropMode->notify();
    EXPECT_TRUE(tender->isDirty()) << "answers do not depend on the lock";
    tender->toggleDirtyLock();
    EXPECT_FALSE(tender->dirtyLocked());
}

TEST_F(TenderTest, TheRenderThreadSeesEachChangeOnce) {
    auto const tender = make();
    project.movie(0, 0, 60);
    tender->isDirty();
    int seen = 0;
    std::atomic<bool> done{false};
    std::thread render([&] {
        while (!done) {
            if (tender->isDirty())
                ++seen;
        }
        if (tender->isDirty())
            ++seen;
    });
    for (int change = 0; change < 200; ++change) {
        cropMode->notify();
        std::this_thread::yield();
    }
    done = true;
    render.join();
    EXPECT_GE(seen, 1);
    EXPECT_LE(seen, 200);
    EXPECT_FALSE(tender->isDirty()) << "the last change was seen";
}

} // namespace
