/*
 * Carries the properties controller's messages to one messenger. Selection, playhead and history
 * messages are dropped while the relay is inactive, whereas activation and deactivation reach the
 * messenger without that check. The messenger is a raw pointer and must outlive the relay; the
 * controller is held weakly.
 */
#include "editor/qt/properties/PropertyMessageRelay.h"

#include <stdexcept>

namespace VtEditor {

std::unique_ptr<PropertyMessageRelay>
PropertyMessageRelay::newPropertyMessageRelay(std::shared_ptr<AbstractPropertiesController> const& controller,
                                              PropertyMessageProtocol* messenger) {
    return std::make_unique<PropertyMessageRelay>(controller, messenger);
}

PropertyMessageRelay::PropertyMessageRelay(std::shared_ptr<AbstractPropertiesController> const& controller,
                                           PropertyMessageProtocol* messenger)
    : m_controller(controller), m_messenger(messenger) {
    // Both checks come before the registration, so a constructor that throws leaves no pointer to
    // the unfinished relay in the controller; the destructor would not run to remove it.
    if (!controller)
        throw std::invalid_argument("Invalid parameter not satisfying: inModelController != Nil");
    if (!messenger)
        throw std::invalid_argument("Invalid parameter not satisfying: messenger != Nil");
    // Registered at once; silent until activated.
    controller->addProperty(this);
}

PropertyMessageRelay::~PropertyMessageRelay() {
    // The controller may already be gone, and then there is no list to leave.
    if (auto const controller = m_controller.lock())
        controller->removeProperty(this);
}

void PropertyMessageRelay::selectionChanged() {
    if (isActive())
        m_messenger->selectionChanged();
}

void PropertyMessageRelay::adjustUserInterfaceToPlayheadTime(
    long long, std::shared_ptr<AbstractCachedProjectState> const& state) {
    if (isActive())
        m_messenger->adjustUserInterfaceToPlayheadPropertyMessage(state);
}

void PropertyMessageRelay::commandHistoryChanged() {
    if (isActive())
        m_messenger->commandHistoryChangedPropertyMessage();
}

void PropertyMessageRelay::activate(std::shared_ptr<AbstractPropertiesController> const& controller) {
    AbstractPropertyInterface::activate(controller);
    m_messenger->activatePropertyMessage();
}

void PropertyMessageRelay::deactivate(std::shared_ptr<AbstractPropertiesController> const& controller) {
    AbstractPropertyInterface::deactivate(controller);
    // Every registration goes, the one made at creation too.
    controller->removeProperty(this);
    // Sent last, when the relay is already unregistered.
    m_messenger->deactivatePropertyMessage();
}

} // namespace VtEditor
