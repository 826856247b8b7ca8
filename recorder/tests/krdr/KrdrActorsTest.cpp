/*
 * Tests the actors that compress captured frames: RLEActor codes the changed rectangles, ZLibActor
 * deflates them into DRDT chunks, and ZLibSystemActor deals the work to its workers and passes
 * finished frames on in capture order. Frames supplies pictures with known changes, and FrameSink
 * collects the results where the next actor would be. The first tests drive one actor at a time,
 * the system actor tests call its message handler directly on the test's thread, and the chain
 * tests run everything together on real threads. Throughout, the capture buffers belong to Frames,
 * so the records that carry them must let them go without freeing them.
 */
#include "cueline/Receiver.h"
#include "krdr/KrdrReader.h"
#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/FrameBuffer.h"
#include "recorder/krdr/DeltaRLE.h"
#include "recorder/krdr/KrdrCodes.h"
#include "recorder/krdr/RLEActor.h"
#include "recorder/krdr/ZLibActor.h"
#include "recorder/krdr/ZLibSystemActor.h"
#include "vtbase/PixelBuffer.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <new>
#include <random>
#include <thread>

using namespace KryCapture;
using KrdrTest::Bytes;
using VtBase::k32BGRAPixelFormat;
using VtBase::tagKryImageFormat;

namespace {

constexpr int32_t kQuit = ActorCode::Quit;

// The next message of a receiver, or none after a few seconds (so a lost message fails, never hangs).
bool nextMessage(Cueline::Receiver& receiver, Cueline::Message* out) {
    // The deadline uses the steady clock, so a change of the system time can neither cut the wait
    // short nor stretch it.
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        if (receiver.nonWaitPoll(out))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void put(Cueline::MessageReceiver& to, int32_t code, CaptureBuffer* buffer) {
    Cueline::Message message(code, Cueline::unique_ptr<CaptureBuffer>(buffer));
    to.receive(&message);
    // Clears the pointer before the local message goes out of scope, because the buffer belongs to
    // Frames and this message must not keep a claim on it.
    message.payload = nullptr;
}

// Capture buffers the test owns, with pictures that change in known rectangles from frame to frame.
struct Frames {
    explicit Frames(int w = 96, int h = 48) : format{uint32_t(w), uint32_t(h), k32BGRAPixelFormat, 4} {}

    CaptureBuffer* make(std::vector<CGRect> rects, uint32_t seed) {
        // Buffers are held through unique_ptr, so the raw pointers handed out earlier stay valid
        // when the vector grows.
        buffers.push_back(std::make_unique<CaptureBuffer>(&format, CaptureBuffer::WithFrame));
        CaptureBuffer* buffer = buffers.back().get();
        auto* pixels = reinterpret_cast<uint32_t*>(buffer->frame->data());
        // Starts from the current screen, so each buffer holds the complete picture and not just
        // its changed parts. The result is copied back below and becomes the base of the next
        // frame.
        std::copy(screen.begin(), screen.end(), pixels);
        // A generator seeded per call makes the picture depend only on the seed, the rectangles
        // and the screen before it. About two pixels in three get the same grey, 0xFF020202 for
        // seed 2, and the others get random colours. The loops do not clip, so the rectangles
        // given here must lie inside the picture.
        std::mt19937 random(seed);
        // Only the listed rectangles change; each holds runs and noise.
        for (CGRect const& r : rects)
            for (int y = int(r.y); y < int(r.y + r.height); ++y)
                for (int x = int(r.x); x < int(r.x + r.width); ++x)
                    pixels[size_t(y) * format.width + x] =
                        random() % 3 ? 0xFF000000 | (seed * 0x10101) : random() | 0xFF000000;
        std::copy(pixels, pixels + screen.size(), screen.begin());
        buffer->frame->setDirtyRects(std::make_shared<std::vector<CGRect>>(std::move(rects)));
        buffer->duration = 1;
        buffer->timeScale = 30;
        return buffer;
    }

    // Must be declared before screen, whose initializer computes its size from this format.
    tagKryImageFormat format;
    // Starts as opaque black, which is also what the key frame test expects outside the changed
    // rectangle.
    std::vector<uint32_t> screen = std::vector<uint32_t>(size_t(format.width) * format.height, 0xFF000000);
    std::vector<std::unique_ptr<CaptureBuffer>> buffers;
};

// A frame record that came back to the test: its capture buffer stays the test's.
FrameRecord takeFrame(Cueline::Message& message) {
    // Freeing the buffer along with the record would delete it twice, since Frames still holds it
    // in a unique_ptr.
    return FrameRecord(Cueline::takePayload<CompressedCaptureBuffer>(&message).release());
}

// Stands in for the handler actor. Frame records that a failed check left unread are let go, not freed:
// their capture buffers are the test's.
struct FrameSink : Cueline::Receiver {
    ~FrameSink() override {
        Cueline::Message message;
        // Empties the queue while the capture buffers still exist. For that, Frames has to outlive
        // the sink, so the tests and fixtures declare it first.
        while (nonWaitPoll(&message)) {
            takeFrame(message);
            message.freePayload();
        }
    }
};

struct RLEFixture : ::testing::Test {
    void SetUp() override {
        actor = std::make_unique<RLEActor>(frames.format, 300, 20.0f);
        for (int32_t code : {int32_t(KrdrCode::RectCoded), int32_t(KrdrCode::FrameCoded), kQuit})
            actor->addListener(code, &sink, code);
        actor->start();
    }
    void TearDown() override {
        // The quit has to come before the join, because the actor's thread runs until it is told
        // to stop.
        sendControl(*actor, kQuit);
        actor->join();
    }

    // Members are destroyed in reverse order: first the actor, then the sink it sends to, and last
    // the buffers that both may refer to.
    Frames frames;
    FrameSink sink;
    std::unique_ptr<RLEActor> actor;
};

TEST_F(RLEFixture, RectanglesGoOutInListOrderBeforeTheirFrame) {
    put(*actor, KrdrCode::CapturedFrame, frames.make({{0, 0, 96, 48}}, 1)); // the first frame is a key frame
    std::vector<CGRect> const rects = {{16, 8, 16, 8}, {0, 40, 32, 8}, {80, 0, 16, 16}};
    // Copied after the first frame was made and before the second one changes the screen, so this
    // is the picture the second frame's rectangles are coded against.
    std::vector<uint32_t> const before = frames.screen;
    CaptureBuffer* second = frames.make(rects, 2);

    // Plays the part of the decoder's picture. Each rectangle stream is applied to it in turn, and
    // at the end it must equal the current screen.
    std::vector<uint32_t> decoded = before;
    Cueline::Message message;
    ASSERT_TRUE(nextMessage(sink, &message));
    EXPECT_EQ(message.code, KrdrCode::RectCoded);
    // The key frame's single rectangle and its frame record are taken off the queue so that the
    // next messages belong to the second frame.
    Cueline::takePayload<CompressedCaptureBuffer>(&message);
    ASSERT_TRUE(nextMessage(sink, &message));
    EXPECT_EQ(message.code, KrdrCode::FrameCoded);
    takeFrame(message);

    put(*actor, KrdrCode::CapturedFrame, second);
    for (size_t i = 0; i < rects.size(); ++i) {
        ASSERT_TRUE(nextMessage(sink, &message));
        ASSERT_EQ(message.code, KrdrCode::RectCoded) << i;
        auto rect = Cueline::takePayload<CompressedCaptureBuffer>(&message);
        EXPECT_FALSE(rect->keyFrame);
        // A rectangle carries no capture buffer. The buffer travels with the frame record alone,
        // which comes last, so it has one carrier and is still there while its rectangles are
        // being coded.
        EXPECT_FALSE(rect->source);
        // Each stream codes its rectangle against the previous picture.
        EXPECT_EQ(deltaRLEDecodeRectMasked32(rect->data.get(), rect->length, decoded.data(), 96, 48,
                                             int(rects[i].x), int(rects[i].y), kDeltaRLEMaskLow24),
                  int64_t(rect->length));
    }
    EXPECT_EQ(decoded, frames.screen);
    ASSERT_TRUE(nextMessage(sink, &message));
    ASSERT_EQ(message.code, KrdrCode::FrameCoded);
    FrameRecord frame = takeFrame(message);
    EXPECT_EQ(frame->source.get(), second);
    // The frame record has no data of its own, because its rectangles have already gone out as
    // separate messages.
    EXPECT_EQ(frame->length, 0u);
    EXPECT_FALSE(frame->keyFrame);
}

TEST_F(RLEFixture, AKeyFrameIsTheWholeReferenceCodedWithoutThePreviousPicture) {
    // Only a part of the frame is fresh; the rest of its pixels are stale and must not be coded.
    CaptureBuffer* first = frames.make({{8, 8, 16, 16}}, 5);
    // Overwrites the first 8 pixels of row 0, outside the listed rectangle that starts at (8, 8).
    // frames.screen does not get this colour, so it would show up as a difference if the actor
    // coded it.
    std::fill_n(reinterpret_cast<uint32_t*>(first->frame->data()), 8, 0xFF123456);
    put(*actor, KrdrCode::CapturedFrame, first);

    Cueline::Message message;
    ASSERT_TRUE(nextMessage(sink, &message));
    ASSERT_EQ(message.code, KrdrCode::RectCoded);
    auto rect = Cueline::takePayload<CompressedCaptureBuffer>(&message);
    EXPECT_TRUE(rect->keyFrame);
    // The odd fill colour makes pixels that the key frame stream fails to set visible, since a key
    // frame must not depend on what the decoder held before.
    std::vector<uint32_t> decoded(96 * 48, 0xDEADBEEF);
    ASSERT_EQ(deltaRLEDecodeRectMasked32(rect->data.get(), rect->length, decoded.data(), 96, 48, 0, 0,
                                         kDeltaRLEMaskLow24),
              int64_t(rect->length));
    // The reference started black: the stale pixels outside the changed rectangle stay black.
    std::vector<uint32_t> expected(96 * 48, 0xFF000000);
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            expected[size_t(y) * 96 + x] = frames.screen[size_t(y) * 96 + x];
    EXPECT_EQ(decoded, expected);
    ASSERT_TRUE(nextMessage(sink, &message));
    ASSERT_EQ(message.code, KrdrCode::FrameCoded);
    EXPECT_TRUE(takeFrame(message)->keyFrame);
    // The reference is the picture the decoder now has (its alpha aside).
    auto const* reference = reinterpret_cast<uint32_t const*>(actor->reference().data());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(reference[i] & 0xFFFFFF, expected[i] & 0xFFFFFF) << i;
}

TEST_F(RLEFixture, AFrameWithoutChangesSendsOnlyTheFrame) {
    put(*actor, KrdrCode::CapturedFrame, frames.make({{0, 0, 96, 48}}, 1));
    Cueline::Message message;
    ASSERT_TRUE(nextMessage(sink, &message));
    EXPECT_EQ(message.code, KrdrCode::RectCoded);
    Cueline::takePayload<CompressedCaptureBuffer>(&message);
    ASSERT_TRUE(nextMessage(sink, &message));
    takeFrame(message);
    // An empty list of rectangles gives no RectCoded message, but the frame itself must still go
    // out so that its buffer and its time are not lost.
    put(*actor, KrdrCode::CapturedFrame, frames.make({}, 2));
    ASSERT_TRUE(nextMessage(sink, &message));
    EXPECT_EQ(message.code, KrdrCode::FrameCoded);
    takeFrame(message);
}

// A receiver whose queue cannot take another message.
class FullReceiver : public Cueline::MessageReceiver {
public:
    // Throws out of the actor's own send, which is how the tests make passing a rectangle on fail
    // on demand.
    void receive(Cueline::Message*) override { throw std::bad_alloc(); }
};

// What the actors report to the screen input when they fail.
struct Reports {
    // Collects failure texts that arrive on an actor's thread while the test reads them from its
    // own, hence the mutex. The reporter keeps a pointer to this object, so it must outlive the
    // actor; the tests declare it first.
    ActorFailureReporter reporter() {
        return [this](std::string const& what) {
            std::lock_guard lock(mutex);
            texts.push_back(what);
        };
    }
    // Returns a copy made under the lock, so the caller can go through the texts while an actor
    // may still add more.
    std::vector<std::string> all() {
        std::lock_guard lock(mutex);
        return texts;
    }
    std::mutex mutex;
    std::vector<std::string> texts;
};

TEST(RLEActorTest, AFrameWhoseRectanglesCannotBeSentGoesOnAsAFrameWithoutChange) {
    Frames frames;
    Reports reports;
    FullReceiver full;
    FrameSink sink;
    RLEActor actor(frames.format, 300, 20.0f);
    actor.setFailureReporter(reports.reporter());
    // Rectangles go to the receiver that throws and frames to the working sink, so a failure with
    // the first must not stop the second.
    actor.addListener(KrdrCode::RectCoded, &full, KrdrCode::Rect);
    actor.addListener(KrdrCode::FrameCoded, &sink, KrdrCode::Frame);
    actor.start();
    // Both frames are made before the first is sent, because make changes the shared screen and
    // the list of buffers.
    CaptureBuffer* first = frames.make({{0, 0, 96, 48}}, 1);
    CaptureBuffer* second = frames.make({{8, 8, 8, 8}}, 2);
    put(actor, KrdrCode::CapturedFrame, first);
    put(actor, KrdrCode::CapturedFrame, second);
    for (CaptureBuffer* expected : {first, second}) {
        Cueline::Message message;
        ASSERT_TRUE(nextMessage(sink, &message));
        FrameRecord frame = takeFrame(message);
        ASSERT_EQ(frame->source.get(), expected);
        // The first frame would normally be a key frame. Since its rectangle was lost, it must not
        // claim to be one, and its list of rectangles is emptied so that it matches the missing
        // data.
        EXPECT_FALSE(frame->keyFrame);
        EXPECT_TRUE(expected->frame->getDirtyRects()->empty());
    }
    sendControl(actor, kQuit);
    actor.join();
    // Read after the join, when no more reports can arrive. Two frames were affected, but just one
    // report is expected.
    auto const texts = reports.all();
    ASSERT_EQ(texts.size(), 1u) << "reported once";
    EXPECT_NE(texts[0].find("run-length actor: passing a rectangle on"), std::string::npos) << texts[0];
}

// A worker given the coded rectangles and then the frame, as the system actor deals them.
struct WorkerFixture : ::testing::Test {
    void SetUp() override {
        worker.setFailureReporter(reports.reporter());
        worker.addListener(KrdrCode::FinishedFrame, &sink, KrdrCode::WorkerFinishedFrame);
        worker.start();
    }
    void TearDown() override {
        sendControl(worker, kQuit);
        worker.join();
    }
    // Sends a coded rectangle with no capture buffer. The bytes can be arbitrary, because the
    // worker deflates them without the test needing a valid picture.
    void sendRect(Bytes const& stream) {
        OwnedCaptureBuffer none;
        auto data = std::make_unique<uint8_t[]>(stream.size());
        std::copy(stream.begin(), stream.end(), data.get());
        Cueline::Message message(KrdrCode::Rect,
                                 Cueline::unique_ptr<CompressedCaptureBuffer>(new CompressedCaptureBuffer(
                                     none, uint32_t(stream.size()), uint32_t(stream.size()), data, false)));
        worker.receive(&message);
    }
    // Ends the current group of rectangles: the worker gathers what sendRect gave it until this
    // frame record arrives, then answers with one finished frame. The frame's dirty rectangle list
    // must have as many entries as sendRect calls were made, or the worker treats it as a failure.
    FrameRecord finish(CaptureBuffer* buffer) {
        OwnedCaptureBuffer source(buffer);
        std::unique_ptr<uint8_t[]> none;
        Cueline::Message message(KrdrCode::Frame,
                                 Cueline::unique_ptr<CompressedCaptureBuffer>(
                                     new CompressedCaptureBuffer(source, 0, 0, none, false)));
        worker.receive(&message);
        Cueline::Message out;
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns one.
        EXPECT_TRUE(nextMessage(sink, &out));
        return takeFrame(out);
    }

    Frames frames;
    Reports reports;
    FrameSink sink;
    ZLibActor worker;
};

TEST_F(WorkerFixture, TheFramesRectanglesBecomeDRDTChunksInArrivalOrder) {
    Bytes const a = {3, 1, 2, 3, 0, 1}, b = {0, 1};
    sendRect(a);
    sendRect(b);
    // Lists two rectangles to match the two streams sent above. Their positions do not affect the
    // chunks.
    CaptureBuffer* buffer = frames.make({{0, 0, 8, 8}, {8, 0, 8, 8}}, 1);
    FrameRecord frame = finish(buffer);
    EXPECT_EQ(frame->source.get(), buffer);
    auto const chunks = KrdrTest::splitDRDTChunks(frame->data.get(), frame->length);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(KrdrTest::inflateAll(chunks[0]), a);
    EXPECT_EQ(KrdrTest::inflateAll(chunks[1]), b);
    EXPECT_EQ(frame->capacity, frame->length);
    // Nothing changed: no chunks at all.
    FrameRecord empty = finish(frames.make({}, 2));
    EXPECT_EQ(empty->length, 0u);
    EXPECT_TRUE(reports.all().empty());
}

TEST_F(WorkerFixture, AFrameWhoseRectanglesWentMissingIsNotWritten) {
    // Two coded rectangles arrive for a frame that lists one, so it is unclear which stream
    // belongs where. The worker drops the data and clears the list, and rectangles and chunks
    // agree again at zero.
    sendRect({0, 1});
    sendRect({0, 1});
    CaptureBuffer* buffer = frames.make({{0, 0, 8, 8}}, 1);
    FrameRecord frame = finish(buffer);
    EXPECT_EQ(frame->length, 0u);
    EXPECT_FALSE(frame->keyFrame);
    EXPECT_TRUE(buffer->frame->getDirtyRects()->empty());
    auto const texts = reports.all();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("lists 1 rectangles but 2 were coded"), std::string::npos) << texts[0];
    // From then on every frame goes on without change.
    sendRect({0, 1});
    FrameRecord later = finish(frames.make({{0, 0, 8, 8}}, 2));
    EXPECT_EQ(later->length, 0u);
}

// The system actor's own operations, run on the test's thread with its workers idle, so the order in
// which workers finish is the test's to choose.
class InspectableSystemActor : public ZLibSystemActor {
public:
    using ZLibSystemActor::handleMessage;
    using ZLibSystemActor::ZLibSystemActor;
};

TEST(ZLibSystemActorTest, FinishedFramesLeaveInCaptureOrder) {
    Frames frames;
    InspectableSystemActor system(2);
    FrameSink sink;
    system.addListener(KrdrCode::FinishedFrame, &sink, ActorCode::HandleFrame);
    CaptureBuffer* first = frames.make({}, 1);
    CaptureBuffer* second = frames.make({}, 2);
    for (CaptureBuffer* buffer : {first, second}) {
        // The record refers to a buffer that Frames owns. A second record for the same buffer is
        // made later as the worker's answer, so neither may free it.
        OwnedCaptureBuffer source(buffer);
        std::unique_ptr<uint8_t[]> none;
        Cueline::Message message(KrdrCode::Frame,
                                 Cueline::unique_ptr<CompressedCaptureBuffer>(
                                     new CompressedCaptureBuffer(source, 0, 0, none, false)));
        system.handleMessage(&message);
        EXPECT_EQ(message.payload, nullptr) << "handed to a worker";
    }
    auto finished = [&](int worker, CaptureBuffer* buffer) {
        OwnedCaptureBuffer source(buffer);
        std::unique_ptr<uint8_t[]> none;
        Cueline::Message message(KrdrCode::WorkerFinishedFrame,
                                 Cueline::unique_ptr<CompressedCaptureBuffer>(
                                     new CompressedCaptureBuffer(source, 0, 0, none, false)));
        // The sender tells the system actor which worker has finished, and from that which frame
        // the result belongs to. The message would not be usable without it.
        message.sender = &system.worker(worker);
        system.handleMessage(&message);
    };
    // Worker 1 finishes frame 2 first: it waits for frame 1.
    finished(1, second);
    Cueline::Message out;
    // Polls without waiting, because the handler has already run to its end on this thread and
    // nothing can arrive later.
    EXPECT_FALSE(sink.nonWaitPoll(&out));
    // One result releases two frames: frame 1 leaves, and frame 2, which was being held back,
    // follows in the same call.
    finished(0, first);
    for (CaptureBuffer* expected : {first, second}) {
        ASSERT_TRUE(sink.nonWaitPoll(&out));
        EXPECT_EQ(out.code, ActorCode::HandleFrame);
        EXPECT_EQ(takeFrame(out)->source.get(), expected);
    }
    // The frames still queued at the idle workers are let go with the actors, not freed.
}

// Whatever order the workers' results come back in, frames leave in the order they were captured, each
// as soon as every earlier frame has left. Every interleaving of three workers' results is tried; each
// worker reports its own frames in the order it was given them.
TEST(ZLibSystemActorTest, EveryOrderOfFinishingWorkersStillPassesFramesOnInCaptureOrder) {
    constexpr int kWorkers = 3;
    constexpr int kFrames = 7;
    Frames frames;
    std::vector<CaptureBuffer*> captured;
    for (int i = 0; i < kFrames; ++i)
        captured.push_back(frames.make({}, uint32_t(i + 1)));
    auto record = [](CaptureBuffer* buffer, int32_t code) {
        OwnedCaptureBuffer source(buffer);
        std::unique_ptr<uint8_t[]> none;
        return Cueline::Message(code, Cueline::unique_ptr<CompressedCaptureBuffer>(
                                          new CompressedCaptureBuffer(source, 0, 0, none, false)));
    };
    // Frame i goes to worker i % 3; the sequence lists which worker reports next.
    std::vector<int> reports;
    for (int i = 0; i < kFrames; ++i)
        reports.push_back(i % kWorkers);
    // next_permutation visits each distinct order once only when it starts from the sorted one,
    // here 0 0 0 1 1 2 2. Worker 0 has frames 0, 3 and 6, worker 1 has 1 and 4, and worker 2 has 2
    // and 5.
    std::sort(reports.begin(), reports.end());
    int interleavings = 0;
    do {
        ++interleavings;
        // A new system actor for each order, since it keeps track of which frame has to leave
        // next.
        InspectableSystemActor system(kWorkers);
        FrameSink sink;
        system.addListener(KrdrCode::FinishedFrame, &sink, ActorCode::HandleFrame);
        for (CaptureBuffer* buffer : captured) {
            Cueline::Message message = record(buffer, KrdrCode::Frame);
            system.handleMessage(&message);
        }
        std::vector<int> nextOfWorker(kWorkers);
        std::vector<bool> finished(kFrames, false);
        int passed = 0;
        std::string order;
        for (int worker : reports) {
            // The n-th result of a worker, counted from 0, is frame n * 3 + worker: the second one
            // from worker 1 is frame 1 * 3 + 1 = 4.
            int const frame = nextOfWorker[size_t(worker)] * kWorkers + worker;
            ++nextOfWorker[size_t(worker)];
            order += std::to_string(frame) + " ";
            finished[size_t(frame)] = true;
            Cueline::Message message = record(captured[size_t(frame)], KrdrCode::WorkerFinishedFrame);
            message.sender = &system.worker(worker);
            system.handleMessage(&message);
            // Finds how far the unbroken run of finished frames reaches. If frame 1 reports first,
            // ready stays 0 and nothing may leave; once frame 0 reports, ready becomes 2 and both
            // must leave.
            int ready = passed;
            while (ready < kFrames && finished[size_t(ready)])
                ++ready;
            Cueline::Message out;
            for (; passed < ready; ++passed) {
                ASSERT_TRUE(sink.nonWaitPoll(&out)) << "finished in the order " << order;
                ASSERT_EQ(takeFrame(out)->source.get(), captured[size_t(passed)])
                    << "finished in the order " << order;
            }
            ASSERT_FALSE(sink.nonWaitPoll(&out)) << "a frame left before an earlier one; finished " << order;
        }
    } while (std::next_permutation(reports.begin(), reports.end()));
    // Seven reports with 3, 2 and 2 from the same worker give 7! / (3! * 2! * 2!) = 210 distinct
    // orders. The count guards against a loop that ends early.
    EXPECT_EQ(interleavings, 210);
}

// The whole KRDR compression chain, as the screen input wires it, into a sink in place of the handler.
struct ChainFixture {
    explicit ChainFixture(int workers, Frames& frames) : rle(frames.format, 300, 20.0f), system(workers) {
        // Listeners are connected before either actor starts, so no message can be sent without a
        // receiver. The quit passes along the same path: the RLE actor's end reaches the system
        // actor as RLEEnded, and the system actor's own quit reaches the sink behind the last
        // frame.
        rle.addListener(KrdrCode::FrameCoded, &system, KrdrCode::Frame);
        rle.addListener(KrdrCode::RectCoded, &system, KrdrCode::Rect);
        rle.addListener(kQuit, &system, KrdrCode::RLEEnded);
        system.addListener(KrdrCode::FinishedFrame, &sink, ActorCode::HandleFrame);
        system.addListener(kQuit, &sink, kQuit);
        rle.start();
        system.start();
    }
    ~ChainFixture() {
        // Joins without sending a quit, so a test must send one to rle itself. The chain tests do
        // so before their first ASSERT, which could otherwise return early and leave the join
        // waiting.
        rle.join();
        system.join();
    }
    // Declared first so that it is destroyed last, after both actors that may send to it.
    FrameSink sink;
    RLEActor rle;
    ZLibSystemActor system;
};

TEST(KrdrChainTest, EveryFrameArrivesInOrderAsChunksThatRebuildTheScreen) {
    // One worker gives the plain sequence, while three let frames finish out of order on real
    // threads.
    for (int workers : {1, 3}) {
        Frames frames;
        ChainFixture chain(workers, frames);
        // The list includes a frame without changes and ends with a rectangle covering the whole
        // picture. That last frame is still no key frame, so it is coded against the picture
        // before it.
        std::vector<std::vector<CGRect>> const changes = {{{0, 0, 96, 48}},
                                                          {{16, 8, 16, 8}, {0, 40, 32, 8}, {80, 0, 16, 16}},
                                                          {},
                                                          {{48, 16, 48, 32}},
                                                          {{0, 0, 16, 8}},
                                                          {{32, 24, 16, 8}, {64, 40, 32, 8}},
                                                          {{0, 0, 96, 48}}};
        std::vector<CaptureBuffer*> sent;
        std::vector<std::vector<uint32_t>> screens;
        for (size_t i = 0; i < changes.size(); ++i) {
            sent.push_back(frames.make(changes[i], uint32_t(i + 1)));
            // Keeps a copy of the screen after each frame, because all frames are made and sent
            // before the first result is read.
            screens.push_back(frames.screen);
            put(chain.rle, KrdrCode::CapturedFrame, sent.back());
        }
        sendControl(chain.rle, kQuit);

        KrdrTest::KrdrPicture picture(96, 48, kDeltaRLEMaskLow24);
        for (size_t i = 0; i < changes.size(); ++i) {
            Cueline::Message message;
            ASSERT_TRUE(nextMessage(chain.sink, &message));
            ASSERT_EQ(message.code, ActorCode::HandleFrame) << "frame " << i << " before the quit";
            FrameRecord frame = takeFrame(message);
            ASSERT_EQ(frame->source.get(), sent[i]) << "in capture order";
            KrdrTest::KrdrSample sample;
            sample.keyFrame = frame->keyFrame;
            sample.chunks = KrdrTest::splitDRDTChunks(frame->data.get(), frame->length);
            // A key frame has one chunk for the whole picture whatever its list says. For the
            // others, the chunks are paired with the changed rectangles in list order.
            if (frame->keyFrame)
                sample.rects = {{0, 0, 96, 48}};
            else
                for (CGRect const& r : changes[i])
                    sample.rects.push_back({int(r.x), int(r.y), int(r.width), int(r.height)});
            ASSERT_EQ(sample.chunks.size(), sample.rects.size()) << i;
            EXPECT_EQ(frame->keyFrame, i == 0);
            // Applies the chunks on top of the picture left by the earlier frames, so a frame that
            // was lost or swapped would also spoil the comparisons after it.
            picture.apply(sample);
            // Alpha aside: the values carry B, G, R.
            for (size_t p = 0; p < picture.pixels().size(); ++p)
                ASSERT_EQ(picture.pixels()[p] & 0xFFFFFF, screens[i][p] & 0xFFFFFF)
                    << "frame " << i << " pixel " << p;
        }
        Cueline::Message last;
        ASSERT_TRUE(nextMessage(chain.sink, &last));
        EXPECT_EQ(last.code, kQuit);
    }
}

TEST(KrdrChainTest, AnUnchangedRectangleIsStillACompleteZlibStream) {
    Frames frames;
    ChainFixture chain(1, frames);
    put(chain.rle, KrdrCode::CapturedFrame, frames.make({{0, 0, 96, 48}}, 1));
    // Listed as changed but equal to the previous picture.
    CaptureBuffer* same = frames.make({}, 2);
    // The list is set by hand, because make repaints the rectangles it is given and would turn
    // this into a real change.
    same->frame->setDirtyRects(std::make_shared<std::vector<CGRect>>(1, CGRect{16, 16, 16, 16}));
    put(chain.rle, KrdrCode::CapturedFrame, same);
    sendControl(chain.rle, kQuit);
    Cueline::Message message;
    ASSERT_TRUE(nextMessage(chain.sink, &message));
    takeFrame(message);
    ASSERT_TRUE(nextMessage(chain.sink, &message));
    FrameRecord frame = takeFrame(message);
    auto const chunks = KrdrTest::splitDRDTChunks(frame->data.get(), frame->length);
    ASSERT_EQ(chunks.size(), 1u);
    // The stream for a rectangle without differences is short but not empty, so the frame keeps
    // one chunk for its one listed rectangle.
    EXPECT_EQ(KrdrTest::inflateAll(chunks[0]), (Bytes{0, 1}));
    ASSERT_TRUE(nextMessage(chain.sink, &message));
    EXPECT_EQ(message.code, kQuit);
}

TEST(KrdrChainTest, RectanglesReachingPastThePictureAreCodedInsideIt) {
    Frames frames(40, 24);
    ChainFixture chain(1, frames);
    put(chain.rle, KrdrCode::CapturedFrame, frames.make({{0, 0, 40, 24}}, 1));
    // Grid-aligned rectangles can reach past the right and bottom edges.
    CaptureBuffer* edge = frames.make({{32, 16, 8, 8}}, 2);
    edge->frame->setDirtyRects(std::make_shared<std::vector<CGRect>>(1, CGRect{32, 16, 16, 16}));
    put(chain.rle, KrdrCode::CapturedFrame, edge);
    sendControl(chain.rle, kQuit);
    Cueline::Message message;
    ASSERT_TRUE(nextMessage(chain.sink, &message));
    takeFrame(message);
    ASSERT_TRUE(nextMessage(chain.sink, &message));
    FrameRecord frame = takeFrame(message);
    auto const chunks = KrdrTest::splitDRDTChunks(frame->data.get(), frame->length);
    ASSERT_EQ(chunks.size(), 1u);
    Bytes const stream = KrdrTest::inflateAll(chunks[0]);
    std::vector<uint32_t> decoded(40 * 24, 0);
    // Decoding at (32, 16) in a 40 x 24 picture must use up the stream exactly, which shows that
    // the coder and the decoder cut the rectangle off at the same edges.
    EXPECT_EQ(deltaRLEDecodeRectMasked32(stream.data(), stream.size(), decoded.data(), 40, 24, 32, 16,
                                         kDeltaRLEMaskLow24),
              int64_t(stream.size()));
    ASSERT_TRUE(nextMessage(chain.sink, &message));
    EXPECT_EQ(message.code, kQuit);
}

} // namespace
