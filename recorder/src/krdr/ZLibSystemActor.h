// The second compression stage of the KRDR road, on its thread "zlib-system": deals each frame, with
// the coded rectangles that come before it, to one of its deflate workers in turn, and passes the
// finished frames on to the handler actor in the order in which they were captured, whichever worker
// finishes first. Ends once the run-length actor has ended and every worker has drained. The screen
// input owns it; it owns, starts and joins its workers.
#pragma once

#include "cueline/SimpleActor.h"
#include "recorder/actors/ActorCodes.h"
#include "recorder/krdr/KrdrCodes.h"

#include <list>
#include <memory>
#include <vector>

namespace KryCapture {

class ZLibActor;

class ZLibSystemActor : public Cueline::SimpleActor {
public:
    struct BufferInfo {
        int worker;
        FrameRecord frame;
    };

    // At least 1 and below 32 workers, each wired to this actor.
    explicit ZLibSystemActor(int workerCount);
    // Frames still waiting here or at the workers are dropped; their capture buffers are let go.
    ~ZLibSystemActor() override;

    // Passed on to every worker.
    void setFailureReporter(ActorFailureReporter reporter);

    int workerCount() const { return int(m_workers.size()); }
    ZLibActor& worker(int index) { return *m_workers.at(size_t(index)); }

protected:
    void init() override;
    void quit() override;
    void handleMessage(Cueline::Message* message) override;
    void startHook() override;
    void joinHook() override;

private:
    void dispatch(Cueline::Message* message);
    void finishedFrame(Cueline::Message* message);
    void passOnInOrder();

    std::vector<std::unique_ptr<ZLibActor>> m_workers;
    int m_finished = 0;
    std::list<BufferInfo> m_results;
    int m_next = 0;
    std::list<int> m_order;
    ActorFailureReporter m_reportFailure;
};

} // namespace KryCapture
