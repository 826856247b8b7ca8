// The editor services of a test of the Qt half that shows real windows: the core's test services with
// Qt's timers, the Qt widget factory, the application's help window and the platform's executor, so
// that work a loading thread posts for the main thread (new waveform peaks, thumbnails) runs there
// between events, never on the loading thread beside the widgets it touches.
#pragma once

#include "support/TestEditorObjectFactory.h"

namespace VtEditorCocoaTest {

class QtEditorServices : public VtEditorTest::TestEditorObjectFactory {
public:
    VtEditor::Timer* createTimer(double interval, VtEditor::Timer::Callback callback,
                                 std::shared_ptr<VtEditor::Timer::TimerData> data) const override;
    VtEditor::AbstractWidgetFactory* createWidgetFactory() const override;
    VtEditor::Executor* createExecutor() const override;
    VtEditor::UserAssistanceManager* createUserAssistanceManager() const override;
};

} // namespace VtEditorCocoaTest
