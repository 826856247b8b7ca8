#include "export/H264AtomChecker.h"

namespace VtRenderLib {

namespace {

constexpr std::size_t kAtomHeaderSize = 8;
// Settings nest a few levels at most; a deeper tree is not followed further.
constexpr int kMaxDepth = 16;

std::uint32_t be32(std::uint8_t const* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

} // namespace

void H264AtomChecker::parseAtom(QTAtomContainer const& container) {
    // The container itself is the atom of type 0: it has no data of its own, only children.
    parseChildren(container.bytes.data(), container.bytes.size(), 0);
}

void H264AtomChecker::parseAtom(std::uint8_t const* data, std::size_t size, OSType atomType, int depth) {
    if (atomType == fourCharCode("sptl") && size >= 4 && be32(data) == fourCharCode("avc1"))
        m_found = true;
    if (depth < kMaxDepth)
        parseChildren(data, size, depth + 1);
}

void H264AtomChecker::parseChildren(std::uint8_t const* data, std::size_t size, int depth) {
    std::size_t offset = 0;
    while (size - offset >= kAtomHeaderSize) {
        std::uint32_t const atomSize = be32(data + offset);
        if (atomSize < kAtomHeaderSize || atomSize > size - offset)
            return;
        parseAtom(data + offset + kAtomHeaderSize, atomSize - kAtomHeaderSize, be32(data + offset + 4),
                  depth);
        offset += atomSize;
    }
}

} // namespace VtRenderLib
