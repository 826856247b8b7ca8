/*
 * Writes a QuickTime movie through libavformat's "mov" muxer over a file descriptor it opens
 * itself, then rebuilds the 'moov' resource at the file's end. Samples enter by Media::addSample
 * and Movie::add; until beginWriting has been called and each media has a description they are
 * held in memory or a spool file, after which openMuxerIfReady writes the header, drains them in
 * order, and later samples go straight to write. finish forces the header if need be, has the
 * muxer write its trailer, and replaces the resource with one that carries the tracks' edits,
 * references and header fields. The movie's lock guards the state that medias share with the
 * muxer, and stored handlers run while it is held.
 */
#include "moviewriter/platform/Movie.h"

#include "moviewriter/platform/CodecConfig.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace VtRenderLib::platform {

namespace {

// Bytes gather in a buffer of this size before writePacket sees them, so a stored sample may not
// be in the file until flush or finish.
constexpr int kIoBufferSize = 256 * 1024;
// Samples that wait for the movie to begin stay in memory up to this much, then go to a spool file.
constexpr size_t kWaitingInMemory = 32 * 1024 * 1024;

std::string avErrorText(int status) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(status, text, sizeof text);
    return text;
}

// Numbers in QuickTime atoms are big-endian, so the bytes 00 00 02 58 read as 600. The caller
// makes sure that four bytes are there.
uint32_t readU32(uint8_t const* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
void writeU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}
void writeU16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 8), p[1] = uint8_t(v);
}
void appendU32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4];
    writeU32(b, v);
    out.insert(out.end(), b, b + 4);
}

// A size as the unsigned 16.16 fixed-point number of a track header, clamped to what the field holds
// (0 for a size that is not a number).
uint32_t fixed16(double size) {
    // 1920 becomes 125829120, which is 0x07800000: 1920 in the upper 16 bits and no fraction in
    // the lower.
    double const scaled = size * 65536.0;
    // Written as a negated comparison so that NaN, which compares false with everything, ends here
    // too instead of reaching the integer conversion, which is undefined for it.
    if (!(scaled > 0))
        return 0;
    if (scaled >= 4294967295.0)
        return 0xFFFFFFFF;
    return uint32_t(scaled);
}

// The longest a media may last, in its own time scale: 2^31 seconds (68 years), beyond any recording,
// and short enough that every time worked out from its samples (display times, edits, the movie's
// time scale) stays far within 64 bits. A damaged recovery index gives samples of any duration.
int64_t longestMedia(TimeScale timeScale) {
    // The lower bound of 1 keeps a zero or negative time scale from giving a limit of zero or
    // less. At 30000 units a second the limit is 64424509440000.
    return (int64_t(1) << 31) * std::max<int64_t>(timeScale, 1);
}

// Where count samples of that duration end when they start at mediaDuration; nothing when they end
// beyond the longest media, or are shown further from their decode times than a media lasts.
std::optional<int64_t> endOfSamples(int64_t mediaDuration, TimeScale timeScale, int64_t durationPerSample,
                                    int64_t displayOffset, uint32_t count) {
    // With 3003 units already stored, two samples of 1001 end at 5005. The product and the sum are
    // checked for overflow before the comparison with the limit, since a wrapped value could pass
    // for a small one.
    int64_t const longest = longestMedia(timeScale);
    int64_t length = 0;
    int64_t end = 0;
    if (durationPerSample <= 0 || count == 0 ||
        __builtin_mul_overflow(durationPerSample, int64_t(count), &length) ||
        __builtin_add_overflow(mediaDuration, length, &end) || end > longest || displayOffset > longest ||
        displayOffset < -longest)
        return std::nullopt;
    return end;
}

// One atom inside a movie resource: where its payload lies in the buffer.
struct Atom {
    // The offsets count from the start of the buffer that childAtoms was given, not from the
    // parent atom, so an Atom means something only together with that buffer.
    OSType type;
    size_t begin; // the atom's first byte
    size_t end;
    size_t payload() const { return begin + 8; }
};

// Walks sibling atoms by their 32-bit sizes and stops at the first that is smaller than its own
// header or runs past end. What follows such an atom is not listed, so a rebuild from the list
// leaves it out. In a range of 20 bytes, sizes 12 and 8 give two atoms; sizes 12 and 9 give just
// the first.
std::vector<Atom> childAtoms(std::vector<uint8_t> const& bytes, size_t begin, size_t end) {
    std::vector<Atom> atoms;
    while (begin + 8 <= end) {
        uint32_t size = readU32(&bytes[begin]);
        if (size < 8 || begin + size > end)
            break;
        atoms.push_back({readU32(&bytes[begin + 4]), begin, begin + size});
        begin += size;
    }
    return atoms;
}

// Gives the first atom of that type, or null. The pointer leads into the vector passed in and
// lives no longer than that vector's elements.
Atom const* findAtom(std::vector<Atom> const& atoms, OSType type) {
    for (auto& atom : atoms)
        if (atom.type == type)
            return &atom;
    return nullptr;
}

// The size field counts its own 8-byte header: a payload of 4 bytes makes an atom of size 12.
std::vector<uint8_t> makeAtom(OSType type, std::vector<uint8_t> const& payload) {
    std::vector<uint8_t> out;
    appendU32(out, uint32_t(payload.size() + 8));
    appendU32(out, type);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// The header is included, so the result can go into a rebuilt parent as it is.
std::vector<uint8_t> bytesOf(std::vector<uint8_t> const& b, Atom const& atom) {
    return std::vector<uint8_t>(b.begin() + long(atom.begin), b.begin() + long(atom.end));
}

// The sample table of a text track without the empty, zero-length samples the muxer puts at its
// start and end: players would show them as untitled chapters.
std::vector<uint8_t> textSampleTableWithoutEmptySamples(std::vector<uint8_t> const& b, Atom const& stbl) {
    auto parts = childAtoms(b, stbl.payload(), stbl.end);
    Atom const* stts = findAtom(parts, fourCharCode("stts"));
    Atom const* stsz = findAtom(parts, fourCharCode("stsz"));
    Atom const* stsc = findAtom(parts, fourCharCode("stsc"));
    Atom const* stco = findAtom(parts, fourCharCode("stco"));
    // Without one of these four tables there is nothing to rebuild from. A sample table with
    // 64-bit chunk offsets ('co64') in place of 'stco' comes back unchanged for this reason.
    if (!stts || !stsz || !stsc || !stco)
        return bytesOf(b, stbl);
    // Each table's count, read `countAt` bytes into its payload, and its entries must lie inside the
    // table; a table that does not hold them leaves the sample table as it is.
    auto holds = [&](Atom const* table, size_t countAt, size_t entryBytes) {
        size_t const payload = table->payload();
        if (payload + countAt + 4 > table->end)
            return false;
        // The count is compared with the room left divided by the entry size, so no multiplication
        // can overflow. An 'stts' atom of 24 bytes has 24 - 8 - 4 - 4 = 8 bytes for entries, which
        // is room for one.
        uint64_t const count = readU32(&b[payload + countAt]);
        return count <= (table->end - payload - countAt - 4) / entryBytes;
    };
    // The sizes' table has its constant size before its count, and entries only without one.
    if (!holds(stts, 4, 8) || !holds(stsc, 4, 12) || !holds(stco, 4, 4) || stsz->payload() + 12 > stsz->end ||
        (readU32(&b[stsz->payload() + 4]) == 0 && !holds(stsz, 8, 4)))
        return bytesOf(b, stbl);
    // The tables must agree: as many durations as sizes, and chunks numbered from 1 upwards. A text
    // track holds a few chapter titles: a table that claims more samples than the resource has bytes
    // was not written by the muxer. Either leaves the sample table as it is.
    uint32_t const sampleCount = readU32(&b[stsz->payload() + 8]);
    if (sampleCount > b.size())
        return bytesOf(b, stbl);
    // The sum is 64 bits wide and the loop ends once it passes sampleCount, so large run counts
    // cannot wrap round to a matching total. This check also bounds the expansion into samples
    // further down.
    uint64_t timed = 0;
    for (uint32_t n = readU32(&b[stts->payload() + 4]), i = 0; i < n && timed <= sampleCount; ++i)
        timed += readU32(&b[stts->payload() + 8 + 8 * i]);
    if (timed != sampleCount)
        return bytesOf(b, stbl);
    // The walk over the chunks below starts at each entry's first chunk, ends before the next
    // entry's, and indexes chunks with the number minus one. A first chunk of 0 would index before
    // the array.
    for (uint32_t n = readU32(&b[stsc->payload() + 4]), e = 0; e < n; ++e) {
        uint32_t const first = readU32(&b[stsc->payload() + 8 + 12 * e]);
        if (first == 0 || (e > 0 && first <= readU32(&b[stsc->payload() + 8 + 12 * (e - 1)])))
            return bytesOf(b, stbl);
    }
    // One sample unpacked from the run-length tables. The three fields are filled by separate
    // passes: duration from 'stts', size from 'stsz', offset from 'stsc' and 'stco' together.
    struct Sample {
        uint32_t duration, size, offset;
    };
    std::vector<Sample> samples;
    size_t p = stts->payload() + 4;
    // Each 'stts' entry is a run, a count followed by the duration its samples share, and is
    // spread into that many samples.
    for (uint32_t n = readU32(&b[p]), i = 0; i < n; ++i)
        for (uint32_t k = 0; k < readU32(&b[p + 4 + 8 * i]); ++k)
            samples.push_back({readU32(&b[p + 8 + 8 * i]), 0, 0});
    p = stsz->payload() + 4;
    uint32_t constant = readU32(&b[p]);
    if (readU32(&b[p + 4]) != samples.size())
        return bytesOf(b, stbl);
    // A constant other than 0 is the size of every sample, and the table then holds no entries to
    // read.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i].size = constant ? constant : readU32(&b[p + 8 + 4 * i]);
    p = stco->payload() + 4;
    std::vector<uint32_t> chunks(readU32(&b[p]));
    for (size_t i = 0; i < chunks.size(); ++i)
        chunks[i] = readU32(&b[p + 4 + 4 * i]);
    size_t q = stsc->payload() + 4;
    uint32_t entries = readU32(&b[q]);
    size_t sample = 0;
    // An 'stsc' entry holds for its first chunk and those after it, up to the next entry's first
    // chunk; the last one holds to the end. With four chunks and the entries (1, 2 samples) and
    // (3, 1 sample), chunks 1 and 2 have two samples each and chunks 3 and 4 have one, six in all.
    for (uint32_t e = 0; e < entries; ++e) {
        uint32_t first = readU32(&b[q + 4 + 12 * e]);
        uint32_t perChunk = readU32(&b[q + 8 + 12 * e]);
        uint32_t last = e + 1 < entries ? readU32(&b[q + 4 + 12 * (e + 1)]) : uint32_t(chunks.size() + 1);
        for (uint32_t chunk = first; chunk < last && chunk <= chunks.size(); ++chunk) {
            uint32_t at = chunks[chunk - 1];
            // Samples of a chunk lie back to back: a chunk at 1000 with sizes 10 and 14 puts them
            // at 1000 and 1010.
            for (uint32_t k = 0; k < perChunk && sample < samples.size(); ++k, ++sample) {
                samples[sample].offset = at;
                at += samples[sample].size;
            }
        }
    }
    std::vector<Sample> kept;
    // A text sample begins with a 16-bit text length, so an empty one is 2 bytes long. Both
    // conditions must hold: an untitled sample that lasts some time is kept, and so is a
    // zero-length one with more bytes.
    for (auto& s : samples)
        if (!(s.duration == 0 && s.size == 2))
            kept.push_back(s);
    std::vector<uint8_t> sttsBody = {0, 0, 0, 0}, stszBody = {0, 0, 0, 0, 0, 0, 0, 0},
                         stcoBody = {0, 0, 0, 0};
    // Equal neighbouring durations are folded into runs again: 600, 600, 300 become (2, 600) and
    // (1, 300).
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    for (auto& s : kept) {
        if (!runs.empty() && runs.back().second == s.duration)
            ++runs.back().first;
        else
            runs.push_back({1, s.duration});
    }
    appendU32(sttsBody, uint32_t(runs.size()));
    for (auto& [count, duration] : runs)
        appendU32(sttsBody, count), appendU32(sttsBody, duration);
    // stszBody starts with 8 zero bytes, version and flags and then a constant size of 0, which
    // says that each sample's size is listed. Every kept sample becomes a chunk of its own,
    // because dropped samples may leave gaps inside the old chunks; hence the same count in both
    // tables.
    appendU32(stszBody, uint32_t(kept.size()));
    appendU32(stcoBody, uint32_t(kept.size()));
    for (auto& s : kept) {
        appendU32(stszBody, s.size);
        // The offsets are positions in the file and stay right, since only the movie resource
        // behind the media is rewritten.
        appendU32(stcoBody, s.offset);
    }
    std::vector<uint8_t> stscBody = {0, 0, 0, 0};
    appendU32(stscBody, kept.empty() ? 0 : 1);
    // A single entry covers the whole table: from chunk 1 on, one sample per chunk, with sample
    // description 1. When no sample is kept the entry count above is 0 and no entry may follow.
    if (!kept.empty())
        appendU32(stscBody, 1), appendU32(stscBody, 1), appendU32(stscBody, 1);
    std::vector<uint8_t> out;
    // The other parts, such as the sample descriptions, are copied, and the order of the parts is
    // kept.
    for (auto& part : parts) {
        std::vector<uint8_t> bytes;
        if (part.type == fourCharCode("stts"))
            bytes = makeAtom(part.type, sttsBody);
        else if (part.type == fourCharCode("stsz"))
            bytes = makeAtom(part.type, stszBody);
        else if (part.type == fourCharCode("stsc"))
            bytes = makeAtom(part.type, stscBody);
        else if (part.type == fourCharCode("stco"))
            bytes = makeAtom(part.type, stcoBody);
        else
            bytes = bytesOf(b, part);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return makeAtom(fourCharCode("stbl"), out);
}

// The atom rebuilt with the atom at the end of path (types below it) replaced by what make gives.
template <typename Make>
std::vector<uint8_t> replaceNested(std::vector<uint8_t> const& b, Atom const& atom,
                                   std::vector<OSType> const& path, size_t depth, Make make) {
    // Each level of recursion matches one type of the path. For an 'mdia' atom and the path
    // 'minf', 'vmhd', depth 0 picks 'minf', depth 1 picks 'vmhd', and depth 2 calls make on it.
    // makeAtom works out each enclosing size anew on the way back, so make may return an atom of
    // another length.
    if (depth == path.size())
        return make(atom);
    std::vector<uint8_t> out;
    for (auto& child : childAtoms(b, atom.payload(), atom.end)) {
        auto bytes =
            child.type == path[depth] ? replaceNested(b, child, path, depth + 1, make) : bytesOf(b, child);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return makeAtom(atom.type, out);
}

// libavformat keeps a four-character code with its first character in the lowest byte.
uint32_t avCodecTag(OSType type) {
    // 'avc1' is 0x61766331 as an OSType and 0x31637661 as a libavformat tag.
    return __builtin_bswap32(type);
}

// Translates a sample description into the parameters from which the muxer writes the track's own
// description. A format without a case here goes through with no codec id, just its four-character
// code as the tag, and whether that can be written is left to avformat_write_header.
void fillCodecParameters(SampleDescription const& d, MediaType type, AVCodecParameters* par) {
    OSType format = d.format();
    auto setExtradata = [par](std::vector<uint8_t> const& bytes) {
        // libavcodec's rules ask for zeroed padding after the extradata and for memory from its
        // own allocator, because the parameters own the block and free it together with the
        // stream.
        par->extradata = static_cast<uint8_t*>(av_mallocz(bytes.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        std::memcpy(par->extradata, bytes.data(), bytes.size());
        par->extradata_size = int(bytes.size());
    };
    switch (type) {
    case MediaType::video:
        par->codec_type = AVMEDIA_TYPE_VIDEO;
        par->width = d.width();
        par->height = d.height();
        par->bits_per_coded_sample = 32;
        if (format == fourCharCode("avc1")) {
            par->codec_id = AV_CODEC_ID_H264;
            if (auto config = d.extension(fourCharCode("avcC")))
                setExtradata(*config);
        } else if (format == fourCharCode("rle ")) {
            par->codec_id = AV_CODEC_ID_QTRLE;
        } else if (format == fourCharCode("mp4v")) {
            // MPEG-4 Visual carries its headers in the key frames; an 'esds' is optional.
            par->codec_id = AV_CODEC_ID_MPEG4;
            if (auto esds = d.extension(fourCharCode("esds")))
                if (auto config = audioSpecificConfigFromEsds(*esds))
                    setExtradata(*config);
        } else {
            par->codec_id = AV_CODEC_ID_NONE;
            par->codec_tag = avCodecTag(format);
        }
        // The muxer writes the track's 'colr' from these.
        if (auto colours = d.colours()) {
            // Without colours in the description these fields keep their unspecified defaults.
            // MPEG range is the limited one, with luma from 16 to 235 in 8 bits.
            par->color_primaries = AVColorPrimaries(colours->primaries);
            par->color_trc = AVColorTransferCharacteristic(colours->transfer);
            par->color_space = AVColorSpace(colours->matrix);
            par->color_range = AVCOL_RANGE_MPEG;
        }
        break;
    case MediaType::sound: {
        par->codec_type = AVMEDIA_TYPE_AUDIO;
        par->sample_rate = int(d.sampleRate());
        // Only the channel count is known here, so FFmpeg's default layout for it is used: 2
        // channels become stereo.
        av_channel_layout_default(&par->ch_layout, d.channels());
        par->bits_per_coded_sample = d.bitsPerSample();
        if (format == fourCharCode("mp4a")) {
            par->codec_id = AV_CODEC_ID_AAC;
            // The number of sound frames that one AAC packet decodes to.
            par->frame_size = 1024;
            if (auto esds = d.extension(fourCharCode("esds")))
                if (auto config = audioSpecificConfigFromEsds(*esds))
                    setExtradata(*config);
        } else if (format == fourCharCode("sowt")) {
            par->codec_id = d.bitsPerSample() == 8 ? AV_CODEC_ID_PCM_S8 : AV_CODEC_ID_PCM_S16LE;
        } else if (format == fourCharCode("twos")) {
            par->codec_id = d.bitsPerSample() == 8 ? AV_CODEC_ID_PCM_S8 : AV_CODEC_ID_PCM_S16BE;
        } else if (format == fourCharCode("raw ")) {
            par->codec_id = AV_CODEC_ID_PCM_U8;
        } else if (format == fourCharCode("lpcm") && (d.bitsPerSample() == 32 || d.bitsPerSample() == 64)) {
            // The capture inputs' native sound: interleaved little-endian floats.
            par->codec_id = d.bitsPerSample() == 32 ? AV_CODEC_ID_PCM_F32LE : AV_CODEC_ID_PCM_F64LE;
        } else if (format == fourCharCode("alac")) {
            // The decoder's configuration travels as the whole 'alac' atom.
            par->codec_id = AV_CODEC_ID_ALAC;
            par->frame_size = 4096;
            if (auto config = d.extension(fourCharCode("alac")))
                setExtradata(SampleDescription::atom(fourCharCode("alac"), *config));
        } else {
            par->codec_id = AV_CODEC_ID_NONE;
            par->codec_tag = avCodecTag(format);
        }
        // The bytes of one frame across the channels: 2 channels of 16 bits give 4. This matters
        // for the PCM formats, where a packet holds many such frames.
        par->block_align = d.channels() * d.bitsPerSample() / 8;
        break;
    }
    case MediaType::text:
        par->codec_type = AVMEDIA_TYPE_SUBTITLE;
        par->codec_id = AV_CODEC_ID_MOV_TEXT;
        par->codec_tag = avCodecTag(fourCharCode("text"));
        // For text the whole body of the description serves as extradata, not a single extension
        // as for the other media types.
        setExtradata(d.body());
        break;
    }
}

} // namespace

// ---- the muxer over our own file --------------------------------------------------------------

struct Movie::Muxer {
    int fd = -1;
    // Holds the errno of a failed write, because libavformat passes on no more than a status.
    // Nothing here sets it back to 0, so after one failed write the later checks in write, flush
    // and finish fail too, and Movie::fail words its message from it.
    int ioErrno = 0;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVPacket* packet = nullptr;
    bool headerWritten = false;
    // Indexed by stream number. rebuiltMovieResource relies on this order to pair the muxer's
    // 'trak' atoms with the medias.
    std::vector<Media*> streams;
    // Counts just the bytes copied into Waiting::owned, not those in the spool file.
    size_t waitingInMemory = 0;
    int spoolFd = -1; // an unnamed file beside the movie
    // Where the next spooled sample goes; the file is only ever appended to.
    int64_t spoolEnd = 0;

    // Frees what the movie still holds, finished or not; without finish the file is left with no
    // movie resource.
    ~Muxer() {
        if (spoolFd >= 0)
            ::close(spoolFd);
        if (io) {
            // The buffer is freed through the context, not through the pointer from the
            // constructor, since libavformat may have replaced it. The context is ours to free as
            // well, because a format context with custom I/O leaves its pb alone.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        avformat_free_context(format);
        av_packet_free(&packet);
        if (fd >= 0)
            ::close(fd);
    }

    // The callback through which libavformat writes. write() may take fewer bytes than asked, so
    // it loops until all are out, and tries again when a signal interrupts it. A write that
    // returns 0 sets no errno and is reported as a full disk, which also keeps the loop from
    // spinning.
    static int writePacket(void* opaque, uint8_t const* buf, int size) {
        auto* self = static_cast<Muxer*>(opaque);
        int left = size;
        while (left > 0) {
            ssize_t n = ::write(self->fd, buf, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                self->ioErrno = n < 0 ? errno : ENOSPC;
                return AVERROR(self->ioErrno);
            }
            buf += n, left -= int(n);
        }
        return size;
    }

    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<Muxer*>(opaque);
        // With AVSEEK_SIZE libavformat asks for the file's size and expects the position to stay
        // where it is.
        if (whence & AVSEEK_SIZE) {
            struct stat st;
            return fstat(self->fd, &st) == 0 ? int64_t(st.st_size) : AVERROR(errno);
        }
        // AVSEEK_FORCE is a flag of libavformat's own that lseek does not know, so it is masked
        // out of whence.
        off_t at = ::lseek(self->fd, offset, whence & ~AVSEEK_FORCE);
        return at < 0 ? AVERROR(errno) : int64_t(at);
    }
};

// A sample, or a batch of count samples, on its way to the muxer. Its bytes are in one of three
// places: with the caller while add runs, in owned, or at spoolOffset in the spool file. write
// takes data if it is set and owned otherwise, so a spooled sample must be read back and pointed
// to first.
struct Movie::Waiting {
    Media* media = nullptr;
    uint8_t const* data = nullptr; // the caller's bytes while they are written at once
    std::vector<uint8_t> owned;    // a copy while they wait in memory
    int64_t spoolOffset = -1;      // where they wait in the spool file
    size_t size = 0;
    int64_t decodeTime = 0;
    int64_t durationPerSample = 0;
    int64_t displayOffset = 0;
    uint32_t count = 0;
    uint32_t flags = 0;
    SampleDescriptionHandle description;
    Media::StoredHandler stored;
};

// ---- Media ------------------------------------------------------------------------------------

Media::Media(Movie& movie, Track& track, MediaType type, TimeScale timeScale)
    : m_movie(movie), m_track(track), m_type(type), m_timeScale(timeScale) {}

int64_t Media::duration() const {
    std::lock_guard lock(m_movie.m_lock);
    return m_duration;
}

// Setting a description early lets the header be written before this media has samples. It does
// not open the muxer itself; the next add or beginWriting does that.
void Media::setDescription(SampleDescriptionHandle description) {
    std::lock_guard lock(m_movie.m_lock);
    m_description = std::move(description);
}

SampleDescriptionHandle Media::description() const {
    std::lock_guard lock(m_movie.m_lock);
    return m_description;
}

// Returns the decode time given to the first sample of the batch. stored is called once the muxer
// has taken the batch: before this returns when the header is written, otherwise within the later
// call that opens the muxer.
int64_t Media::addSample(uint8_t const* data, size_t size, int64_t decodeDurationPerSample,
                         int64_t displayOffset, SampleDescriptionHandle description, uint32_t sampleCount,
                         uint32_t flags, StoredHandler stored) {
    return m_movie.add(*this, data, size, decodeDurationPerSample, displayOffset, std::move(description),
                       sampleCount, flags, std::move(stored));
}

// Applies the same limits as Movie::add, so a caller can find out without an exception whether
// samples would still fit. Nothing is reserved: another addSample in between changes the answer.
bool Media::holds(int64_t decodeDurationPerSample, int64_t displayOffset, uint32_t sampleCount) const {
    std::lock_guard lock(m_movie.m_lock);
    return endOfSamples(m_duration, m_timeScale, decodeDurationPerSample, displayOffset, sampleCount)
        .has_value();
}

bool Media::sampleReference(int64_t decodeTime, SampleReference& out) const {
    std::lock_guard lock(m_movie.m_lock);
    // Batches are asked for right after they were stored: search from the end.
    for (auto it = m_samples.rbegin(); it != m_samples.rend(); ++it) {
        // Only the start of a batch matches. For a batch of 1024 samples of duration 1 stored at
        // 0, asking for 0 succeeds and asking for 512 does not. A batch still waiting for the
        // header is not found either, since write is what records it.
        if (it->decodeTime == decodeTime) {
            out = *it;
            return true;
        }
        // Decode times grow strictly along the list, as every batch has a positive duration, so
        // nothing further back can match.
        if (it->decodeTime < decodeTime)
            break;
    }
    return false;
}

// The tracks share one output buffer, so this flushes the samples of the whole movie.
void Media::flushData() {
    m_movie.flush();
}

// ---- Track ------------------------------------------------------------------------------------

Track::~Track() = default;

Media& Track::newMedia(MediaType type, TimeScale timeScale) {
    // Destroys any media the track had before. The muxer's stream list and waiting samples point
    // to medias directly, so this belongs before the track's first sample.
    m_media.reset(new Media(m_movie, *this, type, timeScale));
    return *m_media;
}

void Track::setDimensions(double width, double height) {
    m_width = width, m_height = height;
}

OSStatus Track::addReference(Track& other, OSType type) {
    // References are written as track ids of this movie, so a track of another movie would have no
    // id to give.
    if (&other == this || &other.m_movie != &m_movie)
        return paramErr;
    m_references.emplace_back(type, &other);
    return noErr;
}

// Appends a stretch of the media to the track, or puts it in front of the edits made so far. The
// stretch must lie inside what the media holds now, so samples have to be added before they are
// inserted. A duration of 0 succeeds and adds no edit.
OSStatus Track::insertMedia(int64_t mediaTime, int64_t mediaDuration, bool atTrackStart) {
    if (!m_media || mediaTime < 0 || mediaDuration < 0 || mediaTime + mediaDuration > m_media->duration())
        return paramErr;
    if (mediaDuration > 0)
        m_edits.insert(atTrackStart ? m_edits.begin() : m_edits.end(), {mediaTime, mediaDuration});
    return noErr;
}

// The sum of the edits in the movie's time scale, each rounded down before it is added. It takes
// no lock itself; finish calls it with the movie's lock held.
int64_t Track::duration() const {
    int64_t total = 0;
    for (auto& edit : m_edits)
        total += av_rescale_rnd(edit.mediaDuration, Movie::kTimeScale, m_media->timeScale(), AV_ROUND_DOWN);
    return total;
}

// ---- Movie ------------------------------------------------------------------------------------

Movie::Movie(std::string path) : m_path(std::move(path)), m_muxer(std::make_unique<Muxer>()) {
    // An existing file is emptied at once. The descriptor must be readable too, because finish
    // reads the movie resource back through it.
    m_muxer->fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_muxer->fd < 0)
        fail(AVERROR(errno), "cannot create " + m_path + ": " + std::strerror(errno));
    // The format is named outright, so the path's extension has no say in it.
    int status = avformat_alloc_output_context2(&m_muxer->format, nullptr, "mov", nullptr);
    if (status < 0)
        fail(status, "cannot set up the movie muxer for " + m_path);
    // libavformat may free or replace this buffer, so it has to come from av_malloc.
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    m_muxer->io = avio_alloc_context(
        buffer, kIoBufferSize, 1, m_muxer.get(), nullptr,
        [](void* o, uint8_t* b, int s) { return Muxer::writePacket(o, b, s); }, &Muxer::seek);
    m_muxer->format->pb = m_muxer->io;
    // Tells libavformat that pb belongs to us, so that it does not close it; ~Muxer frees it.
    m_muxer->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    m_muxer->packet = av_packet_alloc();
}

Movie::~Movie() = default;

Track& Movie::newTrack(double width, double height, int16_t volume) {
    std::lock_guard lock(m_lock);
    // Tracks are held by pointer, so the reference returned stays good when the vector grows.
    m_tracks.push_back(std::unique_ptr<Track>(new Track(*this)));
    Track& track = *m_tracks.back();
    track.setDimensions(width, height);
    track.setVolume(volume);
    return track;
}

// Until this call samples are held back, which gives time to add every track: the header fixes the
// list of tracks. If some media has no description yet, the header waits further, for the add that
// brings the last one. Throws when no track has a media at all.
void Movie::beginWriting() {
    std::lock_guard lock(m_lock);
    m_writing = true;
    openMuxerIfReady(false);
}

void Movie::fail(int status, std::string const& what) const {
    // A failed write usually surfaces as a general FFmpeg status, so the system's own reason takes
    // precedence over the caller's text. The function always throws, and callers rely on it not
    // returning.
    if (m_muxer && m_muxer->ioErrno != 0)
        throw MovieError(status, "writing " + m_path + ": " + std::strerror(m_muxer->ioErrno));
    throw MovieError(status, what);
}

int64_t Movie::add(Media& media, uint8_t const* data, size_t size, int64_t durationPerSample,
                   int64_t displayOffset, SampleDescriptionHandle description, uint32_t count, uint32_t flags,
                   Media::StoredHandler stored) {
    std::lock_guard lock(m_lock);
    if (m_finished)
        throw MovieError(AVERROR(EINVAL), "the movie " + m_path + " is finished");
    if (count == 0 || durationPerSample <= 0)
        throw MovieError(AVERROR(EINVAL), "a sample of " + m_path + " without samples or duration");
    // Worked out before anything is changed, so a refused batch leaves the media's duration and
    // description as they were.
    std::optional<int64_t> const end =
        endOfSamples(media.m_duration, media.m_timeScale, durationPerSample, displayOffset, count);
    if (!end)
        throw MovieError(
            AVERROR(EINVAL),
            "samples of " + m_path +
                " that last longer, or are shown further from their decode times, than a track can hold");
    // The first sample's own description wins over one set up in advance.
    if (description && !media.m_firstSampleSeen) {
        // Once the media has a stream, its description is in the header and cannot be swapped; the
        // same one given again is accepted.
        if (media.m_stream >= 0 && !(*description == *media.m_description))
            throw MovieError(AVERROR(EINVAL), "a track of " + m_path + " changed its sample description");
        media.m_description = description;
    }
    if (m_muxer->headerWritten && media.m_stream < 0)
        throw MovieError(AVERROR(EINVAL), "a track was added to " + m_path + " after writing began");
    if (!description)
        description = media.m_description;
    if (!description)
        throw MovieError(AVERROR(EINVAL), "a sample of " + m_path + " without a sample description");
    if (!media.m_firstSampleSeen) {
        media.m_firstSampleSeen = true;
        // The first sample's display offset is how far the media's first picture lies behind its
        // decode time. The edit list adds it to every edit's start, so that edits can be given as
        // if display began at 0.
        media.m_displayDelay = displayOffset;
    }
    // Batches follow each other without gaps: after 1024 samples of duration 1 the next batch
    // starts at 1024.
    int64_t decodeTime = media.m_duration;
    Waiting sample;
    sample.media = &media;
    sample.data = data;
    sample.size = size;
    sample.decodeTime = decodeTime;
    sample.durationPerSample = durationPerSample;
    sample.displayOffset = displayOffset;
    sample.count = count;
    sample.flags = flags;
    sample.description = std::move(description);
    sample.stored = std::move(stored);
    media.m_duration = *end;

    // This batch may have brought the last description that was missing. Opening here writes the
    // batches that waited before this one is written, which keeps decode order within each track.
    openMuxerIfReady(false);
    if (m_muxer->headerWritten) {
        write(sample);
    } else {
        // The caller's bytes are good only during this call, so hold copies them.
        hold(sample);
        m_waiting.push_back(std::move(sample));
    }
    return decodeTime;
}

void Movie::openMuxerIfReady(bool force) {
    // force is for finish, which must open the muxer even when beginWriting was never called or a
    // media has no description.
    if (m_muxer->headerWritten || (!m_writing && !force))
        return;
    std::vector<Media*> described;
    for (auto& track : m_tracks) {
        Media* media = track->media();
        if (!media)
            continue;
        // One media without a description holds the whole movie back, since no track can be added
        // after the header. When forced, such a media is left out and gets no track in the file.
        if (!media->m_description) {
            if (!force)
                return;
            continue;
        }
        described.push_back(media);
    }
    if (described.empty())
        fail(AVERROR(EINVAL), "no track of " + m_path + " has samples");
    for (Media* media : described) {
        AVStream* stream = avformat_new_stream(m_muxer->format, nullptr);
        if (!stream)
            fail(AVERROR(ENOMEM), "cannot add a track to " + m_path);
        fillCodecParameters(*media->m_description, media->m_type, stream->codecpar);
        // This is a request: avformat_write_header may choose another time base for the stream,
        // which is why write converts each time to stream->time_base.
        stream->time_base = AVRational{1, media->m_timeScale};
        media->m_stream = stream->index;
        m_muxer->streams.push_back(media);
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "use_editlist", "0", 0); // the tracks' own edits are written at the end
    // Track::duration and the edit list count in kTimeScale and go into the resource unscaled, so
    // the muxer has to declare the same scale in the movie header.
    av_dict_set_int(&options, "movie_timescale", kTimeScale, 0);
    av_dict_set(&options, "video_track_timescale", "30000", 0);
    int status = avformat_write_header(m_muxer->format, &options);
    av_dict_free(&options);
    if (status < 0)
        fail(status, "cannot start the movie " + m_path + ": " + avErrorText(status));
    m_muxer->headerWritten = true;
    std::vector<Waiting> waiting = std::move(m_waiting);
    m_waiting.clear();
    std::vector<uint8_t> spooled;
    for (auto& sample : waiting) {
        if (sample.media->m_stream < 0)
            continue;
        if (sample.spoolOffset >= 0) {
            // One buffer serves the spooled samples in turn. sample.data points into it only until
            // the next one is read, which is enough because write has finished with the bytes when
            // it returns.
            spooled.resize(sample.size);
            if (pread(m_muxer->spoolFd, spooled.data(), sample.size, sample.spoolOffset) !=
                ssize_t(sample.size))
                fail(AVERROR(EIO), "reading back the samples held for " + m_path);
            sample.data = spooled.data();
        }
        write(sample);
    }
    // The spool file has no name, so closing it also gives its disk space back.
    if (m_muxer->spoolFd >= 0)
        ::close(m_muxer->spoolFd);
    m_muxer->spoolFd = -1;
    m_muxer->waitingInMemory = 0;
}

void Movie::hold(Waiting& sample) {
    uint8_t const* data = sample.data;
    sample.data = nullptr;
    // Decided for each sample alone: with 30 MiB held, a 4 MiB sample goes to the spool file, and
    // a 1 MiB sample after it still stays in memory. The order is kept by m_waiting, not by where
    // the bytes lie.
    if (m_muxer->waitingInMemory + sample.size <= kWaitingInMemory) {
        sample.owned.assign(data, data + sample.size);
        m_muxer->waitingInMemory += sample.size;
        return;
    }
    if (m_muxer->spoolFd < 0) {
        std::string folder = std::filesystem::path(m_path).parent_path().string();
        // O_TMPFILE makes a file without a name, but not every file system supports it. The
        // fallback in /tmp is unlinked as soon as it is open, so neither kind outlives the
        // process.
        m_muxer->spoolFd =
            ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (m_muxer->spoolFd < 0) {
            char name[] = "/tmp/vt-movie-spool-XXXXXX";
            m_muxer->spoolFd = mkostemp(name, O_CLOEXEC);
            if (m_muxer->spoolFd >= 0)
                ::unlink(name);
        }
        if (m_muxer->spoolFd < 0)
            fail(AVERROR(errno), "cannot hold samples for " + m_path + ": " + std::strerror(errno));
    }
    if (pwrite(m_muxer->spoolFd, data, sample.size, m_muxer->spoolEnd) != ssize_t(sample.size))
        fail(AVERROR(errno), "cannot hold samples for " + m_path + ": " + std::strerror(errno));
    sample.spoolOffset = m_muxer->spoolEnd;
    m_muxer->spoolEnd += int64_t(sample.size);
}

void Movie::write(Waiting& sample) {
    Media& media = *sample.media;
    AVStream* stream = m_muxer->format->streams[media.m_stream];
    AVRational mediaBase{1, media.m_timeScale};
    AVPacket* packet = m_muxer->packet;
    av_packet_unref(packet);
    // The packet only borrows the bytes: it has no buffer reference, and the muxer does not write
    // to them, so the const_cast does no harm.
    packet->data = const_cast<uint8_t*>(sample.data ? sample.data : sample.owned.data());
    packet->size = int(sample.size);
    packet->stream_index = media.m_stream;
    // A decode time of 300 at 600 units a second becomes 15000 if the stream counts in 1/30000.
    packet->dts = av_rescale_q(sample.decodeTime, mediaBase, stream->time_base);
    packet->pts = av_rescale_q(sample.decodeTime + sample.displayOffset, mediaBase, stream->time_base);
    // A batch travels as one packet, so its duration is that of all its samples.
    packet->duration = av_rescale_q(sample.durationPerSample * sample.count, mediaBase, stream->time_base);
    packet->flags = (sample.flags & kMediaSampleNotSync) ? 0 : AV_PKT_FLAG_KEY;
    // The position before and after the call shows where the muxer put the bytes. avio_tell counts
    // bytes still in the buffer, so no flush is needed for it.
    int64_t before = avio_tell(m_muxer->io);
    int status = av_write_frame(m_muxer->format, packet);
    int64_t after = avio_tell(m_muxer->io);
    // The shared packet must not keep a pointer to bytes that may be gone after this call.
    packet->data = nullptr;
    packet->size = 0;
    // A failed write of the buffer is remembered in the I/O context and may not show in the status
    // of the call that caused it.
    if (status >= 0 && m_muxer->io->error < 0)
        status = m_muxer->io->error;
    if (status < 0 || m_muxer->ioErrno != 0)
        fail(status < 0 ? status : AVERROR(m_muxer->ioErrno),
             "cannot write a sample to " + m_path + ": " + avErrorText(status));
    SampleReference reference;
    reference.decodeTime = sample.decodeTime;
    // The muxer may put bytes of its own before the sample (the empty text sample it adds to a
    // chapter track when another track moves on), so the sample is the last size bytes written.
    int64_t const written = after - before;
    int64_t const size = int64_t(sample.size);
    // If the position went from 5000 to 5102 for a sample of 100 bytes, the muxer put 2 of its own
    // first and the sample starts at 5002.
    reference.dataOffset = written >= size ? after - size : before;
    // A batch of 1024 sound frames in 4096 bytes gives 4 bytes per sample.
    reference.dataSizePerSample = uint32_t((written >= size ? size : written) / sample.count);
    reference.decodeDuration = uint32_t(sample.durationPerSample);
    reference.sampleCount = sample.count;
    reference.displayOffset = sample.displayOffset;
    reference.flags = sample.flags;
    reference.description = sample.description;
    media.m_samples.push_back(reference);
    // The handler runs with the movie's lock held, after the reference is recorded. It gets what
    // it needs as its argument and should not call back into methods that take the lock.
    if (sample.stored)
        sample.stored(reference);
}

void Movie::flush() {
    std::lock_guard lock(m_lock);
    // Before the header there is nothing in the muxer to flush, and after finish the descriptor is
    // closed, so both cases return quietly.
    if (!m_muxer->headerWritten || m_finished)
        return;
    avio_flush(m_muxer->io);
    if (m_muxer->ioErrno != 0 || m_muxer->io->error < 0)
        fail(m_muxer->io->error < 0 ? m_muxer->io->error : AVERROR(m_muxer->ioErrno), "flushing " + m_path);
}

void Movie::finish() {
    std::lock_guard lock(m_lock);
    if (m_finished)
        return;
    // Opens the muxer now if it is still waiting, and throws when no track has a description.
    openMuxerIfReady(true);
    int status = av_write_trailer(m_muxer->format);
    // The rewrite below reads the file through the descriptor, past libavformat's buffer, so the
    // buffer must be out first.
    avio_flush(m_muxer->io);
    if (status >= 0 && m_muxer->io->error < 0)
        status = m_muxer->io->error;
    if (status < 0 || m_muxer->ioErrno != 0)
        fail(status < 0 ? status : AVERROR(m_muxer->ioErrno),
             "cannot finish the movie " + m_path + ": " + avErrorText(status));
    rewriteMovieResource();
    int fd = m_muxer->fd;
    // Cleared before the close, so that ~Muxer does not close the same number again when close
    // reports an error.
    m_muxer->fd = -1;
    if (::close(fd) != 0)
        fail(AVERROR(errno), "closing " + m_path + ": " + std::strerror(errno));
    m_finished = true;
}

// The muxer writes each track as one stretch of its media; here every track gets its own edits,
// references, matrix and layer, and the movie and track durations follow from the edits.
void Movie::rewriteMovieResource() {
    int fd = m_muxer->fd;
    struct stat st;
    if (fstat(fd, &st) != 0)
        fail(AVERROR(errno), "reading back " + m_path);
    int64_t fileSize = st.st_size;
    int64_t at = 0, moovAt = -1, moovSize = 0;
    // Walks the top-level boxes by their sizes to find the movie resource.
    while (at + 8 <= fileSize) {
        uint8_t header[16];
        ssize_t const got = pread(fd, header, 16, at);
        if (got < 8)
            break;
        uint64_t size = readU32(header);
        uint64_t headerLength = 8;
        // A size of 1 means that the real size follows the type as 64 bits, as for media data
        // beyond 4 GiB; a size of 0 means that the box reaches to the end of the file.
        if (size == 1) {
            if (got < 16)
                break;
            size = uint64_t(readU32(header + 8)) << 32 | readU32(header + 12);
            headerLength = 16;
        } else if (size == 0) {
            size = uint64_t(fileSize - at);
        }
        // A box that does not hold its own header or runs past the file ends the walk: its size
        // would carry the position past the end or back round to the start.
        if (size < headerLength || size > uint64_t(fileSize - at))
            break;
        if (readU32(header + 4) == fourCharCode("moov")) {
            moovAt = at;
            moovSize = int64_t(size);
        }
        at += int64_t(size);
    }
    // The new resource may be longer or shorter than the old one. Only at the very end of the file
    // can it be replaced without moving media data, whose offsets the sample tables hold.
    if (moovAt < 0 || moovAt + moovSize != fileSize)
        fail(AVERROR_INVALIDDATA, "the movie resource of " + m_path + " is not at its end");
    std::vector<uint8_t> moov(static_cast<size_t>(moovSize));
    if (pread(fd, moov.data(), moov.size(), moovAt) != ssize_t(moov.size()))
        fail(AVERROR(errno), "reading back " + m_path);
    auto const newMoov = rebuiltMovieResource(moov);
    // The truncation removes what is left of a longer old resource: if 900 bytes become 850, the
    // file ends 850 bytes after moovAt.
    if (pwrite(fd, newMoov.data(), newMoov.size(), moovAt) != ssize_t(newMoov.size()) ||
        ftruncate(fd, off_t(moovAt + int64_t(newMoov.size()))) != 0)
        fail(AVERROR(errno), "writing the movie resource of " + m_path + ": " + std::strerror(errno));
}

std::vector<uint8_t> Movie::rebuiltMovieResource(std::vector<uint8_t> const& moov) const {
    std::vector<Atom> children = childAtoms(moov, 8, moov.size());
    // Track ids as the muxer gave them, in stream order.
    std::vector<uint32_t> trackIds;
    // The ids are gathered in a pass of their own, because a track may refer to one that comes
    // later in the resource.
    for (auto& child : children) {
        if (child.type != fourCharCode("trak"))
            continue;
        auto parts = childAtoms(moov, child.payload(), child.end);
        Atom const* tkhd = findAtom(parts, fourCharCode("tkhd"));
        uint32_t id = 0;
        // The id follows the version, flags and times: 12 or 20 bytes into the payload.
        if (tkhd && tkhd->end > tkhd->payload()) {
            size_t const idAt = tkhd->payload() + (moov[tkhd->payload()] == 1 ? 20 : 12);
            if (idAt + 4 <= tkhd->end)
                id = readU32(&moov[idAt]);
        }
        // Added even when no id was found, so that the position in the list stays equal to the
        // stream number.
        trackIds.push_back(id);
    }
    auto trackIdOf = [&](Track const* track) -> uint32_t {
        Media* media = track->media();
        // 0 is no valid track id and stands here for a track that is not in the file.
        if (!media || media->m_stream < 0 || size_t(media->m_stream) >= trackIds.size())
            return 0;
        return trackIds[size_t(media->m_stream)];
    };

    std::vector<uint8_t> rebuilt;
    int64_t movieDuration = 0;
    size_t trakIndex = 0;
    std::vector<uint8_t> mvhd;
    size_t mvhdPlace = 0;
    for (auto& child : children) {
        if (child.type == fourCharCode("mvhd")) {
            mvhd.assign(moov.begin() + long(child.begin), moov.begin() + long(child.end));
            mvhdPlace = rebuilt.size();
            rebuilt.insert(rebuilt.end(), mvhd.size(), 0); // placed once the movie's duration is known
            continue;
        }
        // The n-th 'trak' belongs to the n-th stream; a track beyond our streams is copied
        // unchanged.
        if (child.type != fourCharCode("trak") || trakIndex >= m_muxer->streams.size()) {
            rebuilt.insert(rebuilt.end(), moov.begin() + long(child.begin), moov.begin() + long(child.end));
            continue;
        }
        Media& media = *m_muxer->streams[trakIndex++];
        Track& track = media.track();
        int64_t duration = track.duration();
        movieDuration = std::max(movieDuration, duration);
        auto parts = childAtoms(moov, child.payload(), child.end);
        // The muxer may have given the track another time scale than the media's, so the one in
        // the 'mdhd' header is used for edit starts, and the media's own is just the fallback.
        TimeScale fileScale = media.m_timeScale;
        if (Atom const* mdia = findAtom(parts, fourCharCode("mdia"))) {
            auto mdiaParts = childAtoms(moov, mdia->payload(), mdia->end);
            Atom const* mdhd = findAtom(mdiaParts, fourCharCode("mdhd"));
            if (mdhd && mdhd->end > mdhd->payload()) {
                size_t const scaleAt = mdhd->payload() + (moov[mdhd->payload()] == 1 ? 20 : 12);
                if (scaleAt + 4 <= mdhd->end)
                    fileScale = TimeScale(readU32(&moov[scaleAt]));
            }
        }
        std::vector<uint8_t> trak;
        for (auto& part : parts) {
            // The muxer's own edits and references are dropped, as ours are written after the
            // track header.
            if (part.type == fourCharCode("edts") || part.type == fourCharCode("tref"))
                continue;
            std::vector<uint8_t> bytes(moov.begin() + long(part.begin), moov.begin() + long(part.end));
            if (part.type == fourCharCode("mdia") && media.m_type == MediaType::video &&
                track.m_graphicsModeSet) {
                bytes = replaceNested(
                    moov, part, {fourCharCode("minf"), fourCharCode("vmhd")}, 0, [&](Atom const& vmhd) {
                        auto header = bytesOf(moov, vmhd);
                        // 8 bytes of header, 4 of version and flags, 2 of graphics mode and three
                        // 2-byte colours make 20, which puts the mode at 12 and the colours at 14,
                        // 16 and 18.
                        if (header.size() >= 20) {
                            writeU16(&header[12], track.m_graphicsMode);
                            for (int i = 0; i < 3; ++i)
                                writeU16(&header[14 + 2 * size_t(i)], track.m_opColor[size_t(i)]);
                        }
                        return header;
                    });
            }
            if (part.type == fourCharCode("mdia") && media.m_type == MediaType::text) {
                bytes = replaceNested(
                    moov, part, {fourCharCode("minf"), fourCharCode("stbl")}, 0,
                    [&](Atom const& stbl) { return textSampleTableWithoutEmptySamples(moov, stbl); });
            }
            // A track header too short for the fields written below is kept as it is.
            bool const wholeTkhd = bytes.size() >= 8 + (bytes.size() > 8 && bytes[8] == 1 ? 36u : 24u) + 60;
            // For version 0 the least size is 8 + 24 + 60 = 92 bytes, for version 1 it is 104, as
            // its two times and its duration take 8 bytes each instead of 4.
            if (part.type == fourCharCode("tkhd") && wholeTkhd) {
                uint8_t* p = bytes.data() + 8;
                bool v1 = p[0] == 1;
                uint32_t flags = uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
                // The lowest flag bit marks the track as enabled; the others stay as the muxer set
                // them.
                flags = track.enabled() ? (flags | 1) : (flags & ~1u);
                p[1] = uint8_t(flags >> 16), p[2] = uint8_t(flags >> 8), p[3] = uint8_t(flags);
                size_t rest;
                if (v1) {
                    uint64_t d = uint64_t(duration);
                    writeU32(p + 28, uint32_t(d >> 32));
                    writeU32(p + 32, uint32_t(d));
                    rest = 36;
                } else {
                    writeU32(p + 20, uint32_t(duration));
                    rest = 24;
                }
                // reserved 8, layer, alternate group, volume, reserved 2, matrix, width, height
                writeU16(p + rest + 8, uint16_t(track.layer()));
                for (int i = 0; i < 9; ++i)
                    writeU32(p + rest + 16 + 4 * i, uint32_t(track.matrix().matrix[size_t(i)]));
                // Other kinds of track keep the sizes that the muxer wrote.
                if (media.m_type == MediaType::video) {
                    writeU32(p + rest + 52, fixed16(track.width()));
                    writeU32(p + rest + 56, fixed16(track.height()));
                }
                trak.insert(trak.end(), bytes.begin(), bytes.end());
                // One edit over the whole media says nothing that the media does not say itself.
                bool wholeMedia = track.edits().size() == 1 && track.edits()[0].mediaTime == 0 &&
                                  media.m_displayDelay == 0 &&
                                  track.edits()[0].mediaDuration == media.m_duration;
                // For a media of 3003 units with the single edit (0, 3003) no list is needed if
                // the display delay is 0. With a delay of 1001 the list is written, so that the
                // track begins at the first picture shown.
                if (!track.edits().empty() && !wholeMedia) {
                    std::vector<uint8_t> elst = {0, 0, 0, 0};
                    appendU32(elst, uint32_t(track.edits().size()));
                    for (auto& edit : track.edits()) {
                        // An entry mixes two time scales: its duration counts in the movie's, its
                        // start in the track's own as found in the file. A start of 300 at 600
                        // units a second, with no delay, is written as 15000 in a track of 30000.
                        appendU32(elst,
                                  uint32_t(av_rescale(edit.mediaDuration, kTimeScale, media.m_timeScale)));
                        appendU32(elst, uint32_t(av_rescale(edit.mediaTime + media.m_displayDelay, fileScale,
                                                            media.m_timeScale)));
                        // The playing rate as a 16.16 number: 1.0.
                        appendU32(elst, 0x00010000);
                    }
                    auto edts = makeAtom(fourCharCode("edts"), makeAtom(fourCharCode("elst"), elst));
                    trak.insert(trak.end(), edts.begin(), edts.end());
                }
                std::vector<uint8_t> references;
                for (auto& [type, other] : track.m_references) {
                    uint32_t id = trackIdOf(other);
                    // A reference to a track that got no stream is left out, as it would point to
                    // nothing.
                    if (id == 0)
                        continue;
                    std::vector<uint8_t> ids;
                    appendU32(ids, id);
                    auto entry = makeAtom(type, ids);
                    references.insert(references.end(), entry.begin(), entry.end());
                }
                if (!references.empty()) {
                    auto tref = makeAtom(fourCharCode("tref"), references);
                    trak.insert(trak.end(), tref.begin(), tref.end());
                }
                // The track header, edits and references are already in trak; falling through
                // would add the header twice.
                continue;
            }
            trak.insert(trak.end(), bytes.begin(), bytes.end());
        }
        auto atom = makeAtom(fourCharCode("trak"), trak);
        rebuilt.insert(rebuilt.end(), atom.begin(), atom.end());
    }
    // The duration lies 16 (version 0) or 24 bytes into the header's payload.
    if (mvhd.size() >= 8 + (mvhd.size() > 8 && mvhd[8] == 1 ? 32u : 20u)) {
        uint8_t* p = mvhd.data() + 8;
        if (p[0] == 1) {
            writeU32(p + 24, uint32_t(uint64_t(movieDuration) >> 32));
            writeU32(p + 28, uint32_t(movieDuration));
        } else {
            writeU32(p + 16, uint32_t(movieDuration));
        }
        // The header kept its length, so it exactly fills the zeros reserved for it.
        std::copy(mvhd.begin(), mvhd.end(), rebuilt.begin() + long(mvhdPlace));
    }
    return makeAtom(fourCharCode("moov"), rebuilt);
}

} // namespace VtRenderLib::platform
