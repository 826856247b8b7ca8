// The loader in use: its job list lives on a Cueline actor thread, and every request is a message to it,
// so no locks are needed; a waiting request waits for at most the slices queued before it. startLoading
// and cancelLoading return at once. The three waiting operations (grabWaveform, hasRunningJobs,
// hasRunningJob) share one reply queue and must be called from one thread at a time.
#pragma once

#include "waveform/Loader.h"

#include <memory>

namespace Cueline {
class Receiver;
}

namespace VtWaveformLib {

class LoaderActor;

class ActorLoader : public Loader {
public:
    // Starts the actor's thread.
    ActorLoader();
    // Stops the actor after the messages queued before, joins it and deletes the jobs left.
    ~ActorLoader() override;

    void startLoading(Observer* observer, FileReader* reader, double start, double stop,
                      double resolution) override;
    void cancelLoading(Observer* observer) override;
    std::shared_ptr<PeakBuffer> grabWaveform(Observer* observer) override;
    bool hasRunningJobs() const override;
    bool hasRunningJob(Observer* observer) override;

private:
    std::unique_ptr<LoaderActor> m_actor;
    std::unique_ptr<Cueline::Receiver> m_receiver;
};

} // namespace VtWaveformLib
