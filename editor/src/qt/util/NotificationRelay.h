// Calls a function for each notification of a name posted on the application's default notification
// centre, from one object or, without one, from any; from its destruction on it calls nothing.
// Delivers on the posting thread; made and destroyed on the main thread.
#pragma once

#include <QString>
#include <functional>

namespace VtEditor {

class NotificationRelay {
public:
    NotificationRelay(QString const& name, void const* object, std::function<void()> function);
    ~NotificationRelay();
    NotificationRelay(NotificationRelay const&) = delete;
    NotificationRelay& operator=(NotificationRelay const&) = delete;

private:
    int m_registration;
};

} // namespace VtEditor
