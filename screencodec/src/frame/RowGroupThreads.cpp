#include "screencodec/frame/RowGroupThreads.h"

#include "screencodec/frame/KeloCompressorSession.h"
#include "screencodec/frame/KeloDecompressorSession.h"

#include <new>
#include <system_error>
#include <utility>

namespace VtScreenCodec {

RowGroupThreads::RowGroupThreads(int32_t threads) {
    for (int32_t i = 1; i < threads; ++i) {
        try {
            m_workers.emplace_back(&RowGroupThreads::workerLoop, this);
        } catch (std::system_error const&) {
            break;
        }
    }
}

RowGroupThreads::~RowGroupThreads() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers)
        t.join();
}

void RowGroupThreads::run(int32_t count, std::function<void(int32_t)> const& body) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_body = &body;
    m_count = count;
    m_next = 0;
    m_unfinished = count;
    m_error = nullptr;
    ++m_generation;
    lock.unlock();
    if (!m_workers.empty() && count > 1)
        m_wake.notify_all();
    lock.lock();
    // The caller works too: when the workers are slow to be scheduled (a busy
    // machine) it simply does more of the pieces itself.
    runPieces(lock);
    m_done.wait(lock, [this] { return m_unfinished == 0; });
    m_body = nullptr;
    m_count = 0;
    if (std::exception_ptr error = std::exchange(m_error, nullptr))
        std::rethrow_exception(error);
}

void RowGroupThreads::runPieces(std::unique_lock<std::mutex>& lock) {
    // Pieces are claimed under the lock, so a worker that wakes after the
    // frame it was woken for finds nothing left and never sees a stale body.
    while (m_next < m_count) {
        const int32_t piece = m_next++;
        std::function<void(int32_t)> const& body = *m_body;
        lock.unlock();
        std::exception_ptr error;
        try {
            body(piece);
        } catch (...) {
            error = std::current_exception(); // handed to the caller of run()
        }
        lock.lock();
        if (error && !m_error)
            m_error = error;
        if (--m_unfinished == 0)
            m_done.notify_all();
    }
}

void RowGroupThreads::workerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    uint64_t seen = m_generation;
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || m_generation != seen; });
        if (m_stopping)
            return;
        seen = m_generation;
        runPieces(lock);
    }
}

void* encodePiece(void* parameters) {
    auto* p = static_cast<MacEncodeThreadParameters*>(parameters);
    p->session->encodeFrame(p->current, p->previous, p->rects);
    return nullptr;
}

void* decodePiece(void* parameters) {
    auto* p = static_cast<DecodeThreadParameters*>(parameters);
    try {
        p->session->setQuantizationLevels(p->levelA, p->levelB);
    } catch (std::bad_alloc const&) {
        // Without settings for the frame's levels the group cannot be decoded.
        *p->result = 0;
        return nullptr;
    }
    *p->result = p->session->decodeFrame(p->picture) ? 1 : 0;
    return nullptr;
}

void MacEncodeFrame(KeloCompressorSession* const sessions[4], uint8_t const* current, uint8_t const* previous,
                    DirtyRects const& rects, RowGroupThreads* threads) {
    MacEncodeThreadParameters parameters[4] = {
        {sessions[0], current, previous, rects},
        {sessions[1], current, previous, rects},
        {sessions[2], current, previous, rects},
        {sessions[3], current, previous, rects},
    };
    if (!threads) {
        for (MacEncodeThreadParameters& p : parameters)
            encodePiece(&p);
        return;
    }
    threads->run(4, [&](int32_t i) { encodePiece(&parameters[i]); });
}

} // namespace VtScreenCodec
