// Helpers for the channel tests: private shared-object names per test, the
// fake recorder program, its log and its end. Used from the test's main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace VtRecorderIPCTest {

// Gives this test process shared names of its own and removes whatever is
// left under them when the test ends.
class PrivateChannelNames {
public:
    PrivateChannelNames();
    ~PrivateChannelNames();
    PrivateChannelNames(PrivateChannelNames const&) = delete;
    PrivateChannelNames& operator=(PrivateChannelNames const&) = delete;

    std::string const& suffix() const { return m_suffix; }
    std::string queueName() const;

private:
    std::string m_suffix;
};

std::string fakeRecorderDir();
std::string fakeRecorderName();
// A fresh path in the test folder (nothing is created).
std::string tempPath(std::string const& stem);

std::vector<std::string> readLines(std::string const& path);
// Polls `path` until it holds a line equal to `line`; false on time-out.
bool waitForLine(std::string const& path, std::string const& line,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20));
// The lines with runs of "wait" folded into one.
std::vector<std::string> withoutRepeatedWaits(std::vector<std::string> const& lines);
std::vector<std::string> withoutWaits(std::vector<std::string> const& lines);

// Waits for a child to end; returns its exit status, or -1 if it had to be
// killed after the time-out or ended by a signal.
int waitForExit(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Puts raw bytes into the queue, as a foreign or broken sender would.
void sendRaw(std::string const& queueName, void const* bytes, std::size_t size);
// Takes every message out of the queue without waiting.
std::vector<std::uint32_t> drain(std::string const& queueName);

} // namespace VtRecorderIPCTest
