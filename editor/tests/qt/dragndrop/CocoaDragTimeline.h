// A project window's timeline on the Qt half at zoom 25 with the Qt drag controller, for the drag
// tests: real widgets on Qt's offscreen platform, the process's services those of the tests with the
// Qt widget factory and this drag controller, and grabs of the timeline's view. Main thread only.
#pragma once

#include "editor/core/dragndrop/TimelineDragNDropController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/qt/dragndrop/CocoaDragController.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <QImage>
#include <QPoint>
#include <gtest/gtest.h>
#include <memory>

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace VtEditorCocoaTest {

// The tests' services, with the Qt widgets and the fixture's drag controller; with `qtTimers` the
// timers are the editor's Qt timers, which fire on their own while the test waits, instead of timers
// the test fires by hand.
class QtDragFactory : public VtEditorTest::TestEditorObjectFactory {
public:
    explicit QtDragFactory(VtEditor::DragController* drags) : m_drags(drags) {}
    VtEditor::AbstractWidgetFactory* widgetFactory() const override;
    VtEditor::DragController* dragController() const override { return m_drags; }
    VtEditor::Timer* createTimer(double interval, VtEditor::Timer::Callback callback,
                                 std::shared_ptr<VtEditor::Timer::TimerData> data) const override;
    bool qtTimers = false;

private:
    VtEditor::DragController* m_drags;
};

class CocoaDragTimeline : public ::testing::Test {
protected:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    CocoaDragTimeline();
    ~CocoaDragTimeline() override;
    void SetUp() override;
    void TearDown() override;

    // The timeline view's point at the tick, at the height fraction of row `track`'s clip area.
    QPoint at(long long ticks, int track, double fraction = 0.5) const;
    VtEditor::Point globalAt(long long ticks, int track, double fraction = 0.5) const;
    QImage grab() const;
    QWidget* view() const;
    VtEditor::TimelineDragNDropController* drop() const;
    long long startOf(MediaPtr const& media) const;
    int trackOf(MediaPtr const& media) const;

    VtEditor::CocoaDragController drags;
    QtDragFactory factory{&drags};
    VtEditorTest::EditorProject p;
    VtEditor::CocoaWidgetFactory& widgets = VtEditor::CocoaWidgetFactory::instance();
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead;
    VtEditor::TimelineWidget* timelineWidget = nullptr;
    std::unique_ptr<VtEditor::TimelineController> hub;
};

} // namespace VtEditorCocoaTest
