/*
 * Keeps a list of observers and calls the matching ones directly within post, in the order they
 * registered. No lock is taken, so calls must not overlap between threads.
 */
#include "editor/cocoa/util/DefaultNotificationCenter.h"

#include <algorithm>

namespace VtEditor {

DefaultNotificationCenter& DefaultNotificationCenter::instance() {
    static DefaultNotificationCenter center;
    return center;
}

int DefaultNotificationCenter::addObserver(QString const& name, void const* object, Callback callback) {
    // Ids count upwards and are not handed out again after a removal, so post cannot mistake a
    // newer observer for a removed one.
    int const id = m_nextId++;
    m_registrations.push_back({id, name, object, std::move(callback)});
    return id;
}

void DefaultNotificationCenter::removeObserver(int registration) {
    std::erase_if(m_registrations, [registration](Registration const& r) { return r.id == registration; });
}

void DefaultNotificationCenter::post(QString const& name, void const* object) {
    // Observers may come and go while one is called: call those registered at posting that are
    // still registered.
    std::vector<int> ids;
    for (Registration const& registration : m_registrations) {
        // An observer registered without an object hears the name from any sender.
        if (registration.name == name && (!registration.object || registration.object == object))
            ids.push_back(registration.id);
    }
    for (int const id : ids) {
        auto const found = std::find_if(m_registrations.begin(), m_registrations.end(),
                                        [id](Registration const& r) { return r.id == id; });
        if (found == m_registrations.end())
            continue;
        // Copied because the callback may add or remove registrations, which can move or destroy
        // the stored one while it runs.
        Callback const callback = found->callback;
        callback(object);
    }
}

} // namespace VtEditor
