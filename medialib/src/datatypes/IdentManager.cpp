/*
 * Takes a number from the counter only when no retired one is waiting.
 */
#include "medialib/datatypes/IdentManager.h"

namespace VtMediaLib {

IdentManager* IdentManager::instance() {
    static IdentManager s_instance;
    return &s_instance;
}

unsigned IdentManager::newIdent() {
    if (!m_retired.empty()) {
        std::uint32_t const ident = m_retired.back();
        m_retired.pop_back();
        return ident;
    }
    return m_nextIdent++;
}

// Retire a number once, and only when nothing uses it any more: the next newIdent() hands it out
// again.
void IdentManager::retireIdent(unsigned ident) {
    m_retired.push_back(ident);
}

} // namespace VtMediaLib
