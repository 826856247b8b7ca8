/*
 * Keeps a controller's observers by token and calls those registered under the posted name, in the
 * order they were added, on the posting thread and without a lock.
 */
#include "krysharingplugin/KrySharingProtocols.h"

#include <vector>

namespace KrySharing {

int KrySharingProfileViewControllerProtocol::addObserver(QString const& name, Observer observer) {
    int const token = m_nextToken++;
    m_observers.emplace(token, std::make_pair(name, std::move(observer)));
    return token;
}

void KrySharingProfileViewControllerProtocol::removeObserver(int token) {
    m_observers.erase(token);
}

void KrySharingProfileViewControllerProtocol::postNotification(QString const& name) {
    // An observer may remove itself or others while it is told.
    std::vector<int> tokens;
    for (auto const& [token, entry] : m_observers)
        if (entry.first == name)
            tokens.push_back(token);
    for (int const token : tokens)
        if (auto const found = m_observers.find(token); found != m_observers.end()) {
            // Copied, since an observer that removes itself would otherwise destroy the function
            // still running.
            Observer const observer = found->second.second;
            observer(*this);
        }
}

} // namespace KrySharing
