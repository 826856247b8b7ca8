// A sample description: the bytes of one 'stsd' entry of a QuickTime track (an image, sound or text
// description with its extension atoms, big-endian as in the file), so that a track can be rebuilt
// from it alone. Immutable once made and shared through SampleDescriptionHandle; any thread.
#pragma once

#include "moviewriter/MovieTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace VtRenderLib {

class SampleDescription {
public:
    enum class Kind { image, sound, text };

    SampleDescription(Kind kind, std::vector<uint8_t> bytes);

    // An image description for the codec, followed by the extension atoms (whole atoms, e.g. 'avcC').
    static SampleDescription image(OSType codecType, uint16_t width, uint16_t height, uint16_t depth,
                                   std::vector<uint8_t> const& extensions = {});
    // A version 0 sound description followed by the extension atoms (e.g. 'esds').
    static SampleDescription sound(OSType format, uint16_t channels, uint16_t bitsPerSample,
                                   uint32_t sampleRate, std::vector<uint8_t> const& extensions = {});
    // A text description: centred text in a box of that size, clipped to it.
    static SampleDescription text(int16_t boxWidth, int16_t boxHeight);

    // One atom: size, type and payload.
    static std::vector<uint8_t> atom(OSType type, std::vector<uint8_t> const& payload);

    // What an image description's pictures are coded in: the code points that video streams use
    // (1 is BT.709, 6 is BT.601 525-line) for the primaries, the transfer function and the YUV matrix,
    // in video range. Carried as a 'colr' extension of kind 'nclc'.
    struct Colours {
        uint16_t primaries = 0;
        uint16_t transfer = 0;
        uint16_t matrix = 0;
        bool operator==(Colours const&) const = default;
    };
    static std::vector<uint8_t> colourAtom(Colours const& colours);

    Kind kind() const { return m_kind; }
    std::vector<uint8_t> const& bytes() const { return m_bytes; }
    uint32_t size() const { return uint32_t(m_bytes.size()); }
    OSType format() const;

    uint16_t width() const;         // image
    uint16_t height() const;        // image
    uint16_t channels() const;      // sound
    uint16_t bitsPerSample() const; // sound
    uint32_t sampleRate() const;    // sound, whole Hz
    // The payload of the extension atom of that type, when the description has one.
    std::optional<std::vector<uint8_t>> extension(OSType type) const;
    // The colours of an image description's 'colr' extension, when it has one of kind 'nclc'.
    std::optional<Colours> colours() const;
    // Everything after the 16 bytes that all descriptions share (a text description's own fields).
    std::vector<uint8_t> body() const;

    bool operator==(SampleDescription const& other) const {
        return m_kind == other.m_kind && m_bytes == other.m_bytes;
    }

private:
    size_t fixedSize() const;
    uint16_t u16(size_t offset) const;
    uint32_t u32(size_t offset) const;

    Kind m_kind;
    std::vector<uint8_t> m_bytes;
};

using SampleDescriptionHandle = std::shared_ptr<SampleDescription const>;

} // namespace VtRenderLib
