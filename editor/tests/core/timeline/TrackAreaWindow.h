// A project window's timeline as the track and playhead tests need it: a real project with the mixer
// of joined clips, the shared playhead and play state, the zoom value at 25, a headless timeline
// widget 1124 x 500 and the real timeline controller over them, through which the mixer and
// playhead controllers the tests make run their commands and ask the time scale. The tests' own
// editor-object factory is installed for the window's life (its timers are fired by hand). One test
// thread.
#pragma once

#include "editor/core/datatypes/Rect.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "support/EditorProject.h"
#include "support/HeadlessEditorObjectFactory.h"
#include "support/HeadlessWidgetFactory.h"

#include <memory>

namespace VtEditorTest {

struct TrackAreaWindow {
    explicit TrackAreaWindow(int tracks = 3) {
        project.addUnifiedMixer(tracks);
        open(project.zu);
    }
    // The timeline of another project.
    explicit TrackAreaWindow(std::shared_ptr<ZuMediaLib::ZuProject> shown) { open(std::move(shown)); }

    void open(std::shared_ptr<ZuMediaLib::ZuProject> shown) {
        VtEditor::EditorObjectFactory::setInstance(&services);
        zoom->value = 25.0;
        timelineWidget =
            HeadlessWidgetFactory::instance().createTimelineWidget(VtEditor::Rect(0, 0, 1124, 500), nullptr);
        hub = std::make_unique<VtEditor::TimelineController>(
            std::move(shown), playhead, playState, project.selection, nullptr, zoom, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, timelineWidget, nullptr, nullptr,
            &HeadlessWidgetFactory::instance(), nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    ~TrackAreaWindow() {
        hub.reset();
        VtEditor::Widget::deleteWidget(timelineWidget);
        VtEditor::EditorObjectFactory::setInstance(nullptr);
    }
    TrackAreaWindow(TrackAreaWindow const&) = delete;
    TrackAreaWindow& operator=(TrackAreaWindow const&) = delete;

    EditorProject project;
    HeadlessEditorObjectFactory services;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    std::shared_ptr<VtRenderLib::SharedPlayState> playState =
        std::make_shared<VtRenderLib::SharedPlayState>();
    std::shared_ptr<VtEditor::LimitedSharedValue<double>> zoom =
        std::make_shared<VtEditor::LimitedSharedValue<double>>();
    VtEditor::TimelineWidget* timelineWidget = nullptr;
    std::unique_ptr<VtEditor::TimelineController> hub;
};

} // namespace VtEditorTest
