// Cuts a stream of PCM bytes into chunks of whole encoder packets: what does not fill a packet is held
// back until the next call. Owned by one encoder and used by one thread.
#pragma once

#include <cstdint>
#include <vector>

namespace VtRenderLib {

class DataDivider {
public:
    DataDivider();
    explicit DataDivider(std::uint32_t desiredSize);
    virtual ~DataDivider();

    // False: the input is already a whole number of chunks and nothing is held back, so the caller
    // uses it as it is. True: `output` holds the bytes to use now (pending bytes first), or is empty
    // when everything was held back.
    bool filter(std::uint8_t const* input, std::uint32_t size, std::vector<std::uint8_t>& output);
    // Starts over with chunks of the new size; meant for set-up, before any data.
    void setDesiredSize(std::uint32_t desiredSize);

    std::uint32_t desiredSize() const { return m_desiredSize; }
    // The bytes held back, in order.
    std::uint8_t const* pending() const { return m_pending.data(); }
    std::uint32_t pendingLength() const { return m_pendingLength; }
    // Forgets the bytes held back, once the caller has taken them.
    void clearPending() { m_pendingLength = 0; }

private:
    std::uint32_t m_desiredSize;
    std::vector<std::uint8_t> m_pending;
    std::uint32_t m_pendingLength = 0;
};

} // namespace VtRenderLib
