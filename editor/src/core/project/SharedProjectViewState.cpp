/*
 * Keeps the name of the selected view and tells observers of each selection or request to show an
 * action's properties, the latter going through the controller when there is one.
 */
#include "editor/core/project/SharedProjectViewState.h"

namespace VtEditor {

std::string const SharedProjectViewState::MediaViewName = "MediaViewName";
std::string const SharedProjectViewState::ActionViewName = "ActionViewName";
std::string const SharedProjectViewState::AudioViewName = "AudioViewName";
std::string const SharedProjectViewState::AutoframeViewName = "AutoframeViewName";

void SharedProjectViewState::selectViewNamed(std::string const& name) {
    m_selectedViewName = name;
    notify();
}

void SharedProjectViewState::showPropertiesForAction(std::shared_ptr<ZuMediaLib::Action const> action) {
    if (m_controller)
        m_controller->showPropertiesForAction(std::move(action));
    // Notifies after the controller has acted, and without a controller too.
    notify();
}

} // namespace VtEditor
