/*
 * Answers the one configured key with the bin and gives null for any other.
 */
#include "actionlib/ActionBinDataProvider.h"

#include "actionlib/ActionBin.h"

namespace ZuMediaLib {

std::shared_ptr<VtMediaLib::XMLableCloneable const>
ActionBinDataProvider::valueForKey(std::string const& key) const {
    if (key != m_key)
        return nullptr;
    return m_bin;
}

} // namespace ZuMediaLib
