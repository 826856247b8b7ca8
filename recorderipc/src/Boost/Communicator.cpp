/*
 * Turns each command call into a code in a named queue, followed by one post to a shared counter.
 * The public methods differ only in the code they pass to send(). The implementation object owns
 * both shared names: it creates the queue, then the counter, and removes them when destroyed, so
 * it has to live as long as a receiver may still open them.
 */
#include "recorderipc/Boost/Communicator.h"

#include "recorderipc/Launcher.h"
#include "recorderipc/internal/ChannelNames.h"
#include "recorderipc/internal/CommandQueue.h"
#include "recorderipc/internal/MessageCounter.h"

namespace VtRecorderIPC::Boost {

using internal::CommandQueue;

class CommunicatorImpl {
public:
    CommunicatorImpl() : m_queue(CommandQueue::create(internal::ChannelNames::commandQueue())) {
        // A constructor that throws gets no destructor call, so the queue's name is removed here
        // by hand; otherwise it would outlive the process.
        try {
            internal::MessageCounter::create(internal::ChannelNames::counter());
        } catch (...) {
            CommandQueue::Queue::remove(internal::ChannelNames::commandQueue().c_str());
            throw;
        }
    }

    ~CommunicatorImpl() {
        CommandQueue::Queue::remove(internal::ChannelNames::commandQueue().c_str());
        m_queue.reset();
        boost::interprocess::shared_memory_object::remove(internal::ChannelNames::counter().c_str());
    }

    CommunicatorImpl(CommunicatorImpl const&) = delete;
    CommunicatorImpl& operator=(CommunicatorImpl const&) = delete;

    void send(std::uint32_t code) {
        CommandQueue::sendBlocking(*m_queue, code);
        // Posted after the message is in the queue, so a count never stands for a command that is
        // not there yet. If the send throws, nothing is counted.
        internal::MessageCounter(internal::ChannelNames::counter()).post();
    }

private:
    std::unique_ptr<CommandQueue::Queue> m_queue;
};

std::unique_ptr<Communicator> Communicator::create() {
    return std::make_unique<Communicator>();
}

Communicator::Communicator() : m_impl(std::make_unique<CommunicatorImpl>()) {}

Communicator::~Communicator() = default;

void Communicator::prepare() {
    m_impl->send(internal::kPrepareCode);
}
void Communicator::start() {
    m_impl->send(internal::kStartCode);
}
void Communicator::quit() {
    m_impl->send(internal::kQuitCode);
}
void Communicator::stop() {
    m_impl->send(internal::kStopCode);
}
void Communicator::pause() {
    m_impl->send(internal::kPauseCode);
}
void Communicator::resume() {
    m_impl->send(internal::kResumeCode);
}
void Communicator::abort() {
    m_impl->send(internal::kAbortCode);
}

int Communicator::launchRecorder(std::string const& directory, std::string const& executableName,
                                 std::vector<std::string> const& arguments) {
    return Launcher::instance().launchProcess(directory, executableName, arguments);
}

void Communicator::setTimeout(int) {}

void Communicator::setRecorderProcess(int) {}

} // namespace VtRecorderIPC::Boost
