// Process-wide named notifications (display preferences changed, ...). Implemented by the platform;
// one per process, from the editor-object factory; main thread only.
#pragma once

#include <functional>
#include <string>

namespace VtEditor {

class NotificationCenter {
public:
    virtual void postNotification(std::string const& name) = 0;
    virtual void registerForNotification(std::string const& name, std::function<void()> callback) = 0;

protected:
    ~NotificationCenter() = default;
};

} // namespace VtEditor
