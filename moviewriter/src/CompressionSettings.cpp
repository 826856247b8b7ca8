/*
 * Serialises settings records into atom bytes and parses them back, and keeps the installed dialog
 * hooks. Writers and readers share fixed payload offsets, so a field added or moved on one side
 * must be matched on the other. The hooks are one process-wide pair behind a single mutex, which
 * is held only to store or copy a hook, not while a dialog runs.
 */
#include "moviewriter/CompressionSettings.h"

#include <cmath>
#include <mutex>

namespace VtRenderLib {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 8)), out.push_back(uint8_t(v));
}
// Does no bounds check: callers make sure that four bytes exist from `at` on.
uint32_t get32(std::vector<uint8_t> const& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void putAtom(std::vector<uint8_t>& out, OSType type, std::vector<uint8_t> const& payload) {
    // The size field counts its own 8-byte header: a 14-byte payload is written as 22.
    put32(out, uint32_t(payload.size() + 8));
    put32(out, type);
    out.insert(out.end(), payload.begin(), payload.end());
}

std::optional<std::vector<uint8_t>> findAtom(QTAtomContainer const& container, OSType type) {
    auto const& b = container.bytes;
    size_t at = 0;
    while (at + 8 <= b.size()) {
        uint32_t size = get32(b, at);
        // A size below 8 would not get past the header, and 0 would loop for ever; a size beyond
        // the end would read outside the bytes. Either ends the search, so atoms behind it are not
        // found.
        if (size < 8 || at + size > b.size())
            break;
        if (get32(b, at + 4) == type)
            return std::vector<uint8_t>(b.begin() + long(at) + 8, b.begin() + long(at + size));
        at += size;
    }
    return std::nullopt;
}

struct Dialogs {
    std::mutex lock;
    CompressionDialog video;
    CompressionDialog audio;
};

Dialogs& dialogs() {
    static Dialogs instance;
    return instance;
}

} // namespace

QTAtomContainerRef makeCompressionSettings(VideoCompressionSettings const& s) {
    auto container = std::make_shared<QTAtomContainer>();
    std::vector<uint8_t> spatial, temporal;
    put32(spatial, s.codecType);
    put32(spatial, 0); // any component of that codec
    put16(spatial, s.depth);
    put32(spatial, s.spatialQuality);
    put32(temporal, s.temporalQuality);
    // 16.16 fixed point: 29.97 is stored as 1964114 and reads back as about 29.970001.
    put32(temporal, uint32_t(std::lround(s.frameRate * 65536.0)));
    put32(temporal, uint32_t(s.keyFrameInterval));
    putAtom(container->bytes, fourCharCode("sptl"), spatial);
    putAtom(container->bytes, fourCharCode("tprl"), temporal);
    return container;
}

QTAtomContainerRef makeCompressionSettings(AudioCompressionSettings const& s) {
    auto container = std::make_shared<QTAtomContainer>();
    std::vector<uint8_t> audio;
    put32(audio, s.format);
    put32(audio, s.sampleRate);
    put32(audio, s.channels);
    put32(audio, s.bitRate);
    putAtom(container->bytes, fourCharCode("audi"), audio);
    return container;
}

std::optional<VideoCompressionSettings> readVideoCompressionSettings(QTAtomContainer const& container) {
    auto spatial = findAtom(container, fourCharCode("sptl"));
    // 14 bytes is what the writer puts in: 4 + 4 + 2 + 4. A longer payload is accepted and its
    // tail ignored.
    if (!spatial || spatial->size() < 14)
        return std::nullopt;
    VideoCompressionSettings s;
    s.codecType = get32(*spatial, 0);
    s.depth = uint16_t((*spatial)[8] << 8 | (*spatial)[9]);
    s.spatialQuality = get32(*spatial, 10);
    // Without a 'tprl' atom of at least 12 bytes the temporal fields keep their defaults: 512, 0
    // and 0.
    if (auto temporal = findAtom(container, fourCharCode("tprl")); temporal && temporal->size() >= 12) {
        s.temporalQuality = get32(*temporal, 0);
        s.frameRate = get32(*temporal, 4) / 65536.0;
        s.keyFrameInterval = int32_t(get32(*temporal, 8));
    }
    return s;
}

std::optional<AudioCompressionSettings> readAudioCompressionSettings(QTAtomContainer const& container) {
    auto audio = findAtom(container, fourCharCode("audi"));
    if (!audio || audio->size() < 16)
        return std::nullopt;
    AudioCompressionSettings s;
    s.format = get32(*audio, 0);
    s.sampleRate = get32(*audio, 4);
    s.channels = get32(*audio, 8);
    s.bitRate = get32(*audio, 12);
    return s;
}

// An empty function uninstalls the hook; a dialog already running goes on with its own copy.
void setVideoCompressionDialog(CompressionDialog dialog) {
    std::lock_guard lock(dialogs().lock);
    dialogs().video = std::move(dialog);
}

void setAudioCompressionDialog(CompressionDialog dialog) {
    std::lock_guard lock(dialogs().lock);
    dialogs().audio = std::move(dialog);
}

QTAtomContainerRef runVideoCompressionDialog() {
    // The hook is copied under the lock and called after its release: a dialog may stay open for
    // long, and one that installs a hook itself would otherwise deadlock on the non-recursive
    // mutex.
    CompressionDialog dialog;
    {
        std::lock_guard lock(dialogs().lock);
        dialog = dialogs().video;
    }
    return dialog ? dialog() : nullptr;
}

QTAtomContainerRef runAudioCompressionDialog() {
    CompressionDialog dialog;
    {
        std::lock_guard lock(dialogs().lock);
        dialog = dialogs().audio;
    }
    return dialog ? dialog() : nullptr;
}

} // namespace VtRenderLib
