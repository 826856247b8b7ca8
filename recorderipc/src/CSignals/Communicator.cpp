/*
 * Sends each command as a code through a named queue and then signals a process so that it looks
 * there. The public methods pass a code and a name for error texts to send(), which waits up to
 * the current timeout for room. prepare() also empties the queue first, so a new recording does
 * not begin with old commands. The implementation object creates the queue and removes its name
 * when destroyed.
 */
#include "recorderipc/CSignals/Communicator.h"

#include "recorderipc/Launcher.h"
#include "recorderipc/internal/ChannelNames.h"
#include "recorderipc/internal/CommandQueue.h"
#include "recorderipc/platform/WakeSignal.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/shared_memory_object.hpp>
#include <cstdint>
#include <stdexcept>
#include <unistd.h>

namespace VtRecorderIPC::CSignals {

using internal::CommandQueue;

class CommunicatorImpl {
public:
    // Until launchRecorder() or setRecorderProcess() gives another process id, the signals go to
    // this process itself.
    CommunicatorImpl() : m_queue(CommandQueue::create(queueName())), m_wakePid(::getpid()) {}

    ~CommunicatorImpl() {
        CommandQueue::Queue::remove(queueName().c_str());
        m_queue.reset();
        // This class creates no counter itself; remove() merely returns false when there is none
        // under that name.
        boost::interprocess::shared_memory_object::remove(internal::ChannelNames::counter().c_str());
    }

    CommunicatorImpl(CommunicatorImpl const&) = delete;
    CommunicatorImpl& operator=(CommunicatorImpl const&) = delete;

    // Empties the queue in place. The recorder may already have opened it (it
    // is started before the first prepare), so the queue must stay the one
    // under the name: a re-created queue would leave that recorder waiting on
    // an unlinked one that nobody writes.
    void dropUnread() {
        std::uint32_t code = 0;
        CommandQueue::Queue::size_type received = 0;
        unsigned int priority = 0;
        // try_receive returns false as soon as the queue is empty, so this never waits.
        while (m_queue->try_receive(&code, sizeof code, received, priority)) {
        }
    }

    void send(std::uint32_t code, char const* operation) {
        // timed_send takes an absolute time in UTC, hence the universal clock. The deadline is
        // worked out anew for each send: with the default of 30000 ms, it lies 30 seconds ahead.
        const boost::posix_time::ptime deadline = boost::posix_time::microsec_clock::universal_time() +
                                                  boost::posix_time::milliseconds(m_timeoutMs);
        // False means the queue was still full at the deadline. The caller then gets, for example,
        // "communicator::start timeout", and no signal is sent.
        if (!m_queue->timed_send(&code, sizeof code, 0, deadline)) {
            throw std::runtime_error(std::string("communicator::") + operation + " timeout");
        }
        // Comes after the send, so the command is already in the queue when the process wakes.
        platform::WakeSignal::send(m_wakePid);
    }

    void setWakePid(int pid) { m_wakePid = pid; }
    void setTimeout(int timeoutMs) { m_timeoutMs = timeoutMs; }

private:
    static std::string queueName() { return internal::ChannelNames::commandQueue(); }

    std::unique_ptr<CommandQueue::Queue> m_queue;
    std::int32_t m_wakePid;
    std::int32_t m_timeoutMs = Communicator::kDefaultTimeoutMs;
};

std::unique_ptr<Communicator> Communicator::create() {
    return std::make_unique<Communicator>();
}

Communicator::Communicator() : m_impl(std::make_unique<CommunicatorImpl>()) {}

Communicator::~Communicator() = default;

void Communicator::prepare() {
    // Must come before the send, or it would discard the prepare command itself.
    m_impl->dropUnread();
    m_impl->send(internal::kPrepareCode, "prepare");
}

void Communicator::start() {
    m_impl->send(internal::kStartCode, "start");
}
void Communicator::quit() {
    m_impl->send(internal::kQuitCode, "quit");
}
void Communicator::stop() {
    m_impl->send(internal::kStopCode, "stop");
}
void Communicator::pause() {
    m_impl->send(internal::kPauseCode, "pause");
}
void Communicator::resume() {
    m_impl->send(internal::kResumeCode, "resume");
}
void Communicator::abort() {
    m_impl->send(internal::kAbortCode, "abort");
}

int Communicator::launchRecorder(std::string const& directory, std::string const& executableName,
                                 std::vector<std::string> const& arguments) {
    int const pid = Launcher::instance().launchProcess(directory, executableName, arguments);
    // From here on, every send signals the launched process instead of the one set before.
    m_impl->setWakePid(pid);
    return pid;
}

void Communicator::setTimeout(int timeoutMs) {
    m_impl->setTimeout(timeoutMs);
}

void Communicator::setRecorderProcess(int pid) {
    m_impl->setWakePid(pid);
}

} // namespace VtRecorderIPC::CSignals
