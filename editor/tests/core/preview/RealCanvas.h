// The canvas the preview tests work on: the tests' headless canvas widget whose renderer is a real
// preview of the project on a window-less OpenGL context, its display link stopped so that nothing
// renders unless a test asks. The sound server is there before the preview first asks for devices.
#pragma once

#include "actionlib/InternalZuProject.h"
#include "editor/core/widgets/Widget.h"
#include "engine/playback/POPreview.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "rendering/core/AlwaysDirtyTender.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "support/HeadlessControls.h"
#include "support/PulseServer.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace VtEditorTest {

struct RealCanvas {
    RealCanvas(
        std::shared_ptr<VtMediaLib::Project> project, double width, double height,
        std::shared_ptr<VtRenderLib::DirtyTender> tender = std::make_shared<VtRenderLib::AlwaysDirtyTender>())
        : widget(new HeadlessPreviewWidget(VtEditor::Rect(0, 0, width, height), nullptr)) {
        KryCaptureTest::PulseServer::shared();
        context = VtRenderLib::EmptyOpenGLContext::create();
        if (!context)
            return;
        renderer.reset(VtRenderLib::POPreview::create(project, project, context->cglContextObj(),
                                                      context->cglPixelFormatObj(), playhead, playState,
                                                      std::move(tender)));
        renderer->stopRendering();
    }
    ~RealCanvas() {
        if (renderer) {
            renderer->stop();
            renderer->stopRendering();
        }
        widget->renderer.reset();
        VtEditor::Widget::deleteWidget(widget);
        renderer.reset();
    }
    RealCanvas(RealCanvas const&) = delete;
    RealCanvas& operator=(RealCanvas const&) = delete;

    // Hands the renderer to the widget: until then the canvas has none.
    void connect() { widget->renderer = renderer; }

    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    std::shared_ptr<VtRenderLib::SharedPlayState> playState =
        std::make_shared<VtRenderLib::SharedPlayState>();
    std::shared_ptr<VtRenderLib::EmptyOpenGLContext> context;
    std::shared_ptr<VtRenderLib::POPreview> renderer;
    HeadlessPreviewWidget* widget;
};

// The canvas's own picture is not the subject: only queued requests are rendered.
class QuietTender : public VtRenderLib::DirtyTender {
public:
    bool isDirty() override { return false; }
    void setIsDirty() override {}
    void toggleDirtyLock() override {}
    bool dirtyLocked() override { return false; }
};

// Serves the preview's frame requests as its display link does, until stopped.
class RenderThread {
public:
    explicit RenderThread(VtRenderLib::POPreview& preview)
        : m_thread([this, &preview] {
              while (!m_stop) {
                  preview.renderVideo(nullptr);
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~RenderThread() {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace VtEditorTest
