// The process-wide pool of object numbers: hands out 0, 1, 2, ... and reuses
// retired numbers last-in first-out. One instance, made on first use and kept
// until the process ends. It has no lock: call it from one thread at a time.
#pragma once

#include "medialib/datatypes/VtObject.h"

#include <cstdint>
#include <vector>

namespace VtMediaLib {

class IdentManager : public VtObject {
public:
    static IdentManager* instance();

    unsigned newIdent();
    void retireIdent(unsigned ident);

private:
    IdentManager() = default;

    std::uint32_t m_nextIdent = 0;
    std::vector<std::uint32_t> m_retired; // in order of retirement; the back is reused first
};

} // namespace VtMediaLib
