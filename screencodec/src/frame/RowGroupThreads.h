// Runs the four row groups of a frame on threads that KeloH263 keeps for as
// long as its sessions live, so a frame costs a wake-up instead of four thread
// starts. Owned by KeloH263 and driven by its one caller, which takes part in
// the work and blocks until every group is done.
#pragma once

#include "screencodec/DirtyRects.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace VtScreenCodec {

class KeloCompressorSession;
class KeloDecompressorSession;

class RowGroupThreads {
public:
    // threads counts the caller: threads - 1 workers are started. A worker
    // that cannot be started is left out and the caller does its share.
    explicit RowGroupThreads(int32_t threads);
    // Stops and joins the workers; must not overlap run().
    ~RowGroupThreads();
    RowGroupThreads(RowGroupThreads const&) = delete;
    RowGroupThreads& operator=(RowGroupThreads const&) = delete;

    // Runs body(0) .. body(count - 1), each once, on the workers and the
    // calling thread; returns when all have finished. The first exception a
    // piece throws is rethrown here after the others are done.
    void run(int32_t count, std::function<void(int32_t)> const& body);

    // Threads that take part in run(), the caller included.
    int32_t threadCount() const { return static_cast<int32_t>(m_workers.size()) + 1; }

private:
    void workerLoop();
    // Takes and runs pieces until none is left; called with m_mutex held.
    void runPieces(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    uint64_t m_generation = 0;
    bool m_stopping = false;
    std::function<void(int32_t)> const* m_body = nullptr;
    int32_t m_count = 0;
    int32_t m_next = 0;
    int32_t m_unfinished = 0;
    std::exception_ptr m_error;
    std::vector<std::thread> m_workers;
};

struct MacEncodeThreadParameters {
    KeloCompressorSession* session;
    uint8_t const* current;
    uint8_t const* previous;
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

// Codes the four groups of one frame; threads null runs them all on the
// calling thread. The bytes are the same either way.
void MacEncodeFrame(KeloCompressorSession* const sessions[4], uint8_t const* current, uint8_t const* previous,
                    DirtyRects const& rects, RowGroupThreads* threads);

} // namespace VtScreenCodec
