// The editor's sender of recording commands to the recorder process. The
// editor's recorder control owns the one instance; it is used from one thread
// at a time and has no lock of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace VtRecorderIPC {

class Communicator {
public:
    // The implementation in use (CSignals::Communicator): it creates the
    // per-user command queue at once.
    static std::unique_ptr<Communicator> create();

    virtual ~Communicator() = default;

    // Each sends one command; they throw std::runtime_error when the queue stays
    // full past the time-out. prepare() first drops the commands nobody read.
    virtual void prepare() = 0;
    virtual void start() = 0;
    virtual void quit() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void abort() = 0;

    // Starts `directory`/`executableName` with `arguments` as its argv (the
    // first argument is argv[0]); returns the process id, 0 on failure.
    virtual int launchRecorder(std::string const& directory, std::string const& executableName,
                               std::vector<std::string> const& arguments) = 0;
    virtual void setTimeout(int timeoutMs) = 0;
    // The recorder a caller started by its own means: each command wakes it at
    // once, as one started by launchRecorder. 0 wakes nobody.
    virtual void setRecorderProcess(int pid) = 0;

protected:
    Communicator() = default;
    Communicator(Communicator const&) = delete;
    Communicator& operator=(Communicator const&) = delete;
};

} // namespace VtRecorderIPC
