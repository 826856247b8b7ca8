// Runs the four row groups of one frame on four threads that live for that
// frame only. Called by KeloH263 on its caller's thread, which blocks until
// every group is done.
#pragma once

#include "screencodec/DirtyRects.h"

#include <cstdint>
#include <functional>

namespace VtScreenCodec {

class KeloCompressorSession;
class KeloDecompressorSession;

struct MacEncodeThreadParameters {
    KeloCompressorSession* session;
    const uint8_t* current;
    const uint8_t* previous;
    DirtyRects rects; // each thread's own copy
};

struct DecodeThreadParameters {
    KeloDecompressorSession* session;
    uint8_t levelA;
    uint8_t levelB;
    uint8_t* picture;
    uint8_t* result;
};

void* encodePiece(void* parameters);
void* decodePiece(void* parameters);

// Runs body(0..count-1), on `threads` threads (1: all on the calling thread).
// A group whose thread cannot be started runs on the calling thread.
void runRowGroups(int32_t count, int32_t threads, const std::function<void(int32_t)>& body);

void MacEncodeFrame(KeloCompressorSession* const sessions[4], const uint8_t* current, const uint8_t* previous,
                    const DirtyRects& rects, int32_t threads = 4);

} // namespace VtScreenCodec
