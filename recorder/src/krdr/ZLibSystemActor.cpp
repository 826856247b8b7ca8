#include "recorder/krdr/ZLibSystemActor.h"

#include "recorder/Thread.h"
#include "recorder/ThreadPriorities.h"
#include "recorder/krdr/ZLibActor.h"

#include <algorithm>
#include <string>

namespace KryCapture {

ZLibSystemActor::ZLibSystemActor(int workerCount) {
    setName("zlib-system");
    for (int i = 0; i < workerCount; ++i) {
        auto worker = std::make_unique<ZLibActor>();
        worker->addListener(KrdrCode::FinishedFrame, this, KrdrCode::WorkerFinishedFrame);
        worker->addListener(ActorCode::Quit, this, KrdrCode::WorkerEnded);
        addListener(KrdrCode::WorkerQuit | i, worker.get(), ActorCode::Quit);
        addListener(KrdrCode::WorkerRect | i, worker.get(), KrdrCode::Rect);
        addListener(KrdrCode::WorkerFrame | i, worker.get(), KrdrCode::Frame);
        m_workers.push_back(std::move(worker));
    }
}

ZLibSystemActor::~ZLibSystemActor() {
    m_results.clear();
    releaseQueuedFrameRecords(*this);
    for (auto& worker : m_workers)
        releaseQueuedFrameRecords(*worker);
}

void ZLibSystemActor::setFailureReporter(ActorFailureReporter reporter) {
    m_reportFailure = reporter;
    for (auto& worker : m_workers)
        worker->setFailureReporter(reporter);
}

void ZLibSystemActor::init() {
    try {
        Thread::setCurrentPriority(zlibThreadPriority());
        takeCodingNice();
    } catch (...) {
        if (m_reportFailure)
            m_reportFailure(std::string("zlib system actor: setting the thread's priority: ") +
                            describeCurrentException());
    }
}

void ZLibSystemActor::quit() {
    emit(ActorCode::Quit);
}

void ZLibSystemActor::startHook() {
    for (auto& worker : m_workers)
        worker->start();
}

void ZLibSystemActor::joinHook() {
    for (auto& worker : m_workers)
        worker->join();
}

void ZLibSystemActor::handleMessage(Cueline::Message* message) {
    try {
        dispatch(message);
    } catch (...) {
        // A frame lost here never comes home: the recording has to end.
        if (m_reportFailure)
            m_reportFailure(std::string("zlib system actor: ") + describeCurrentException());
    }
}

void ZLibSystemActor::dispatch(Cueline::Message* message) {
    switch (message->code) {
    case KrdrCode::Frame:
        m_order.push_back(m_next);
        forwardMessage(*this, KrdrCode::WorkerFrame | m_next, message);
        m_next = (m_next + 1) % workerCount();
        break;
    case KrdrCode::Rect:
        // Every rectangle of a frame goes to the worker that then receives the frame itself.
        forwardMessage(*this, KrdrCode::WorkerRect | m_next, message);
        break;
    case KrdrCode::WorkerFinishedFrame:
        finishedFrame(message);
        break;
    case KrdrCode::WorkerEnded:
        if (++m_finished == workerCount())
            sendControl(*this, ActorCode::Quit);
        break;
    case KrdrCode::RLEEnded:
        for (int i = 0; i < workerCount(); ++i)
            emit(KrdrCode::WorkerQuit | i);
        break;
    default:
        break;
    }
}

void ZLibSystemActor::finishedFrame(Cueline::Message* message) {
    FrameRecord frame(Cueline::takePayload<CompressedCaptureBuffer>(message).release());
    if (!frame)
        return;
    int index = 0;
    while (index < workerCount() && m_workers[size_t(index)].get() != message->sender)
        ++index;
    m_results.push_back(BufferInfo{index, std::move(frame)});
    passOnInOrder();
}

void ZLibSystemActor::passOnInOrder() {
    // Each worker finishes its frames in the order it was given them, so the next frame to pass on is
    // the oldest result of the worker the oldest frame went to. The search starts over for every
    // frame: a later result of that worker can stand in the list before the one that is due.
    while (!m_order.empty()) {
        auto const due = std::find_if(m_results.begin(), m_results.end(),
                                      [&](BufferInfo const& info) { return info.worker == m_order.front(); });
        if (due == m_results.end())
            return;
        FrameRecord frame = std::move(due->frame);
        m_results.erase(due);
        m_order.pop_front();
        emitFrameRecord(*this, KrdrCode::FinishedFrame, std::move(frame));
    }
}

} // namespace KryCapture
