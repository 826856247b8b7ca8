/*
 * Turns each message into a job list call and emits the answer to a question under that question's
 * own reply code. A start also emits kFlush, which comes back to this actor as a message; each
 * flush runs at most one slice and emits the next one until no job is unfinished. Exceptions from
 * any of these steps end in handleMessage, which makes up an answer where one is expected.
 */
#include "waveform/LoaderActor.h"

#include "vtlog/Log.h"
#include "waveform/LoaderMessages.h"

#include <exception>
#include <string>

namespace VtWaveformLib {

using Cueline::takePayload;

LoaderActor::LoaderActor() : m_jobs(JobList::create()) {
    setName("LoaderActor");
    // Routes the actor's own kFlush back to itself under the same code; without this the emitted
    // flushes would not reach dispatch and no slice would run.
    addListener(LoaderCode::kFlush, this, LoaderCode::kFlush);
}

LoaderActor::~LoaderActor() = default;

void LoaderActor::handleMessage(Cueline::Message* message) {
    std::int32_t const code = message->code;
    try {
        dispatch(message);
    } catch (std::exception const& e) {
        VtLog::error("VtWaveformLib: ", e.what());
        answerFailure(code);
    }
}

void LoaderActor::answerFailure(std::int32_t code) {
    switch (code) {
    case LoaderCode::kGrabWaveform:
        // Only the message code reaches this method, so the answer has a null observer as well as
        // a null waveform.
        emit(LoaderCode::kWaveform,
             Cueline::unique_ptr<WaveformBuffer>(new WaveformBuffer{nullptr, nullptr}));
        break;
    // Unsure answers say "running", as the loader's own fallback does.
    case LoaderCode::kHasRunningJobs:
        emit(LoaderCode::kRunningJobs, Cueline::unique_ptr<BoolBuffer>(new BoolBuffer{true}));
        break;
    case LoaderCode::kHasRunningJob:
        emit(LoaderCode::kRunningJob, Cueline::unique_ptr<BoolBuffer>(new BoolBuffer{true}));
        break;
    // The remaining codes emit no answer in dispatch either, so nobody is owed one here.
    default:
        break;
    }
}

void LoaderActor::dispatch(Cueline::Message* message) {
    switch (message->code) {
    case LoaderCode::kStartLoading: {
        auto request = takePayload<StartLoadingBuffer>(message);
        if (!request)
            return;
        m_jobs->startJob(request->observer, request->reader, request->start, request->stop,
                         request->resolution);
        // Emitted only after startJob has returned, so a start that throws begins no chain.
        emit(LoaderCode::kFlush);
        break;
    }
    case LoaderCode::kCancelLoading: {
        auto request = takePayload<ObserverBuffer>(message);
        if (request)
            m_jobs->cancelJob(request->observer);
        break;
    }
    case LoaderCode::kGrabWaveform: {
        auto request = takePayload<ObserverBuffer>(message);
        // A message without payload is looked up as the null observer, so an answer still goes
        // out.
        Observer* observer = request ? request->observer : nullptr;
        auto waveform = m_jobs->grabWaveform(observer);
        emit(LoaderCode::kWaveform,
             Cueline::unique_ptr<WaveformBuffer>(new WaveformBuffer{observer, waveform}));
        break;
    }
    case LoaderCode::kHasRunningJobs:
        emit(LoaderCode::kRunningJobs,
             Cueline::unique_ptr<BoolBuffer>(new BoolBuffer{m_jobs->hasRunningJobs()}));
        break;
    case LoaderCode::kHasRunningJob: {
        auto request = takePayload<ObserverBuffer>(message);
        bool const running = request && m_jobs->hasRunningJob(request->observer);
        emit(LoaderCode::kRunningJob, Cueline::unique_ptr<BoolBuffer>(new BoolBuffer{running}));
        break;
    }
    case LoaderCode::kFlush:
        processSlice();
        break;
    default:
        break;
    }
}

void LoaderActor::processSlice() {
    if (m_jobs->numRunningJobs() == 0)
        return;
    // The failed job is still in the list here; its observer is read before cancelJob destroys it.
    // The flush below then carries on with the other jobs.
    if (LoadJob* failed = m_jobs->processNextTurn(m_turn))
        m_jobs->cancelJob(failed->observer());
    emit(LoaderCode::kFlush);
}

} // namespace VtWaveformLib
