#include "datatypes/XMLIdentified.h"

#include "datatypes/IdentManager.h"

namespace VtMediaLib {

unsigned XMLIdentified::newXMLIdent() {
    return IdentManager::instance()->newIdent();
}

void XMLIdentified::retireXMLIdent(unsigned ident) {
    IdentManager::instance()->retireIdent(ident);
}

} // namespace VtMediaLib
