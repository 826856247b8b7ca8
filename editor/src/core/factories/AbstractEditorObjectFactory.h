// The editor core's source of every platform service: timers, the main-thread executor, the
// clipboard, preferences, the drag controller, the widget factory, caption languages, the modifier
// flag monitor, help, notifications, usage counters, preview media and the recording side-file
// loader. The platform derives one and installs it through EditorObjectFactory before the event loop
// starts. The cached services are made on first use and kept, per process, until the process ends;
// they take no lock (first asked for on the main thread at start-up).
#pragma once

#include "editor/core/application/Timer.h"

#include <memory>

namespace VtMediaLib {
class Color;
class Media;
class ProjectEditRate;
class ScreenMetaDataLoader;
} // namespace VtMediaLib

namespace VtEditor {

class AbstractWidgetFactory;
class CaptionLanguageWrapper;
class ClipBoard;
class DragController;
class Executor;
class MainEditorWindow;
class ModifierFlagMonitor;
class NotificationCenter;
class Preferences;
class PreviewHighlightRenderer;
class PreviewMedia;
class UsageTracker;
class UserAssistanceManager;

class AbstractEditorObjectFactory {
public:
    virtual ~AbstractEditorObjectFactory() = default;

    // The platform adds its window configuration.
    virtual void configureMainWindow(MainEditorWindow* window);

    // The process's single services, each made by its create operation on the first call.
    virtual AbstractWidgetFactory* widgetFactory() const;
    virtual DragController* dragController() const;
    virtual Executor* executor() const;
    virtual ClipBoard* clipBoard() const;
    virtual Preferences* preferences() const;
    virtual CaptionLanguageWrapper* captionLanguageWrapper() const;
    virtual ModifierFlagMonitor* modifierFlagMonitor() const;
    virtual UserAssistanceManager* userAssistanceManager() const;
    virtual NotificationCenter* notificationCenter() const;
    virtual UsageTracker* usageTracker() const;

    // Owned by the caller; not running.
    virtual Timer* createTimer(double intervalSeconds, Timer::Callback callback,
                               std::shared_ptr<Timer::TimerData> data) const = 0;
    // Owned by the caller.
    virtual VtMediaLib::ScreenMetaDataLoader*
    createScreenMetaDataLoader(std::weak_ptr<VtMediaLib::ProjectEditRate const> editRate) const = 0;
    virtual std::shared_ptr<PreviewMedia>
    createPreviewMedia(std::shared_ptr<VtMediaLib::Media const> clip) = 0;
    virtual ClipBoard* createClipBoard() const = 0;
    virtual DragController* createDragController() const = 0;
    virtual AbstractWidgetFactory* createWidgetFactory() const = 0;
    virtual Executor* createExecutor() const = 0;
    virtual Preferences* createPreferences() const = 0;
    virtual CaptionLanguageWrapper* createCaptionLanguageWrapper() const = 0;
    // A new monitor with no observers and flags 0.
    virtual ModifierFlagMonitor* createModifierFlagMonitor() const;
    virtual UserAssistanceManager* createUserAssistanceManager() const = 0;
    virtual NotificationCenter* createNotificationCenter() const = 0;
    virtual UsageTracker* createUsageTracker() const = 0;
    // The canvas's drop-zone outline in the colour and line width; none where the platform draws
    // none.
    virtual std::shared_ptr<PreviewHighlightRenderer>
    createPreviewHighlightRenderer(VtMediaLib::Color const& colour, float width);

private:
    static AbstractWidgetFactory* s_widgetFactory;
    static ClipBoard* s_clipBoard;
    static DragController* s_dragController;
    static Executor* s_executor;
    static Preferences* s_preferences;
    static CaptionLanguageWrapper* s_captionLanguageWrapper;
    static ModifierFlagMonitor* s_modifierFlagMonitor;
    static UserAssistanceManager* s_userAssistanceManager;
    static NotificationCenter* s_notificationCenter;
    static UsageTracker* s_usageTracker;
};

} // namespace VtEditor
