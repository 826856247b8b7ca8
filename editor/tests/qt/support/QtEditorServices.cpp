/*
 * Gives the editor core Qt-backed timers, executors and user assistance, each a new object per
 * call returned as a raw pointer. The widget factory is different: every call returns the address
 * of the one shared instance, so a caller must not delete it.
 */
#include "qt/support/QtEditorServices.h"

#include "editor/qt/application/CocoaExecutor.h"
#include "editor/qt/application/CocoaTimer.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"

namespace VtEditorCocoaTest {

VtEditor::Timer* QtEditorServices::createTimer(double interval, VtEditor::Timer::Callback callback,
                                               std::shared_ptr<VtEditor::Timer::TimerData> data) const {
    return new VtEditor::CocoaTimer(interval, std::move(callback), std::move(data));
}

VtEditor::AbstractWidgetFactory* QtEditorServices::createWidgetFactory() const {
    return &VtEditor::CocoaWidgetFactory::instance();
}

VtEditor::Executor* QtEditorServices::createExecutor() const {
    // Counts requests, so a test can tell how many executors were asked for.
    ++executorsMade;
    return new VtEditor::CocoaExecutor();
}

VtEditor::UserAssistanceManager* QtEditorServices::createUserAssistanceManager() const {
    return new VtEditor::CocoaUserAssistanceManager();
}

} // namespace VtEditorCocoaTest
