// An error while reading a project document, with the line and column where it was found.
// Thrown by value and caught by reference; any thread may throw and copy it.
#pragma once

#include "medialib/exceptions/VtMediaLibException.h"

#include <string>

namespace VtMediaLib {

class ParserException : public VtMediaLibException {
public:
    ParserException(std::string const& message, int line, int column);

    // The message, " line:", the line, " col:", the column, run together.
    char const* what() const noexcept override { return m_composed.c_str(); }

    int line() const { return m_line; }
    int column() const { return m_column; }

private:
    int m_line;
    int m_column;
    std::string m_composed;
};

} // namespace VtMediaLib
