// Feeds arbitrary bytes as the messages of the recorder's command channel: each message is one length
// byte (0 to the channel's message size) and that many bytes, sent through a real command queue of
// this user and taken out as the recorder takes them, then dispatched to a recorder control. Messages
// of another size and unknown codes must be ignored, "quit" must end the loop, and nothing may read
// past a message.
#include "recorderipc/RecorderControl.h"
#include "recorderipc/internal/CommandDispatch.h"
#include "recorderipc/internal/CommandQueue.h"

#include <algorithm>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using VtRecorderIPC::internal::CommandDispatch;
using VtRecorderIPC::internal::CommandQueue;

// Counts the commands it is given; each is taken.
class CountingControl : public VtRecorderIPC::RecorderControl {
public:
    bool prepare() override { return ++calls > 0; }
    bool start() override { return ++calls > 0; }
    bool stop() override { return ++calls > 0; }
    bool pause() override { return ++calls > 0; }
    bool resume() override { return ++calls > 0; }
    bool abort() override { return ++calls > 0; }
    unsigned long calls = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static std::string const name = "vt-fuzz-commands-" + std::to_string(::getpid());
    static std::unique_ptr<CommandQueue::Queue> const queue = CommandQueue::create(name);
    static std::unique_ptr<CommandQueue::Queue> const recorderSide = CommandQueue::open(name);
    // The queue's object goes with the process.
    static struct Removal {
        ~Removal() { boost::interprocess::message_queue::remove(name.c_str()); }
    } const removal;
    CountingControl control;
    std::size_t at = 0;
    while (at < size) {
        std::size_t const length =
            std::min<std::size_t>(data[at++] % (CommandQueue::kMessageSize + 1), size - at);
        // The queue holds a few messages: those beyond it wait for the recorder's side to take one.
        if (!queue->try_send(data + at, length, 0))
            break;
        at += length;
        std::uint32_t code = 0;
        std::size_t received = 0;
        unsigned priority = 0;
        if (!recorderSide->try_receive(&code, sizeof code, received, priority))
            __builtin_trap();
        if (received != length)
            __builtin_trap();
        if (CommandDispatch::dispatch(control, code, received) == CommandDispatch::Outcome::Quit)
            break;
    }
    // Whatever a quit left in the queue goes, as the editor's prepare drops unread commands.
    std::uint32_t code = 0;
    std::size_t received = 0;
    unsigned priority = 0;
    while (recorderSide->try_receive(&code, sizeof code, received, priority)) {
    }
    return 0;
}
