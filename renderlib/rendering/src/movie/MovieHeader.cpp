#include "rendering/movie/MovieHeader.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace VtRenderLib {

namespace {

std::uint64_t bigEndian(unsigned char const* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// A box: where its content starts and ends in the file, and its type.
struct Box {
    std::uint64_t contentBegin = 0;
    std::uint64_t end = 0;
    std::array<char, 4> type{};
};

// The box that starts at `at`, which must end by `limit`; nothing when no whole box header is there.
std::optional<Box> boxAt(std::ifstream& file, std::uint64_t at, std::uint64_t limit) {
    unsigned char header[16];
    file.clear();
    file.seekg(static_cast<std::streamoff>(at));
    if (limit < at + 8 || !file.read(reinterpret_cast<char*>(header), 8))
        return std::nullopt;
    Box box;
    std::copy(header + 4, header + 8, box.type.begin());
    std::uint64_t size = bigEndian(header, 4);
    box.contentBegin = at + 8;
    if (size == 1) {
        // A 64-bit size follows the type.
        if (limit < at + 16 || !file.read(reinterpret_cast<char*>(header + 8), 8))
            return std::nullopt;
        size = bigEndian(header + 8, 8);
        box.contentBegin = at + 16;
    } else if (size == 0) {
        // The last box runs to the end of what holds it.
        size = limit - at;
    }
    if (size < box.contentBegin - at || size > limit - at)
        return std::nullopt;
    box.end = at + size;
    return box;
}

std::optional<Box> findBox(std::ifstream& file, std::uint64_t begin, std::uint64_t end, char const* type) {
    while (std::optional<Box> const box = boxAt(file, begin, end)) {
        if (std::equal(box->type.begin(), box->type.end(), type))
            return box;
        if (box->end <= begin)
            return std::nullopt;
        begin = box->end;
    }
    return std::nullopt;
}

} // namespace

std::optional<MovieHeader> MovieHeader::read(std::string const& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return std::nullopt;
    auto const length = static_cast<std::uint64_t>(file.tellg());
    std::optional<Box> const movie = findBox(file, 0, length, "moov");
    if (!movie)
        return std::nullopt;
    std::optional<Box> const header = findBox(file, movie->contentBegin, movie->end, "mvhd");
    if (!header)
        return std::nullopt;
    // Version 1 widens the creation and modification times and the duration to 64 bits. After the
    // duration come the rate (4 bytes), the volume (2), 10 reserved bytes, the matrix (36), the
    // preview time and duration (4 each), then the poster time (4).
    std::array<unsigned char, 96> bytes{};
    std::uint64_t const available = header->end - header->contentBegin;
    file.clear();
    file.seekg(static_cast<std::streamoff>(header->contentBegin));
    if (available < 4 || !file.read(reinterpret_cast<char*>(bytes.data()), 4))
        return std::nullopt;
    bool const wide = bytes[0] == 1;
    std::uint64_t const scaleAt = wide ? 20 : 12;
    std::uint64_t const posterAt = wide ? 92 : 80;
    if (available < posterAt + 4 ||
        !file.read(reinterpret_cast<char*>(bytes.data() + 4), static_cast<std::streamsize>(posterAt)))
        return std::nullopt;
    MovieHeader result;
    result.timeScale = static_cast<long long>(bigEndian(bytes.data() + scaleAt, 4));
    result.posterTime = static_cast<long long>(bigEndian(bytes.data() + posterAt, 4));
    if (result.timeScale <= 0)
        return std::nullopt;
    return result;
}

} // namespace VtRenderLib
