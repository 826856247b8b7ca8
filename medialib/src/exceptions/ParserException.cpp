/*
 * Composes the full text at construction, so that what() has nothing to allocate.
 */
#include "medialib/exceptions/ParserException.h"

#include <sstream>

namespace VtMediaLib {

ParserException::ParserException(std::string const& message, int line, int column)
    : VtMediaLibException(message), m_line(line), m_column(column) {
    std::ostringstream out;
    // "bad tag", 3, 7 gives "bad tag line:3 col:7".
    out << message << " line:" << line << " col:" << column;
    m_composed = out.str();
}

} // namespace VtMediaLib
