// The editor process's one editor-object factory: the core reaches every platform service through it
// (Qt timers, the Qt widget factory, the queued main-thread executor, the clipboard of copied clips,
// the editing defaults, the usage counters, the canvas's view of visual clips; the other services as
// their Qt halves come). Made on first use by `instance` and never destroyed; the program
// installs it before the event loop starts. Main thread only.
#pragma once

#include "editor/core/factories/AbstractEditorObjectFactory.h"

namespace VtEditor {

class CocoaEditorObjectFactory : public AbstractEditorObjectFactory {
public:
    static CocoaEditorObjectFactory& instance();

    Timer* createTimer(double intervalSeconds, Timer::Callback callback,
                       std::shared_ptr<Timer::TimerData> data) const override;
    VtMediaLib::ScreenMetaDataLoader*
    createScreenMetaDataLoader(std::weak_ptr<VtMediaLib::ProjectEditRate const> editRate) const override;
    std::shared_ptr<PreviewMedia> createPreviewMedia(std::shared_ptr<VtMediaLib::Media const> clip) override;
    std::shared_ptr<PreviewHighlightRenderer> createPreviewHighlightRenderer(VtMediaLib::Color const& colour,
                                                                             float width) override;
    ClipBoard* createClipBoard() const override;
    DragController* createDragController() const override;
    AbstractWidgetFactory* createWidgetFactory() const override;
    Executor* createExecutor() const override;
    Preferences* createPreferences() const override;
    CaptionLanguageWrapper* createCaptionLanguageWrapper() const override;
    UserAssistanceManager* createUserAssistanceManager() const override;
    NotificationCenter* createNotificationCenter() const override;
    UsageTracker* createUsageTracker() const override;

    // Installs the process's side-file loader, through which a recording's cursor, clicks and
    // changed regions are read on first use (start-up calls it once; later calls change nothing).
    static void installScreenMetaDataLoader();

private:
    CocoaEditorObjectFactory() = default;
};

} // namespace VtEditor
