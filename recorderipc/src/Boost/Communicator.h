// The blocking variant of the command sender: sends wait without a deadline and
// each is counted in a shared counter instead of being signalled. Exported
// beside the CSignals sender; Communicator::create() never returns it.
#pragma once

#include "recorderipc/Communicator.h"

#include <memory>

namespace VtRecorderIPC::Boost {

class CommunicatorImpl;

class Communicator : public VtRecorderIPC::Communicator {
public:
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

    // Starts the program but keeps no process id: this variant sends no signal.
    int launchRecorder(std::string const& directory, std::string const& executableName,
                       std::vector<std::string> const& arguments) override;
    // Sends never time out here, so this does nothing.
    void setTimeout(int timeoutMs) override;
    // This variant wakes nobody: its loop counts the commands instead.
    void setRecorderProcess(int pid) override;

private:
    std::unique_ptr<CommunicatorImpl> m_impl;
};

} // namespace VtRecorderIPC::Boost
