/*
 * Adds a tutorials item to a widget's menu and opens help topics, each named by a fixed tag
 * string. The two static helpers look the manager up through the editor's object factory and pass
 * the call on to the instance methods. The menu item, when chosen, ends in showHelpForTag, which
 * counts the use and hands the tag to the derived class's impShowHelpForTag.
 */
#include "editor/core/userassistance/UserAssistanceManager.h"

#include "editor/core/application/UsageTracker.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/widgets/Widget.h"

namespace VtEditor {

bool UserAssistanceManager::addHelpWithTagToWidget(Widget* widget, std::string const& tag) {
    // Either step may yield nothing: no factory, or a factory without a manager. Both give false
    // here, and the widget is left untouched.
    AbstractEditorObjectFactory const* factory = EditorObjectFactory::instance();
    UserAssistanceManager* manager = factory ? factory->userAssistanceManager() : nullptr;
    return manager && manager->addHelpMenuToWidget(widget, tag);
}

void UserAssistanceManager::showHelpWithTag(std::string const& tag) {
    AbstractEditorObjectFactory const* factory = EditorObjectFactory::instance();
    if (UserAssistanceManager* manager = factory ? factory->userAssistanceManager() : nullptr)
        manager->showHelpForTag(tag);
}

bool UserAssistanceManager::addHelpMenuToWidget(Widget* widget, std::string const& tag) {
    // Only the three areas with tutorials of their own name them; the titles are not localized.
    std::string title;
    // For any other tag the title stays empty and the item is still asked for.
    if (tag == timelineTag())
        title = "Timeline Tutorials";
    else if (tag == captionsTag())
        title = "Caption Tutorials";
    else if (tag == canvasTag())
        title = "Canvas Tutorials";
    // The callback holds its own copy of the tag, as the reference may be gone by the time the
    // item is chosen, but only a bare this: the manager must outlive the item.
    MenuItem* item = widget->addMenuItem(title, [this, tag] { showHelpForTag(tag); }, {});
    m_helpItems[widget] = item;
    return item != nullptr;
}

void UserAssistanceManager::showHelpForTag(std::string const& tag) const {
    // Counting is optional; without a tracker the topic still opens.
    if (UsageTracker* tracker = UsageTracker::instance())
        tracker->increaseCountForKey(UsageTracker::Tutorial, 1);
    impShowHelpForTag(tag);
}

// addHelpMenuToWidget picks its titles by calling these methods, so the strings are not repeated
// there.
std::string UserAssistanceManager::canvasTag() {
    return "urlForTutorialViewerCanvas";
}
std::string UserAssistanceManager::propertiesTag() {
    return "urlForTutorialViewerProperties";
}
std::string UserAssistanceManager::recorderTag() {
    return "urlForTutorialViewerRecorder";
}
std::string UserAssistanceManager::timelineTag() {
    return "urlForTutorialViewerTimeline";
}
std::string UserAssistanceManager::annotationsTag() {
    return "urlForTutorialViewerAnnotations";
}
std::string UserAssistanceManager::mediaTag() {
    return "urlForTutorialViewerMedia";
}
std::string UserAssistanceManager::animationsTag() {
    return "urlForTutorialViewerAnimations";
}
std::string UserAssistanceManager::transitionsTag() {
    return "urlForTutorialViewerTransitions";
}
std::string UserAssistanceManager::videoFXTag() {
    return "urlForTutorialViewerVideoFX";
}
std::string UserAssistanceManager::audioFXTag() {
    return "urlForTutorialViewerAudioFX";
}
std::string UserAssistanceManager::cursorFXTag() {
    return "urlForTutorialViewerCursorFX";
}
std::string UserAssistanceManager::captionsTag() {
    return "urlForTutorialViewerCaptions";
}
std::string UserAssistanceManager::mainTag() {
    return "urlForTutorialViewerMain";
}
std::string UserAssistanceManager::gettingStartedTag() {
    return "urlForTutorialViewerGettingStarted";
}

} // namespace VtEditor
