/*
 * Joins held-back bytes with new input and releases the largest whole number of chunks. Between
 * calls m_pendingLength stays below m_desiredSize, so the pending buffer, one chunk long, has room
 * for any remainder.
 */
#include "moviewriter/DataDivider.h"

#include <cstring>
#include <stdexcept>

namespace VtRenderLib {

namespace {

std::uint32_t checkedSize(std::uint32_t desiredSize) {
    // A chunk of no bytes would make every size a multiple and every division fail.
    if (desiredSize == 0)
        throw std::invalid_argument("DataDivider: the chunk size must not be 0");
    return desiredSize;
}

} // namespace

DataDivider::DataDivider() : DataDivider(2048) {}

DataDivider::DataDivider(std::uint32_t desiredSize)
    : m_desiredSize(checkedSize(desiredSize)), m_pending(desiredSize) {}

DataDivider::~DataDivider() = default;

bool DataDivider::filter(std::uint8_t const* input, std::uint32_t size, std::vector<std::uint8_t>& output) {
    output.clear();
    if (m_pendingLength == 0 && size % m_desiredSize == 0)
        return false;

    // 64 bits: a large input plus the pending bytes must not wrap around.
    std::uint64_t const total = std::uint64_t(m_pendingLength) + size;
    if (total < m_desiredSize) {
        std::memcpy(m_pending.data() + m_pendingLength, input, size);
        m_pendingLength += size;
        return true;
    }

    // With chunks of 4096, 1000 bytes pending and 8000 new, total is 9000: 8192 go out, 7192 of
    // them from the input, and 808 are held back.
    std::uint64_t const outputSize = total - total % m_desiredSize;
    std::uint64_t const fromInput = outputSize - m_pendingLength;
    output.resize(outputSize);
    // The pending bytes must be copied out before the new remainder overwrites them below.
    std::memcpy(output.data(), m_pending.data(), m_pendingLength);
    std::memcpy(output.data() + m_pendingLength, input, fromInput);
    m_pendingLength = std::uint32_t(total % m_desiredSize);
    std::memcpy(m_pending.data(), input + fromInput, m_pendingLength);
    return true;
}

void DataDivider::setDesiredSize(std::uint32_t desiredSize) {
    // A size of 0 throws here, before the held-back bytes are dropped.
    m_desiredSize = checkedSize(desiredSize);
    m_pending.assign(desiredSize, 0);
    m_pendingLength = 0;
}

} // namespace VtRenderLib
