/*
 * Builds a shown timeline widget with a timeline controller over a test project, and takes both
 * down in reverse order. The widget is shown first, then the controller is made, zoomed and sized,
 * and last the media widgets are updated. When the controller cannot be built for want of a Qt
 * half, hub stays empty and skipReason holds the message, so callers check skipReason before using
 * hub.
 */
#include "qt/support/CocoaTimelineWindow.h"

#include "editor/core/timeline/MediaController.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "engine/playback/SharedPlayState.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/QtTestApplication.h"
#include "support/EditorProject.h"

#include <stdexcept>

namespace VtEditorCocoaTest {

namespace {

// Each call makes a separate value, so the flags handed to the controller do not change together.
std::shared_ptr<VtEditor::SharedValue<bool>> windowFlag(bool on) {
    return std::make_shared<VtEditor::SharedValue<bool>>(on);
}

} // namespace

CocoaTimelineWindow::CocoaTimelineWindow(VtEditorTest::EditorProject& p, VtEditor::Size const& size)
    : playhead(std::make_shared<VtRenderLib::SharedPlayheadData>()) {
    qtApplication();
    VtEditor::CocoaWidgetFactory& factory = VtEditor::CocoaWidgetFactory::instance();
    auto zoom = std::make_shared<VtEditor::LimitedSharedValue<double>>();
    // The limit is twice the starting zoom of 25, which leaves room for one doubling.
    zoom->maximum = 50;
    zoom->hasMaximum = true;
    timelineWidget = factory.createTimelineWidget(VtEditor::Rect(0, 0, size.width(), size.height()), nullptr);
    showAndExpose(dynamic_cast<VtEditor::CocoaWidget&>(*timelineWidget));
    try {
        hub = std::make_unique<VtEditor::TimelineController>(
            p.zu, playhead, std::make_shared<VtRenderLib::SharedPlayState>(), p.selection, nullptr, zoom,
            nullptr, windowFlag(false), windowFlag(true), windowFlag(false), nullptr, nullptr,
            windowFlag(false), timelineWidget, nullptr, nullptr, &factory, windowFlag(false),
            windowFlag(false), nullptr, nullptr, nullptr);
        hub->initZoom(25);
        hub->resizeEvent(timelineWidget, size);
    } catch (std::exception const& error) {
        // The track area needs the Qt halves of every widget kind it is built of.
        if (std::string(error.what()).find("has no Qt half") == std::string::npos)
            throw;
        // initZoom and resizeEvent also run inside the try, so hub may already hold a controller
        // here; it is dropped so that a set skipReason goes with an empty hub.
        hub.reset();
        skipReason = error.what();
        return;
    }
    hub->mediaController()->updateMediaWidgets();
}

QWidget* CocoaTimelineWindow::view() const {
    return dynamic_cast<VtEditor::CocoaWidget&>(*timelineWidget).view();
}

CocoaTimelineWindow::~CocoaTimelineWindow() {
    // The controller was given the raw widget pointer, so it has to go before the widget does.
    hub.reset();
    VtEditor::Widget::deleteWidget(timelineWidget);
    settle();
}

} // namespace VtEditorCocoaTest
