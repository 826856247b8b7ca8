#include "screencodec/frame/RowGroupThreads.h"

#include "screencodec/frame/KeloCompressorSession.h"
#include "screencodec/frame/KeloDecompressorSession.h"

#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace VtScreenCodec {

void* encodePiece(void* parameters)
{
    auto* p = static_cast<MacEncodeThreadParameters*>(parameters);
    p->session->encodeFrame(p->current, p->previous, p->rects);
    return nullptr;
}

void* decodePiece(void* parameters)
{
    auto* p = static_cast<DecodeThreadParameters*>(parameters);
    try {
        p->session->setQuantizationLevels(p->levelA, p->levelB);
    } catch (const std::bad_alloc&) {
        // Without settings for the frame's levels the group cannot be decoded.
        *p->result = 0;
        return nullptr;
    }
    *p->result = p->session->decodeFrame(p->picture) ? 1 : 0;
    return nullptr;
}

void runRowGroups(int32_t count, int32_t threads, const std::function<void(int32_t)>& body)
{
    if (threads <= 1) {
        for (int32_t i = 0; i < count; ++i)
            body(i);
        return;
    }
    std::vector<std::thread> workers;
    std::vector<int32_t> inline_;
    workers.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        try {
            workers.emplace_back(body, i);
        } catch (const std::system_error&) {
            inline_.push_back(i);
        }
    }
    for (int32_t i : inline_)
        body(i);
    for (std::thread& t : workers)
        t.join();
}

void MacEncodeFrame(KeloCompressorSession* const sessions[4], const uint8_t* current, const uint8_t* previous,
                    const DirtyRects& rects, int32_t threads)
{
    MacEncodeThreadParameters parameters[4] = {
        {sessions[0], current, previous, rects},
        {sessions[1], current, previous, rects},
        {sessions[2], current, previous, rects},
        {sessions[3], current, previous, rects},
    };
    runRowGroups(4, threads, [&](int32_t i) { encodePiece(&parameters[i]); });
}

} // namespace VtScreenCodec
