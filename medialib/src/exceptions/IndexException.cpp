/*
 * Builds the message in a helper, because the base class needs it before the index is stored; 7
 * gives "Invalid index:7".
 */
#include "medialib/exceptions/IndexException.h"

#include <sstream>

namespace VtMediaLib {

namespace {

std::string indexMessage(int index) {
    std::ostringstream out;
    out << "Invalid index:" << index;
    return out.str();
}

} // namespace

IndexException::IndexException(int index) : VtMediaLibException(indexMessage(index)), m_index(index) {}

} // namespace VtMediaLib
