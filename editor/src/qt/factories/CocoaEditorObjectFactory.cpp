/*
 * Makes the Qt objects that stand behind the core's abstract service types. Ten of the create
 * calls return a fresh object from a plain `new` and keep no record of it, so two calls give two
 * separate objects and their lifetime is the caller's concern. The widget factory is the
 * exception: its call returns the address of a shared object. The two preview calls hand out
 * shared pointers, and the one for clips may come back empty.
 */
#include "editor/qt/factories/CocoaEditorObjectFactory.h"

#include "editor/qt/application/CocoaCaptionLanguageWrapper.h"
#include "editor/qt/application/CocoaExecutor.h"
#include "editor/qt/application/CocoaPreferences.h"
#include "editor/qt/application/CocoaTimer.h"
#include "editor/qt/application/CocoaUsageTracker.h"
#include "editor/qt/dragndrop/CocoaDragController.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/preview/CocoaPreviewHighlightRenderer.h"
#include "editor/qt/preview/CocoaPreviewVisualMedia.h"
#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"
#include "editor/qt/util/ClippingPasteboard.h"
#include "editor/qt/util/CocoaNotificationCenter.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/VisualMedia.h"
#include "screenmetadataloader/MacScreenMetaDataLoader.h"

namespace VtEditor {

// The function-local static runs its initialiser once, on the first call; the private constructor
// keeps outside code from making a second factory.
CocoaEditorObjectFactory& CocoaEditorObjectFactory::instance() {
    // Never destroyed: services the core keeps for the whole process point back at it.
    static CocoaEditorObjectFactory* const factory = new CocoaEditorObjectFactory();
    return *factory;
}

Timer* CocoaEditorObjectFactory::createTimer(double intervalSeconds, Timer::Callback callback,
                                             std::shared_ptr<Timer::TimerData> data) const {
    return new CocoaTimer(intervalSeconds, std::move(callback), std::move(data));
}

// A new side-file loader of the caller's own; start-up also installs one process-wide.
VtMediaLib::ScreenMetaDataLoader*
CocoaEditorObjectFactory::createScreenMetaDataLoader(std::weak_ptr<VtMediaLib::ProjectEditRate const>) const {
    return new ScreenMetaDataLoader_NS::MacScreenMetaDataLoader();
}

// Calling this again repeats `setLazyLoader` with the same pointer, because the static loader is
// built on the first call only. It is separate from the loaders `createScreenMetaDataLoader`
// returns.
void CocoaEditorObjectFactory::installScreenMetaDataLoader() {
    // Never destroyed: render threads may read a recording's side files until the process ends.
    static ScreenMetaDataLoader_NS::MacScreenMetaDataLoader* const loader =
        new ScreenMetaDataLoader_NS::MacScreenMetaDataLoader();
    VtMediaLib::ScreenMetaData::setLazyLoader(loader);
}

// The canvas works with visual clips only.
std::shared_ptr<PreviewMedia>
CocoaEditorObjectFactory::createPreviewMedia(std::shared_ptr<VtMediaLib::Media const> clip) {
    auto visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(clip);
    // The cast gives null both for a clip of another kind and for a null clip, so either one
    // yields an empty pointer that callers have to test for.
    if (!visual)
        return {};
    return CocoaPreviewVisualMedia::create(std::move(visual));
}

// The drop-zone outlines of the canvas.
std::shared_ptr<PreviewHighlightRenderer>
CocoaEditorObjectFactory::createPreviewHighlightRenderer(VtMediaLib::Color const& colour, float width) {
    return std::make_shared<CocoaPreviewHighlightRenderer>(colour, width);
}

ClipBoard* CocoaEditorObjectFactory::createClipBoard() const {
    return new CocoaClipBoard();
}

DragController* CocoaEditorObjectFactory::createDragController() const {
    return new CocoaDragController();
}

AbstractWidgetFactory* CocoaEditorObjectFactory::createWidgetFactory() const {
    // Unlike its neighbours this lends a shared object. Deleting it would leave the static pointer
    // inside `CocoaWidgetFactory::instance` dangling for every later caller.
    return &CocoaWidgetFactory::instance();
}

Executor* CocoaEditorObjectFactory::createExecutor() const {
    return new CocoaExecutor();
}

Preferences* CocoaEditorObjectFactory::createPreferences() const {
    return new CocoaPreferences();
}

CaptionLanguageWrapper* CocoaEditorObjectFactory::createCaptionLanguageWrapper() const {
    return new CocoaCaptionLanguageWrapper();
}

UserAssistanceManager* CocoaEditorObjectFactory::createUserAssistanceManager() const {
    return new CocoaUserAssistanceManager();
}

NotificationCenter* CocoaEditorObjectFactory::createNotificationCenter() const {
    return new CocoaNotificationCenter();
}

UsageTracker* CocoaEditorObjectFactory::createUsageTracker() const {
    return new CocoaUsageTracker();
}

} // namespace VtEditor
