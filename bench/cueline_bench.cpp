// Message rate between two actors and the round trip of a request and its reply, each beside the same
// exchange over a plain mutex-and-condition-variable queue between two plain threads. Every message
// carries a small heap payload in both, as the capture and export pipelines' messages do.
#include "cueline/FourCharCode.h"
#include "cueline/Receiver.h"
#include "cueline/SimpleActor.h"

#include <benchmark/benchmark.h>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Used both as the code sendQuit puts on a message and as the code Producer passes on to its
// listener, so one value carries the shutdown along the chain.
constexpr std::int32_t kQuit = Cueline::fourCharCode("quit");
constexpr std::int32_t kGo = 1;
constexpr std::int32_t kData = 2;
constexpr std::int32_t kDone = 3;
// Sender and counter share this number: a 'go' asks for 10,000 samples and Consumer reports after
// 10,000, so one 'go' yields exactly one kDone. If the two differed, replies would no longer match
// iterations.
constexpr int kBatch = 10000;

struct Sample {
    std::int64_t value;
};

// Moves the payload out of the message into a unique_ptr. The message's own pointer is cleared so
// that the object has a single owner; when the cast yields null, the payload stays with the
// message and the result is empty, so callers that dereference it rely on having been sent a T.
template <class T> Cueline::unique_ptr<T> take(Cueline::Message* message) {
    T* object = message->safe_cast<T>(message->payload);
    if (object != nullptr)
        message->payload = nullptr;
    return Cueline::unique_ptr<T>(object);
}

// On 'go' with a count, emits that many samples to the next actor.
class Producer : public Cueline::SimpleActor {
protected:
    void init() override {}
    // Hands the shutdown to the next actor: BM_ActorMessages sends quit to the producer alone, and
    // the consumer learns of it through this emit.
    void quit() override { emit(kQuit); }
    void handleMessage(Cueline::Message* message) override {
        auto count = take<Sample>(message);
        for (std::int64_t i = 0; i < count->value; ++i)
            emit(kData, Cueline::unique_ptr<Sample>(new Sample{i}));
    }
};

// Counts the samples and reports each full batch.
class Consumer : public Cueline::SimpleActor {
protected:
    void init() override {}
    void quit() override {}
    void handleMessage(Cueline::Message* message) override {
        auto sample = take<Sample>(message);
        m_sum += sample->value;
        // The count restarts with the batch, so the next 'go' is again answered after exactly
        // kBatch samples. The sum runs on over the batches.
        if (++m_count == kBatch) {
            m_count = 0;
            emit(kDone);
        }
    }

private:
    int m_count = 0;
    std::int64_t m_sum = 0;
};

// Sends every request back as its reply.
class Echo : public Cueline::SimpleActor {
protected:
    void init() override {}
    void quit() override {}
    // The request's own Sample goes back as the reply, so a round trip allocates one Sample, in
    // sendGo.
    void handleMessage(Cueline::Message* message) override { emit(kDone, take<Sample>(message)); }
};

// The same function serves both actor benchmarks: Producer reads the count as the number of
// samples to emit, while Echo merely returns it.
void sendGo(Cueline::MessageReceiver& to, std::int64_t count) {
    Cueline::Message go(kGo, Cueline::unique_ptr<Sample>(new Sample{count}));
    to.receive(&go);
}

void sendQuit(Cueline::MessageReceiver& to) {
    Cueline::Message quit;
    quit.code = kQuit;
    to.receive(&quit);
}

void BM_ActorMessages(benchmark::State& state) {
    Producer producer;
    Consumer consumer;
    Cueline::Receiver done;
    // The routes are set up before either actor is started, so no sample or quit can be emitted
    // while a listener is still absent.
    producer.addListener(kData, &consumer, kData);
    producer.addListener(kQuit, &consumer, kQuit);
    consumer.addListener(kDone, &done, kDone);
    consumer.start();
    producer.start();
    for (auto _ : state) {
        sendGo(producer, kBatch);
        Cueline::Message reply;
        // Takes the kDone that Consumer emits after the batch's last sample, so an iteration spans
        // the whole path from 'go' through both actors and back.
        done.poll(&reply);
    }
    // Quit follows the samples through the producer to the consumer, which is why the producer is
    // joined first.
    sendQuit(producer);
    producer.join();
    consumer.join();
    // Counts the samples alone; the one 'go' and one kDone per batch are left out of the rate.
    state.SetItemsProcessed(state.iterations() * kBatch);
}
// The work happens on other threads, so the CPU time of the benchmark thread would miss most of
// it; wall-clock time covers the whole exchange.
BENCHMARK(BM_ActorMessages)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ActorRoundTrip(benchmark::State& state) {
    Echo echo;
    Cueline::Receiver replies;
    echo.addListener(kDone, &replies, kDone);
    echo.start();
    std::int64_t i = 0;
    for (auto _ : state) {
        sendGo(echo, ++i);
        Cueline::Message reply;
        replies.poll(&reply);
        // Reading the value through take also frees the reply's Sample within the iteration, so
        // the cost of its release is part of the round trip.
        benchmark::DoNotOptimize(take<Sample>(&reply)->value);
    }
    sendQuit(echo);
    echo.join();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ActorRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The plain alternative: a deque behind one mutex and one condition variable.
template <class T> class PlainQueue {
public:
    void push(T item) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_items.push_back(std::move(item));
        }
        // The lock's scope has ended here, so the woken thread does not at once run into a mutex
        // still held by the pusher.
        m_signal.notify_one();
    }
    T pop() {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate covers both an item pushed before the wait began and a spurious wakeup;
        // once wait returns, the lock is held and front() exists.
        m_signal.wait(lock, [this] { return !m_items.empty(); });
        // Moving lets the queue hold move-only items such as unique_ptr. The emptied slot is
        // removed under the same lock.
        T item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_signal;
    std::deque<T> m_items;
};

using PlainMessage = std::unique_ptr<Sample>; // null stands for quit

void BM_PlainQueueMessages(benchmark::State& state) {
    PlainQueue<PlainMessage> control;
    PlainQueue<PlainMessage> data;
    PlainQueue<PlainMessage> done;
    std::thread producer([&] {
        // A null message converts to false and ends the loop, so an ordinary message must never be
        // null.
        while (PlainMessage go = control.pop()) {
            for (std::int64_t i = 0; i < go->value; ++i)
                data.push(std::make_unique<Sample>(Sample{i}));
        }
        // The queue is first in, first out, so the consumer sees this null after all samples
        // pushed before it.
        data.push(nullptr);
    });
    std::thread consumer([&] {
        int count = 0;
        std::int64_t sum = 0;
        while (PlainMessage sample = data.pop()) {
            sum += sample->value;
            if (++count == kBatch) {
                count = 0;
                // Sending the sum out keeps the additions observable, so the compiler cannot drop
                // them.
                done.push(std::make_unique<Sample>(Sample{sum}));
            }
        }
    });
    for (auto _ : state) {
        control.push(std::make_unique<Sample>(Sample{kBatch}));
        benchmark::DoNotOptimize(done.pop());
    }
    control.push(nullptr);
    producer.join();
    consumer.join();
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PlainQueueMessages)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainQueueRoundTrip(benchmark::State& state) {
    PlainQueue<PlainMessage> requests;
    PlainQueue<PlainMessage> replies;
    std::thread echo([&] {
        // The request's allocation is moved straight into the reply, as Echo does, so both round
        // trips allocate equally for their payload.
        while (PlainMessage request = requests.pop())
            replies.push(std::move(request));
    });
    std::int64_t i = 0;
    for (auto _ : state) {
        requests.push(std::make_unique<Sample>(Sample{++i}));
        // The popped pointer is a temporary that lives to the end of this statement, so the Sample
        // is still alive while its value is used and is freed right after.
        benchmark::DoNotOptimize(replies.pop()->value);
    }
    requests.push(nullptr);
    echo.join();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainQueueRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
