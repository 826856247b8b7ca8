/*
 * Forwards both static calls to the shared IdentManager instance, so this class keeps no numbering
 * state.
 */
#include "medialib/datatypes/XMLIdentified.h"

#include "medialib/datatypes/IdentManager.h"

namespace VtMediaLib {

unsigned XMLIdentified::newXMLIdent() {
    return IdentManager::instance()->newIdent();
}

void XMLIdentified::retireXMLIdent(unsigned ident) {
    IdentManager::instance()->retireIdent(ident);
}

} // namespace VtMediaLib
