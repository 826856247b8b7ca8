// The model's document format version, written into project documents and
// stand-alone drawings. Constant; any thread.
#pragma once

#include <string>

namespace VtMediaLib {

class Version {
public:
    // "2.0"
    static std::string const s_stringVal;
};

} // namespace VtMediaLib
