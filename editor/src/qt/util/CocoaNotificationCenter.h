// The editor core's notification centre on Qt: a posted name goes to the application's default
// notification centre, without object, to every observer of that name. Registering through the core
// reaches no one here: the core's own observers are its model's. Made once by the editor-object
// factory; main thread only.
#pragma once

#include "editor/core/factories/NotificationCenter.h"

namespace VtEditor {

class CocoaNotificationCenter : public NotificationCenter {
public:
    void postNotification(std::string const& name) override;
    void registerForNotification(std::string const& name, std::function<void()> callback) override;
};

} // namespace VtEditor
