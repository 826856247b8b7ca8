// The command sender in use: timed sends into the per-user queue, each followed
// by a wake-up signal to the recorder's process. Owned by its creator; used from
// one thread at a time.
#pragma once

#include "recorderipc/Communicator.h"

#include <memory>

namespace VtRecorderIPC::CSignals {

class CommunicatorImpl;

class Communicator : public VtRecorderIPC::Communicator {
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    static std::unique_ptr<Communicator> create();

    Communicator();
    ~Communicator() override;

    void prepare() override;
    void start() override;
    void quit() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void abort() override;

    int launchRecorder(std::string const& directory, std::string const& executableName,
                       std::vector<std::string> const& arguments) override;
    void setTimeout(int timeoutMs) override;
    void setRecorderProcess(int pid) override;

private:
    std::unique_ptr<CommunicatorImpl> m_impl;
};

} // namespace VtRecorderIPC::CSignals
