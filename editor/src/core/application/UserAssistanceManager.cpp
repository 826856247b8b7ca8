/*
 * Puts a help entry into a widget's menu and leads a choice of it to the platform's topic opener.
 * The static function finds the factory's manager and forwards to addHelpMenuToWidget, whose menu
 * callback calls showHelpForTag.
 */
#include "editor/core/application/UserAssistanceManager.h"

#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/widgets/Widget.h"

namespace VtEditor {

namespace {

// Shown as they stand, in every language.
std::string helpTitle(std::string const& tag) {
    if (tag == UserAssistanceManager::timelineTag())
        return "Timeline Tutorials";
    if (tag == UserAssistanceManager::captionsTag())
        return "Caption Tutorials";
    if (tag == UserAssistanceManager::canvasTag())
        return "Canvas Tutorials";
    // An unknown tag gives an empty title; the entry is requested from the widget all the same.
    return std::string();
}

} // namespace

bool UserAssistanceManager::addHelpWithTagToWidget(Widget* widget, std::string const& tag) {
    AbstractEditorObjectFactory* factory = EditorObjectFactory::instance();
    UserAssistanceManager* manager = factory ? factory->userAssistanceManager() : nullptr;
    return manager && manager->addHelpMenuToWidget(widget, tag);
}

bool UserAssistanceManager::addHelpMenuToWidget(Widget* widget, std::string const& tag) {
    // The callback copies the tag but holds the manager as a plain pointer, so the manager must
    // outlive the menu entry.
    MenuItem* item = widget->addMenuItem(helpTitle(tag), [this, tag] { showHelpForTag(tag); }, {});
    // A second call for the same widget replaces the remembered item, and a null item is stored
    // too.
    m_helpItems[widget] = item;
    return item != nullptr;
}

void UserAssistanceManager::showHelpForTag(std::string const& tag) const {
    impShowHelpForTag(tag);
}

} // namespace VtEditor
