// Rewrites file paths while a project document is written (for example to make
// media paths relative to the package). Owned by the XMLOptions of one write
// through a shared pointer; used by the writing thread only.
#pragma once

#include <string>

namespace VtMediaLib {

class StringModifier {
public:
    virtual ~StringModifier() = default;
    virtual std::string modify(std::string const& path) = 0;
};

} // namespace VtMediaLib
