/*
 * Wraps each function in a heap buffer and sends it as the payload of an 'exec' message to a
 * private actor, whose thread calls it. The handler ignores other codes and payloads of another
 * type. The destructor queues 'quit' behind the waiting functions and then joins.
 */
#include "cueline/Executor.h"

#include "cueline/FourCharCode.h"
#include "cueline/SimpleActor.h"

namespace Cueline {

namespace {

constexpr std::int32_t kExecute = fourCharCode("exec");
constexpr std::int32_t kQuit = fourCharCode("quit");

// The payload of an 'exec' message: the heap copy of one function to run.
struct ExecutorBuffer {
    std::function<void()> function;
};

class ExecutorActor : public SimpleActor {
protected:
    void init() override {}
    void quit() override {}
    void handleMessage(Message* message) override {
        if (message->code != kExecute)
            return;
        auto* buffer = message->safe_cast<ExecutorBuffer>(message->payload);
        if (buffer == nullptr)
            return;
        // Cleared before the call so that the buffer has one owner: a later freePayload finds
        // null, and `owned` deletes it.
        message->payload = nullptr;
        unique_ptr<ExecutorBuffer> owned(buffer);
        owned->function();
    }
};

} // namespace

struct Executor::Impl {
    ExecutorActor actor;
};

Executor::Executor() : m_impl(std::make_unique<Impl>()) {
    m_impl->actor.start();
}

Executor::~Executor() {
    Message quit;
    quit.code = kQuit;
    m_impl->actor.receive(&quit);
    m_impl->actor.join();
}

void Executor::execute(std::function<void()> const& function) {
    if (!function)
        throw std::bad_function_call();
    Message message(kExecute, unique_ptr<ExecutorBuffer>(new ExecutorBuffer{function}));
    m_impl->actor.receive(&message);
}

} // namespace Cueline
