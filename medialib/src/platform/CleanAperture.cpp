#include "medialib/platform/CleanAperture.h"

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace VtMediaLib::platform {

namespace {

// A movie box larger than this is not read: no real movie's index comes near it.
constexpr std::uint64_t kMaxMovieBox = 64u * 1024 * 1024;

std::uint32_t be32(unsigned char const* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

std::uint16_t be16(unsigned char const* at) {
    return std::uint16_t(at[0] << 8 | at[1]);
}

std::uint64_t be64(unsigned char const* at) {
    return std::uint64_t(be32(at)) << 32 | be32(at + 4);
}

// One box inside a span of bytes.
struct Box {
    std::string_view type;
    unsigned char const* body = nullptr;
    std::size_t size = 0; // of the body
};

// The boxes laid one after the other in [begin, end); stops at the first whose size does not fit.
std::vector<Box> boxesIn(unsigned char const* begin, unsigned char const* end) {
    std::vector<Box> boxes;
    while (end - begin >= 8) {
        std::uint64_t size = be32(begin);
        std::size_t header = 8;
        if (size == 1) {
            if (end - begin < 16)
                break;
            size = be64(begin + 8);
            header = 16;
        } else if (size == 0) {
            size = std::uint64_t(end - begin);
        }
        if (size < header || size > std::uint64_t(end - begin))
            break;
        boxes.push_back(Box{std::string_view(reinterpret_cast<char const*>(begin + 4), 4), begin + header,
                            std::size_t(size - header)});
        begin += size;
    }
    return boxes;
}

std::optional<Box> child(Box const& parent, std::string_view type) {
    for (Box const& box : boxesIn(parent.body, parent.body + parent.size))
        if (box.type == type)
            return box;
    return std::nullopt;
}

std::optional<Box> path(Box box, std::initializer_list<std::string_view> types) {
    for (std::string_view type : types) {
        std::optional<Box> const next = child(box, type);
        if (!next)
            return std::nullopt;
        box = *next;
    }
    return box;
}

std::optional<std::uint32_t> trackId(Box const& track) {
    std::optional<Box> const header = child(track, "tkhd");
    if (!header || header->size < 4)
        return std::nullopt;
    // Version 1 keeps its times in 64 bits.
    std::size_t const at = header->body[0] == 1 ? 20 : 12;
    if (header->size < at + 4)
        return std::nullopt;
    return be32(header->body + at);
}

bool isVideo(Box const& track) {
    std::optional<Box> const handler = path(track, {"mdia", "hdlr"});
    return handler && handler->size >= 12 && std::memcmp(handler->body + 8, "vide", 4) == 0;
}

// The 'clap' extension of the track's first sample description. A video sample description has 8
// bytes of box header, 8 of the general entry (6 reserved, 2 data reference index) and 70 of picture
// fields (version, revision, vendor, qualities, width, height, resolutions, data size, frame count,
// compressor name, depth and colour table ID) before its extensions; a colour table ID of 0 puts a
// colour table (seed, flags, last index, then 8 bytes a colour) between them.
std::optional<CleanAperture> apertureOf(Box const& track) {
    std::optional<Box> const descriptions = path(track, {"mdia", "minf", "stbl", "stsd"});
    if (!descriptions || descriptions->size < 8 || be32(descriptions->body + 4) == 0)
        return std::nullopt;
    std::vector<Box> const entries = boxesIn(descriptions->body + 8, descriptions->body + descriptions->size);
    if (entries.empty())
        return std::nullopt;
    Box const& entry = entries.front();
    constexpr std::size_t kPictureFields = 8 + 70;
    if (entry.size < kPictureFields)
        return std::nullopt;
    std::size_t extensions = kPictureFields;
    if (be16(entry.body + kPictureFields - 2) == 0) {
        if (entry.size < extensions + 8)
            return std::nullopt;
        extensions += 8 + (std::size_t(be16(entry.body + extensions + 6)) + 1) * 8;
        if (entry.size < extensions)
            return std::nullopt;
    }
    for (Box const& extension : boxesIn(entry.body + extensions, entry.body + entry.size)) {
        if (extension.type != "clap" || extension.size < 32)
            continue;
        CleanAperture aperture{be32(extension.body), be32(extension.body + 4), be32(extension.body + 8),
                               be32(extension.body + 12)};
        if (aperture.widthN == 0 || aperture.widthD == 0 || aperture.heightN == 0 || aperture.heightD == 0)
            return std::nullopt;
        return aperture;
    }
    return std::nullopt;
}

// The body of the file's top-level movie box, found by stepping over the boxes before it.
std::optional<std::vector<unsigned char>> movieBox(std::string const& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    unsigned char header[16];
    while (in.read(reinterpret_cast<char*>(header), 8)) {
        std::uint64_t size = be32(header);
        std::uint64_t headerSize = 8;
        if (size == 1) {
            if (!in.read(reinterpret_cast<char*>(header + 8), 8))
                return std::nullopt;
            size = be64(header + 8);
            headerSize = 16;
        }
        bool const isMovie = std::memcmp(header + 4, "moov", 4) == 0;
        if (size == 0 && !isMovie)
            return std::nullopt;
        if (size != 0 && size < headerSize)
            return std::nullopt;
        if (isMovie) {
            std::vector<unsigned char> body;
            if (size == 0) {
                // The box runs to the end of the file.
                std::istreambuf_iterator<char> at(in);
                for (std::istreambuf_iterator<char> const end; at != end; ++at) {
                    if (body.size() == kMaxMovieBox)
                        return std::nullopt;
                    body.push_back(static_cast<unsigned char>(*at));
                }
            } else {
                if (size - headerSize > kMaxMovieBox)
                    return std::nullopt;
                body.resize(std::size_t(size - headerSize));
                if (!in.read(reinterpret_cast<char*>(body.data()), std::streamsize(body.size())))
                    return std::nullopt;
            }
            return body;
        }
        in.seekg(std::streamoff(size - headerSize), std::ios::cur);
    }
    return std::nullopt;
}

} // namespace

std::map<std::uint32_t, CleanAperture> readCleanApertures(std::string const& file) {
    std::map<std::uint32_t, CleanAperture> apertures;
    std::optional<std::vector<unsigned char>> const movie = movieBox(file);
    if (!movie)
        return apertures;
    for (Box const& box : boxesIn(movie->data(), movie->data() + movie->size())) {
        if (box.type != "trak" || !isVideo(box))
            continue;
        std::optional<std::uint32_t> const id = trackId(box);
        std::optional<CleanAperture> const aperture = apertureOf(box);
        if (id && aperture)
            apertures.emplace(*id, *aperture);
    }
    return apertures;
}

} // namespace VtMediaLib::platform
