/*
 * Ties one registration to the object's lifetime: the constructor keeps the id that addObserver
 * answers, and the destructor hands it back to removeObserver.
 */
#include "editor/qt/util/NotificationRelay.h"

#include "editor/qt/util/DefaultNotificationCenter.h"

namespace VtEditor {

NotificationRelay::NotificationRelay(QString const& name, void const* object, std::function<void()> function)
    : m_registration(DefaultNotificationCenter::instance().addObserver(
          name, object, [function = std::move(function)](void const*) { function(); })) {}

NotificationRelay::~NotificationRelay() {
    DefaultNotificationCenter::instance().removeObserver(m_registration);
}

} // namespace VtEditor
