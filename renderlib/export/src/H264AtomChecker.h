// Tells whether compression settings (or an export component's settings) choose H.264: walks a
// container of atoms (size, type, payload; big-endian) and looks for an 'sptl' atom whose payload
// starts with 'avc1'. Used by the QuickTime exporter to decide on the gamma of its input pictures.
// One walk per checker; any thread.
#pragma once

#include "moviewriter/CompressionSettings.h"

#include <cstddef>
#include <cstdint>

namespace VtRenderLib {

class H264AtomChecker {
public:
    // Walks every atom of the container, also after H.264 was found. A payload is taken as child
    // atoms where it parses as such; an atom whose size runs past its parent ends that level.
    void parseAtom(QTAtomContainer const& container);
    bool found() const { return m_found; }

private:
    void parseAtom(std::uint8_t const* data, std::size_t size, OSType atomType, int depth);
    void parseChildren(std::uint8_t const* data, std::size_t size, int depth);

    bool m_found = false;
};

} // namespace VtRenderLib
