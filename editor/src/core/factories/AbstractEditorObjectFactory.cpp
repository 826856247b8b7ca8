/*
 * Gives out the editor's shared services, each made on first request and returned as the same
 * pointer afterwards. Every accessor passes its static slot and the matching create method to one
 * helper, which does the checking, locking and storing. The slots belong to the class, not to an
 * instance, so the factory that is asked first decides which object everyone gets.
 */
#include "editor/core/factories/AbstractEditorObjectFactory.h"

#include "editor/core/application/ModifierFlagMonitor.h"

#include <atomic>
#include <mutex>

namespace VtEditor {

// Null means not made yet. Once threads are running, the slots must be reached only through
// cached(), because mixing plain access with its atomic_ref would be a data race.
AbstractWidgetFactory* AbstractEditorObjectFactory::s_widgetFactory = nullptr;
ClipBoard* AbstractEditorObjectFactory::s_clipBoard = nullptr;
DragController* AbstractEditorObjectFactory::s_dragController = nullptr;
Executor* AbstractEditorObjectFactory::s_executor = nullptr;
Preferences* AbstractEditorObjectFactory::s_preferences = nullptr;
CaptionLanguageWrapper* AbstractEditorObjectFactory::s_captionLanguageWrapper = nullptr;
ModifierFlagMonitor* AbstractEditorObjectFactory::s_modifierFlagMonitor = nullptr;
UserAssistanceManager* AbstractEditorObjectFactory::s_userAssistanceManager = nullptr;
NotificationCenter* AbstractEditorObjectFactory::s_notificationCenter = nullptr;
UsageTracker* AbstractEditorObjectFactory::s_usageTracker = nullptr;

namespace {

// The services live until the process ends: made once, never freed or replaced. Worker threads ask
// for some of them (the waveform loader for the executor) while the main thread may be making the
// same one, so a service is made under a lock; once made it is read without one. The lock is
// recursive because making one service may ask for another.
std::recursive_mutex& makingLock() {
    // A local static is initialized once, on first use, even when several threads arrive together.
    static std::recursive_mutex lock;
    return lock;
}

// Checks the slot, then checks again under the lock, since another thread may have filled it
// during the wait. The acquire load pairs with the release store, so a thread that sees the
// pointer also sees the finished object. A null result is not remembered: the next call tries
// again. A create method must not ask for its own service, as the slot is still null and the
// recursive lock would let it recurse without end.
template <typename T, typename Create> T* cached(T*& slot, Create create) {
    std::atomic_ref<T*> const shared(slot);
    if (T* const made = shared.load(std::memory_order_acquire))
        return made;
    std::lock_guard const hold(makingLock());
    T* made = shared.load(std::memory_order_relaxed);
    if (!made) {
        made = create();
        shared.store(made, std::memory_order_release);
    }
    return made;
}

} // namespace

void AbstractEditorObjectFactory::configureMainWindow(MainEditorWindow*) {}

std::shared_ptr<PreviewHighlightRenderer>
AbstractEditorObjectFactory::createPreviewHighlightRenderer(VtMediaLib::Color const&, float) {
    // Callers have to be ready for null, as there is no renderer to give here.
    return nullptr;
}

AbstractWidgetFactory* AbstractEditorObjectFactory::widgetFactory() const {
    // The lambda runs, if at all, before cached() returns, so capturing this does not outlive the
    // call.
    return cached(s_widgetFactory, [this] { return createWidgetFactory(); });
}

DragController* AbstractEditorObjectFactory::dragController() const {
    return cached(s_dragController, [this] { return createDragController(); });
}

Executor* AbstractEditorObjectFactory::executor() const {
    return cached(s_executor, [this] { return createExecutor(); });
}

ClipBoard* AbstractEditorObjectFactory::clipBoard() const {
    return cached(s_clipBoard, [this] { return createClipBoard(); });
}

Preferences* AbstractEditorObjectFactory::preferences() const {
    return cached(s_preferences, [this] { return createPreferences(); });
}

CaptionLanguageWrapper* AbstractEditorObjectFactory::captionLanguageWrapper() const {
    return cached(s_captionLanguageWrapper, [this] { return createCaptionLanguageWrapper(); });
}

ModifierFlagMonitor* AbstractEditorObjectFactory::modifierFlagMonitor() const {
    return cached(s_modifierFlagMonitor, [this] { return createModifierFlagMonitor(); });
}

UserAssistanceManager* AbstractEditorObjectFactory::userAssistanceManager() const {
    return cached(s_userAssistanceManager, [this] { return createUserAssistanceManager(); });
}

NotificationCenter* AbstractEditorObjectFactory::notificationCenter() const {
    return cached(s_notificationCenter, [this] { return createNotificationCenter(); });
}

UsageTracker* AbstractEditorObjectFactory::usageTracker() const {
    return cached(s_usageTracker, [this] { return createUsageTracker(); });
}

// Makes a new monitor on each call; modifierFlagMonitor() is the way to the shared one.
ModifierFlagMonitor* AbstractEditorObjectFactory::createModifierFlagMonitor() const {
    return new ModifierFlagMonitor();
}

} // namespace VtEditor
