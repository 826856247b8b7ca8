/*
 * A map keyed by target name behind one process-wide instance: entry() hands back a copy, and
 * setEntry() replaces whatever the target had before.
 */
#include "editor/qt/exporter/ShareCredentials.h"

namespace VtEditor {

ShareCredentials& ShareCredentials::shared() {
    static ShareCredentials credentials;
    return credentials;
}

std::optional<ShareCredential> ShareCredentials::entry(QString const& target) const {
    auto const found = m_entries.find(target);
    if (found == m_entries.end())
        return std::nullopt;
    return found->second;
}

void ShareCredentials::setEntry(QString const& target, ShareCredential const& credential) {
    m_entries[target] = credential;
}

} // namespace VtEditor
