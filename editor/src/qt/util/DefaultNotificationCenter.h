// The application's default notification centre: named notifications posted with an object (or
// none), delivered at once, on the posting thread, to every observer of that name that observes
// either that object or any object. An observer is removed by its registration id; no call reaches
// it afterwards. Main thread only.
#pragma once

#include <QString>
#include <functional>
#include <map>

namespace VtEditor {

class DefaultNotificationCenter {
public:
    using Callback = std::function<void(void const* object)>;

    static DefaultNotificationCenter& instance();

    // Observes the name from the object, or from any object when it is null; answers the
    // registration's id.
    int addObserver(QString const& name, void const* object, Callback callback);
    void removeObserver(int registration);
    void post(QString const& name, void const* object = nullptr);

private:
    struct Registration {
        QString name;
        void const* object;
        Callback callback;
    };
    // By id, so the observers of a long timeline come and go in logarithmic time, called in the
    // order they registered.
    std::map<int, Registration> m_registrations;
    int m_nextId = 1;
};

} // namespace VtEditor
