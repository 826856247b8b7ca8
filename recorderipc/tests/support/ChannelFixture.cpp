/*
 * Keeps tests apart by giving each its own shared names and temporary paths, then watches the
 * child process through its log file and exit status. A PrivateChannelNames object has to exist
 * before the channel is opened, because the suffix it sets is state of the whole process. Waiting
 * is done by polling every 2 ms against a steady-clock deadline, so a stuck child ends in a failed
 * check instead of a hang.
 */
#include "support/ChannelFixture.h"

#include "recorderipc/internal/ChannelNames.h"

#include <atomic>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <boost/interprocess/shared_memory_object.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace VtRecorderIPCTest {

namespace bip = boost::interprocess;
using VtRecorderIPC::internal::ChannelNames;

namespace {

// The process id separates test programs running side by side and the counter separates calls
// within one: process 4242 gets "4242_0", then "4242_1". Suffixes and temporary paths draw on the
// same counter.
std::string uniqueStem() {
    static std::atomic<int> counter{0};
    return std::to_string(::getpid()) + "_" + std::to_string(counter++);
}

} // namespace

PrivateChannelNames::PrivateChannelNames() : m_suffix("_test" + uniqueStem()) {
    ChannelNames::setSuffixForTesting(m_suffix);
}

PrivateChannelNames::~PrivateChannelNames() {
    // Both removals must come before the suffix is cleared, since ChannelNames builds the names
    // from it; afterwards they would hit the names used outside the test. Removing a name that was
    // never created just returns false.
    bip::message_queue::remove(ChannelNames::commandQueue().c_str());
    bip::shared_memory_object::remove(ChannelNames::counter().c_str());
    ChannelNames::setSuffixForTesting("");
}

std::string PrivateChannelNames::queueName() const {
    return ChannelNames::commandQueue();
}

std::string fakeRecorderDir() {
    return VT_FAKE_RECORDER_DIR;
}
std::string fakeRecorderName() {
    return VT_FAKE_RECORDER_NAME;
}

std::string tempPath(std::string const& stem) {
    char const* root = std::getenv("VT_TEST_TMP");
    std::filesystem::path dir = root != nullptr ? root : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(dir);
    const std::string path = (dir / ("recorderipc_" + stem + "_" + uniqueStem())).string();
    // Process ids are reused, so a file from an earlier run may bear this name; a missing file is
    // no error here.
    std::filesystem::remove(path);
    return path;
}

std::vector<std::string> readLines(std::string const& path) {
    std::vector<std::string> lines;
    // A file that does not exist yet gives an empty list, which lets waitForLine start polling
    // before the child has created its log.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool waitForLine(std::string const& path, std::string const& line, std::chrono::milliseconds timeout) {
    auto const deadline = std::chrono::steady_clock::now() + timeout;
    // The file is read at least once, even with a timeout of zero.
    do {
        for (std::string const& present : readLines(path)) {
            if (present == line) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

std::vector<std::string> withoutRepeatedWaits(std::vector<std::string> const& lines) {
    std::vector<std::string> folded;
    for (std::string const& line : lines) {
        // Compares with the last line kept, so wait, wait, stop, wait becomes wait, stop, wait:
        // where the waiting happened stays visible, but not how often, which depends on timing.
        if (line == "wait" && !folded.empty() && folded.back() == "wait") {
            continue;
        }
        folded.push_back(line);
    }
    return folded;
}

std::vector<std::string> withoutWaits(std::vector<std::string> const& lines) {
    std::vector<std::string> kept;
    for (std::string const& line : lines) {
        if (line != "wait") {
            kept.push_back(line);
        }
    }
    return kept;
}

int waitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    auto const deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        // WNOHANG makes waitpid return 0 while the child still runs, which leads on to the
        // deadline check.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // There is no such child to wait for, for instance because an earlier call already reaped
        // it.
        if (done < 0) {
            return -1;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // Still our child (waitpid just said so): stop it by its id.
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void sendRaw(std::string const& queueName, void const* bytes, std::size_t size) {
    // Opens only an existing queue and throws if there is none, so the channel must have been
    // created first.
    bip::message_queue queue(bip::open_only, queueName.c_str());
    queue.send(bytes, size, 0);
}

std::vector<std::uint32_t> drain(std::string const& queueName) {
    bip::message_queue queue(bip::open_only, queueName.c_str());
    std::vector<std::uint32_t> codes;
    std::uint32_t code = 0;
    bip::message_queue::size_type received = 0;
    unsigned int priority = 0;
    // Boost refuses a receive buffer smaller than the queue's maximum message size, so this works
    // only on queues whose messages are limited to four bytes.
    while (queue.try_receive(&code, sizeof code, received, priority)) {
        codes.push_back(code);
    }
    return codes;
}

} // namespace VtRecorderIPCTest
