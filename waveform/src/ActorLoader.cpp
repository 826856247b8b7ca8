/*
 * Turns each loader call into a message to a LoaderActor and, where the caller needs an answer,
 * takes the reply from one Receiver. Starting and cancelling only send; the three queries send and
 * then call waitFor. Replies are matched by code alone, so a query must take its own reply before
 * the next one is sent.
 */
#include "waveform/ActorLoader.h"

#include "cueline/Receiver.h"
#include "waveform/LoaderActor.h"
#include "waveform/LoaderMessages.h"

namespace VtWaveformLib {

namespace {

void send(LoaderActor& actor, std::int32_t code) {
    Cueline::Message message;
    message.code = code;
    actor.receive(&message);
}

// The message takes ownership of the payload, so callers pass a fresh object and must not use it
// afterwards.
template <class T> void send(LoaderActor& actor, std::int32_t code, T* payload) {
    Cueline::Message message(code, Cueline::unique_ptr<T>(payload));
    actor.receive(&message);
}

// The next reply's payload when it has the expected code, else null.
template <class T> std::unique_ptr<T> waitFor(Cueline::Receiver& receiver, std::int32_t code) {
    Cueline::Message answer;
    receiver.poll(&answer);
    T* payload = answer.code == code ? answer.safe_cast<T>(answer.payload) : nullptr;
    // Ownership moves to the returned pointer, so the message must forget the payload before
    // freePayload, or it would be deleted twice. A reply with another code keeps its payload,
    // which is freed here, and the caller gets null.
    if (payload)
        answer.payload = nullptr;
    answer.freePayload();
    return std::unique_ptr<T>(payload);
}

} // namespace

std::unique_ptr<Loader> Loader::create() {
    return std::make_unique<ActorLoader>();
}

ActorLoader::ActorLoader()
    : m_actor(std::make_unique<LoaderActor>()), m_receiver(std::make_unique<Cueline::Receiver>()) {
    // Listeners are added before the actor starts, so no reply can come before its listener.
    for (std::int32_t code : {LoaderCode::kWaveform, LoaderCode::kRunningJobs, LoaderCode::kRunningJob})
        m_actor->addListener(code, m_receiver.get(), code);
    m_actor->start();
}

ActorLoader::~ActorLoader() {
    send(*m_actor, LoaderCode::kQuit);
    // The actor holds a plain pointer to m_receiver, so its thread must have ended before the
    // members are destroyed.
    m_actor->join();
}

void ActorLoader::startLoading(Observer* observer, FileReader* reader, double start, double stop,
                               double resolution) {
    send(*m_actor, LoaderCode::kStartLoading,
         new StartLoadingBuffer{observer, reader, start, stop, resolution});
}

void ActorLoader::cancelLoading(Observer* observer) {
    send(*m_actor, LoaderCode::kCancelLoading, new ObserverBuffer{observer});
}

std::shared_ptr<PeakBuffer> ActorLoader::grabWaveform(Observer* observer) {
    send(*m_actor, LoaderCode::kGrabWaveform, new ObserverBuffer{observer});
    auto answer = waitFor<WaveformBuffer>(*m_receiver, LoaderCode::kWaveform);
    return answer ? answer->waveform : nullptr;
}

bool ActorLoader::hasRunningJobs() const {
    send(*m_actor, LoaderCode::kHasRunningJobs);
    auto answer = waitFor<BoolBuffer>(*m_receiver, LoaderCode::kRunningJobs);
    // Without a usable reply the answer is true, so work is taken as still running rather than
    // finished.
    return answer ? answer->value : true;
}

bool ActorLoader::hasRunningJob(Observer* observer) {
    send(*m_actor, LoaderCode::kHasRunningJob, new ObserverBuffer{observer});
    auto answer = waitFor<BoolBuffer>(*m_receiver, LoaderCode::kRunningJob);
    return answer ? answer->value : true;
}

} // namespace VtWaveformLib
