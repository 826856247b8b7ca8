// The actor thread of an ActorLoader: owns the job list and runs every job operation, one message at a
// time. Each start request begins a chain of 'flsh' messages to itself, one slice per pass through the
// queue, that lasts while some job is unfinished. Created, started and joined by the ActorLoader.
#pragma once

#include "cueline/SimpleActor.h"
#include "waveform/JobList.h"

#include <cstdint>
#include <memory>

namespace VtWaveformLib {

class LoaderActor : public Cueline::SimpleActor {
public:
    LoaderActor();
    ~LoaderActor() override;

protected:
    void init() override {}
    void quit() override {}
    // Errors of the job list and the readers end here: they are reported, a failing slice cancels its
    // job, and a waiting caller still gets an answer.
    void handleMessage(Cueline::Message* message) override;

private:
    void dispatch(Cueline::Message* message);
    void answerFailure(std::int32_t code);
    void processSlice();

    std::unique_ptr<JobList> m_jobs;
    std::uint32_t m_turn = 0;
};

} // namespace VtWaveformLib
