/*
 * Posting works in two passes: the ids that match are collected first, then each is looked up
 * again just before its call, so a callback may add or remove observers without breaking the loop.
 */
#include "editor/qt/util/DefaultNotificationCenter.h"

#include <vector>

namespace VtEditor {

DefaultNotificationCenter& DefaultNotificationCenter::instance() {
    static DefaultNotificationCenter center;
    return center;
}

int DefaultNotificationCenter::addObserver(QString const& name, void const* object, Callback callback) {
    int const id = m_nextId++;
    // Ids rise with each registration, so the new entry belongs at the end and the hint spares the
    // search.
    m_registrations.emplace_hint(m_registrations.end(), id, Registration{name, object, std::move(callback)});
    return id;
}

void DefaultNotificationCenter::removeObserver(int registration) {
    m_registrations.erase(registration);
}

void DefaultNotificationCenter::post(QString const& name, void const* object) {
    // Observers may come and go while one is called: call those registered at posting that are
    // still registered.
    std::vector<int> ids;
    for (auto const& [id, registration] : m_registrations) {
        if (registration.name == name && (!registration.object || registration.object == object))
            ids.push_back(id);
    }
    for (int const id : ids) {
        auto const found = m_registrations.find(id);
        if (found == m_registrations.end())
            continue;
        // Copied, because a callback may remove its own registration and would otherwise destroy
        // the function while it runs.
        Callback const callback = found->second.callback;
        callback(object);
    }
}

} // namespace VtEditor
