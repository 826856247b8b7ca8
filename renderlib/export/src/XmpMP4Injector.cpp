/*
 * Copies a source file to a destination one box at a time, writing an XMP box ahead of media data
 * and raising the chunk offset tables to match. AddXmpFromRawData opens both files and hands them
 * to inject, which first asks hasMediaData whether the offsets have to move and then walks the
 * boxes in file order through a Copier. The Copier owns the read position, and that position is
 * also the start of the next box, so the source must be read through it alone. Both walks use
 * Nesting and boxEnd to keep a declared size inside its parent.
 */
#include "export/XmpMP4Injector.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace VtRenderLib {

namespace {

// Packs four characters in file order, so the result compares equal to a type read with be32:
// "moov" gives 0x6D6F6F76. Each character goes through uint8_t first, because a negative char
// would otherwise spread its sign over the higher bytes.
constexpr std::uint32_t fourCC(char const (&s)[5]) {
    return std::uint32_t(std::uint8_t(s[0])) << 24 | std::uint32_t(std::uint8_t(s[1])) << 16 |
           std::uint32_t(std::uint8_t(s[2])) << 8 | std::uint32_t(std::uint8_t(s[3]));
}

// The UUID of XMP packets in ISO base media files.
constexpr std::uint8_t kXmpUuid[16] = {0xBE, 0x7A, 0xCF, 0xCB, 0x97, 0xA9, 0x42, 0xE8,
                                       0x9C, 0x71, 0x99, 0x94, 0x91, 0xE3, 0xAF, 0xAC};
constexpr std::size_t kChunkSize = 65536;

// Owns one descriptor and closes it on each return path. A negative value means there is nothing
// to close.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(Fd const&) = delete;
    Fd& operator=(Fd const&) = delete;
    int get() const { return m_fd; }
    // False when closing reports a lost write.
    bool close() {
        // The member is cleared before the call, so the destructor cannot close the same number
        // again after another open has reused it.
        int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Repeats read until count bytes have arrived, since one call may deliver fewer. The result falls
// short of count at the end of the file or on an error, so callers compare it with what they asked
// for.
std::size_t readFully(int fd, void* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// A write may take only part of the buffer; the loop sends the rest from where it stopped and
// retries when a signal interrupts it.
bool writeFully(int fd, void const* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, static_cast<char const*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::uint32_t be32(std::uint8_t const* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint64_t be64(std::uint8_t const* p) {
    return std::uint64_t(be32(p)) << 32 | be32(p + 4);
}

void putBe32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

void putBe64(std::uint8_t* p, std::uint64_t v) {
    putBe32(p, std::uint32_t(v >> 32));
    putBe32(p + 4, std::uint32_t(v));
}

// The boxes whose children are walked instead of copied whole; they form the path down to the
// chunk offset tables. Both walks share this list, so they descend into the same boxes.
bool isContainer(std::uint32_t type) {
    return type == fourCC("moov") || type == fourCC("trak") || type == fourCC("minf") ||
           type == fourCC("stbl") || type == fourCC("mdia");
}

// Couples the two descriptors with the count of bytes read. It holds the caller's progress
// variable by reference and does not own the descriptors, so all of them must outlive it.
class Copier {
public:
    Copier(int source, int destination, std::uint64_t sourceLength, double& progress)
        : m_source(source), m_destination(destination), m_length(sourceLength), m_progress(progress) {}

    void updateProgress() {
        // An empty source would divide by zero. Otherwise 65536 bytes read of 262144 give 0.25.
        m_progress = m_length == 0 ? 0.0 : static_cast<double>(m_position) / static_cast<double>(m_length);
    }

    std::size_t read(void* buffer, std::size_t count) {
        std::size_t n = readFully(m_source, buffer, count);
        m_position += n;
        return n;
    }

    bool write(void const* buffer, std::size_t count) { return writeFully(m_destination, buffer, count); }

    // The bytes of the source read so far.
    std::uint64_t position() const { return m_position; }

    // Copies count payload bytes; false when the source ends first or a write fails.
    bool copy(std::uint64_t count) {
        if (count == 0)
            return true;
        // A small box gets a buffer of its own size, a large one goes through in pieces: 150000
        // bytes are copied as 65536, 65536 and 18928.
        std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(count, kChunkSize)));
        while (count > 0) {
            std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(count, chunk.size()));
            std::size_t got = read(chunk.data(), want);
            updateProgress();
            // The bytes that did arrive are written before the short read is reported, so the
            // destination keeps all that was read.
            if (!write(chunk.data(), got) || got != want)
                return false;
            count -= got;
        }
        return true;
    }

    // Raises each chunk offset of a table by delta; entries beyond the box are not taken from the
    // boxes that follow it.
    bool moveOffsets(std::uint64_t payload, std::size_t entrySize, std::uint64_t delta) {
        // The table opens with four bytes of version and flags and four of entry count. A payload
        // too short for them has no entries and is copied as it stands.
        std::uint8_t versionAndCount[8];
        if (payload < 8) {
            return copy(payload);
        }
        if (read(versionAndCount, 8) != 8 || !write(versionAndCount, 8))
            return false;
        payload -= 8;
        // Read as signed: a count with the top bit set is taken as no entries, and the whole table
        // is then copied unchanged.
        std::int32_t declared = static_cast<std::int32_t>(be32(versionAndCount + 4));
        std::uint64_t entries = declared > 0 ? std::uint64_t(declared) : 0;
        // The count is cut to the entries that fit. With 20 bytes left and 8-byte entries, a
        // declared 100 becomes 2, and the last 4 bytes are copied below.
        entries = std::min<std::uint64_t>(entries, payload / entrySize);
        // A whole number of entries, so that none is split between two rounds.
        std::vector<std::uint8_t> chunk(kChunkSize / entrySize * entrySize);
        std::uint64_t left = entries;
        while (left > 0) {
            std::size_t count =
                static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size() / entrySize));
            std::size_t bytes = count * entrySize;
            if (read(chunk.data(), bytes) != bytes)
                return false;
            for (std::size_t i = 0; i < count; ++i) {
                std::uint8_t* p = chunk.data() + i * entrySize;
                if (entrySize == 4)
                    putBe32(p, be32(p) + static_cast<std::uint32_t>(delta));
                else
                    putBe64(p, be64(p) + delta);
            }
            if (!write(chunk.data(), bytes))
                return false;
            left -= count;
        }
        updateProgress();
        // Whatever follows the entries still belongs to this box and must be copied, or the next
        // header would be read from the wrong place.
        return copy(payload - entries * entrySize);
    }

private:
    int m_source;
    int m_destination;
    std::uint64_t m_length;
    std::uint64_t m_position = 0;
    double& m_progress;
};

// The ends of the containers a box walk is inside, the outermost end first. Every box must end inside
// its innermost container, so that no declared size can carry the walk past its parent or back.
class Nesting {
public:
    explicit Nesting(std::uint64_t outerEnd) : m_ends{outerEnd} {}

    // Leaves the containers that end at or before the position.
    void leave(std::uint64_t position) {
        // One position can end several containers: if a trak and its moov both end at 1000, both
        // go. The outermost end stays, so end() has a value to return.
        while (m_ends.size() > 1 && position >= m_ends.back())
            m_ends.pop_back();
    }
    std::uint64_t end() const { return m_ends.back(); }
    void enter(std::uint64_t end) { m_ends.push_back(end); }

private:
    std::vector<std::uint64_t> m_ends;
};

// The end of the box at position of the declared size (the 32-bit one, or for 1 the 64-bit one after
// it), when it lies inside its container's end; nothing otherwise. A size too small for the box's own
// header (0 among them) stands for a box of its header alone.
std::optional<std::uint64_t> boxEnd(std::uint64_t position, std::uint64_t headerLength,
                                    std::uint64_t declared, std::uint64_t containerEnd) {
    // Raising the size to the header length also makes each walk advance by at least 8 bytes a
    // box, so a size of 0 cannot hold it in place.
    declared = std::max(declared, headerLength);
    // Compared by subtraction, since position + declared could wrap with a 64-bit size. At
    // position 100 in a container ending at 140, a size of 40 fits and 50 does not.
    if (position > containerEnd || declared > containerEnd - position)
        return std::nullopt;
    return position + declared;
}

// Whether the file holds media data anywhere: without it no XMP box goes in, so no offset may move.
// Walks the headers of the top-level boxes and of the containers the copy descends into.
bool hasMediaData(int source, std::uint64_t length) {
    std::uint64_t position = 0;
    Nesting nesting(length);
    for (;;) {
        nesting.leave(position);
        if (position + 8 > nesting.end())
            return false;
        std::uint8_t header[16];
        if (::pread(source, header, 8, static_cast<off_t>(position)) != 8)
            return false;
        std::uint32_t size = be32(header);
        std::uint32_t type = be32(header + 4);
        // Tested before the size is looked at, so media data whose declared size runs past the end
        // of the file still counts.
        if (type == fourCC("mdat"))
            return true;
        std::uint64_t headerLength = 8;
        std::uint64_t declared = size;
        if (size == 1) {
            if (position + 16 > nesting.end() ||
                ::pread(source, header + 8, 8, static_cast<off_t>(position + 8)) != 8)
                return false;
            headerLength = 16;
            declared = be64(header + 8);
        }
        auto const end = boxEnd(position, headerLength, declared, nesting.end());
        if (!end)
            return false;
        // For a container only the header is stepped over, which makes its first child the next
        // box. An empty one is left again at the start of the next round.
        if (isContainer(type)) {
            nesting.enter(*end);
            position += headerLength;
        } else {
            position = *end;
        }
    }
}

// Walks the source once, front to back. The tables may come before the media data, so whether they
// move is settled before the first byte is copied.
std::int32_t inject(int source, int destination, std::uint64_t sourceLength, unsigned char const* xmp,
                    std::uint32_t xmpLength, double& progress) {
    Copier copier(source, destination, sourceLength, progress);
    bool const moveOffsets = hasMediaData(source, sourceLength);
    // The 24 bytes are size, type and UUID. A packet of 1000 bytes makes a box of 1024, so a chunk
    // offset of 5000 becomes 6024.
    std::uint64_t const xmpBoxSize = std::uint64_t(xmpLength) + 24;
    std::uint8_t xmpHeader[24];
    putBe32(xmpHeader, static_cast<std::uint32_t>(xmpBoxSize));
    putBe32(xmpHeader + 4, fourCC("uuid"));
    std::copy(std::begin(kXmpUuid), std::end(kXmpUuid), xmpHeader + 8);

    // At the top a box may run past the end of the source: its bytes are copied until the source ends.
    Nesting nesting(std::numeric_limits<std::uint64_t>::max());
    for (;;) {
        copier.updateProgress();
        std::uint64_t const position = copier.position();
        nesting.leave(position);
        std::uint8_t header[16];
        // The first four bytes are read alone to tell the end of the source between boxes, which
        // is success, from an end inside a header, which is failure.
        std::size_t got = copier.read(header, 4);
        if (got == 0)
            return XmpMP4Injector::kSuccess;
        if (got < 4 || copier.read(header + 4, 4) < 4)
            return XmpMP4Injector::kFailure;
        // Unsigned: media data between 2 and 4 GiB still has a 32-bit size.
        std::uint32_t const size = be32(header);
        std::uint32_t const type = be32(header + 4);
        std::size_t headerLength = 8;
        std::uint64_t declared = size;
        if (size == 1) {
            if (copier.read(header + 8, 8) < 8)
                return XmpMP4Injector::kFailure;
            headerLength = 16;
            declared = be64(header + 8);
        }
        auto const end = boxEnd(position, headerLength, declared, nesting.end());
        if (!end) {
            // The header has already been taken from the source, so it is passed on before the
            // walk stops.
            copier.write(header, headerLength);
            return XmpMP4Injector::kFailure;
        }
        // Cannot go below zero, because boxEnd never returns an end that lies inside the box's own
        // header.
        std::uint64_t const payload = *end - position - headerLength;
        if (isContainer(type))
            nesting.enter(*end);

        // Goes out before the media data's own header, so all the media bytes shift by the full
        // size of the new box. An empty packet writes the header alone, and xmp may then be null.
        if (type == fourCC("mdat")) {
            if (!copier.write(xmpHeader, sizeof xmpHeader) || (xmpLength && !copier.write(xmp, xmpLength)))
                return XmpMP4Injector::kFailure;
        }
        if (!copier.write(header, headerLength))
            return XmpMP4Injector::kFailure;
        bool ok = true;
        // Tables that need no move fall through to the plain copy. A container matches no branch,
        // since the following rounds read its children.
        if (type == fourCC("stco") && moveOffsets)
            ok = copier.moveOffsets(payload, 4, xmpBoxSize);
        else if (type == fourCC("co64") && moveOffsets)
            ok = copier.moveOffsets(payload, 8, xmpBoxSize);
        else if (!isContainer(type))
            ok = copier.copy(payload);
        if (!ok)
            return XmpMP4Injector::kFailure;
    }
}

} // namespace

// The source is opened and checked first, because opening the destination truncates it: an
// unreadable source leaves an existing destination untouched.
std::int32_t XmpMP4Injector::AddXmpFromRawData(VtBase::CString sourcePath, VtBase::CString destinationPath,
                                               unsigned char const* xmp, std::uint32_t xmpLength,
                                               double& progress) {
    progress = 0;
    Fd source(::open(sourcePath.utf8().c_str(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0)
        return kFailure;
    struct stat st;
    // Only a regular file has the dependable size and the positioned reads that the walk relies
    // on.
    if (::fstat(source.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return kFailure;
    Fd destination(::open(destinationPath.utf8().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (destination.get() < 0)
        return kFailure;
    std::int32_t status = inject(source.get(), destination.get(), static_cast<std::uint64_t>(st.st_size), xmp,
                                 xmpLength, progress);
    // Closed by hand to see its result, which the destructor would drop. A write error reported
    // here turns a success into a failure.
    if (!destination.close())
        status = kFailure;
    return status;
}

// Decodes UTF-8 one character at a time into UTF-16.
VtBase::CString XmpMP4Injector::pathString(std::string const& utf8Path) {
    std::u16string text;
    for (std::size_t i = 0; i < utf8Path.size();) {
        unsigned char c = static_cast<unsigned char>(utf8Path[i]);
        char32_t cp = c;
        // The lead byte tells how many continuation bytes follow.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) {
            // Keeps the payload bits of the lead byte; each continuation byte adds six more. E2 82
            // AC gives 0x2, then 0x82, then 0x20AC.
            cp = c & (0x3F >> extra);
            // The bound on the index stops a sequence cut off by the end of the string from
            // reading past it.
            for (int k = 1; k <= extra && i + k < utf8Path.size(); ++k)
                cp = cp << 6 | (static_cast<unsigned char>(utf8Path[i + k]) & 0x3F);
        }
        i += 1 + extra;
        if (cp >= 0x10000) {
            // Characters beyond 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
            // which gives D83D and DE00.
            cp -= 0x10000;
            text.push_back(char16_t(0xD800 + (cp >> 10)));
            text.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            text.push_back(char16_t(cp));
        }
    }
    return VtBase::CString(text);
}

} // namespace VtRenderLib
