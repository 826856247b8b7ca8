/*
 * Checks which render requests a queue accepts, which it drops and in what order it hands them
 * back. Each test gets its own queue from the fixture, feeds it through addRequest and reads the
 * result as the queue's length after the call, with 0 for a refused request. Peeking, taking one
 * and draining into a list then show what was stored. Nothing is rendered: requests only carry the
 * values that the queue compares.
 */
#include "engine/playback/PORenderQueue.h"
#include "engine/playback/PORenderRequest.h"
#include "engine/playback/PORenderedFrame.h"
#include "medialib/project/Project.h"

#include <gtest/gtest.h>
#include <list>
#include <memory>

using namespace VtRenderLib;

namespace {

// Ignores its frames; the tests need it only as an object whose address tells one target from
// another.
class Receiver : public RenderedFrameReceiver {
public:
    void receiveImageInfo(std::shared_ptr<PORenderedFrame const>) override {}
};

// Claims to be a frame request without being one.
class ImpostorRequest : public RenderRequest {
public:
    void performRequest(std::shared_ptr<VtMediaLib::Project>, Preview&) const override {}
    // The reported type and the real class disagree on purpose, so a queue that trusted the type
    // alone would compare this object as something it is not.
    RequestType requestType() const override { return kRenderFrame; }
};

class RenderQueueTest : public ::testing::Test {
protected:
    std::shared_ptr<VtMediaLib::Project> project = VtMediaLib::Project::create(30, 1);
    // Must stay below project, since members are initialised in the order of their declaration.
    std::shared_ptr<PORenderQueue> queue = PORenderQueue::create(project);
    std::shared_ptr<Receiver> target = std::make_shared<Receiver>();
    std::shared_ptr<Receiver> otherTarget = std::make_shared<Receiver>();

    // Makes a new object on every call, so two results with equal arguments are equal by their
    // fields and never by pointer.
    std::shared_ptr<RenderRequest const> frame(int width, int height, bool renderData, bool upright,
                                               long long time, std::shared_ptr<Receiver> const& to) {
        return std::make_shared<PORenderFrameRequest>(width, height, renderData, upright, time, to);
    }
};

TEST_F(RenderQueueTest, EqualFrameRequestIsNotQueuedTwice) {
    EXPECT_EQ(queue->addRequest(frame(100, 50, true, false, 10, target)), 1u);
    EXPECT_EQ(queue->addRequest(frame(100, 50, true, false, 10, target)), 1u) << "the current length";
    EXPECT_EQ(queue->getRequestCount(), 1u);
}

TEST_F(RenderQueueTest, FrameRequestsDifferingInOneFieldAreAllQueued) {
    queue->addRequest(frame(100, 50, true, false, 10, target));
    // Each variant changes one argument of the request above. They also differ from one another,
    // so none can be dropped as a duplicate of an earlier variant.
    std::shared_ptr<RenderRequest const> const variants[] = {
        frame(101, 50, true, false, 10, target),
        frame(100, 51, true, false, 10, target),
        frame(100, 50, false, false, 10, target),
        frame(100, 50, true, true, 10, target),
        frame(100, 50, true, false, 11, target),
        frame(100, 50, true, false, 10, otherTarget),
        frame(100, 50, true, false, 10, std::make_shared<Receiver>()),
    };
    // Starts at the one request already queued; the increment comes before the comparison, so the
    // seven variants must return 2 to 8.
    std::size_t expected = 1;
    for (auto const& request : variants)
        EXPECT_EQ(queue->addRequest(request), ++expected);
}

TEST_F(RenderQueueTest, MediaRequestsCompareTheClipAndTargetByIdentity) {
    // One null clip serves all the media requests, which leaves target and width as the only
    // differences between them.
    auto const clip = std::shared_ptr<VtMediaLib::Media const>();
    auto const media = [&](std::shared_ptr<Receiver> const& to, int width) {
        return std::make_shared<PORenderMediaRequest>(clip, width, 200, false, 0, to);
    };
    EXPECT_EQ(queue->addRequest(media(target, 0)), 1u);
    EXPECT_EQ(queue->addRequest(media(target, 0)), 1u);
    EXPECT_EQ(queue->addRequest(media(otherTarget, 0)), 2u);
    EXPECT_EQ(queue->addRequest(media(target, 10)), 3u);
    // A frame request never equals a media request.
    EXPECT_EQ(queue->addRequest(frame(0, 200, false, false, 0, target)), 4u);
}

TEST_F(RenderQueueTest, RequestOfTheFrameTypeThatIsNoFrameRequestIsRefused) {
    // An accepted request would return at least 1, so 0 is unambiguous.
    EXPECT_EQ(queue->addRequest(std::make_shared<ImpostorRequest>()), 0u);
    EXPECT_EQ(queue->peekNextRequest(), nullptr);
}

TEST_F(RenderQueueTest, ModelEditRequestsAreNeverTestedForDuplicates) {
    auto const undo = std::make_shared<PORenderUndoRequest>(project);
    EXPECT_EQ(queue->addRequest(undo), 1u);
    // Even the very same object is queued again: undoing twice is not the same as undoing once, so
    // dropping the second would lose a step.
    EXPECT_EQ(queue->addRequest(undo), 2u);
    EXPECT_EQ(queue->addRequest(std::make_shared<PORenderRedoRequest>(project)), 3u);
    EXPECT_EQ(queue->addRequest(std::make_shared<PORenderCombineRequest>(project)), 4u);
    EXPECT_EQ(undo->sourceProject(), project);
    EXPECT_EQ(undo->requestType(), RenderRequest::kRenderUndo);
    PORenderFrameRequest const framed(1, 1, false, false, 0, target);
    EXPECT_EQ(framed.sourceProject(), nullptr);
    EXPECT_EQ(framed.requestType(), RenderRequest::kRenderFrame);
}

TEST_F(RenderQueueTest, EmptyQueueGivesNothing) {
    EXPECT_EQ(queue->peekNextRequest(), nullptr);
    EXPECT_EQ(queue->getNextRequest(), nullptr);
    // Starts with an entry so that clearing the list can be told from merely adding nothing to it.
    std::list<std::shared_ptr<RenderRequest const>> all{frame(1, 1, false, false, 0, target)};
    EXPECT_EQ(queue->getAllRequests(&all), 0u);
    EXPECT_TRUE(all.empty()) << "the caller's list is emptied";
}

TEST_F(RenderQueueTest, RequestsLeaveInArrivalOrder) {
    // The times differ so that no request is dropped as a duplicate of another.
    auto const first = frame(10, 10, false, false, 1, target);
    auto const second = frame(10, 10, false, false, 2, target);
    auto const third = frame(10, 10, false, false, 3, target);
    queue->addRequest(first);
    queue->addRequest(second);
    queue->addRequest(third);
    EXPECT_EQ(queue->peekNextRequest(), first);
    EXPECT_EQ(queue->getRequestCount(), 3u) << "peeking removes nothing";
    EXPECT_EQ(queue->getNextRequest(), first);
    // Holds a stale entry before the call; afterwards the list must be exactly second and third,
    // and the returned 2 counts only what came from the queue.
    std::list<std::shared_ptr<RenderRequest const>> all{first};
    EXPECT_EQ(queue->getAllRequests(&all), 2u);
    EXPECT_EQ(all, (std::list<std::shared_ptr<RenderRequest const>>{second, third}));
    EXPECT_EQ(queue->getRequestCount(), 0u);
    // Once taken, an equal request may be queued again.
    EXPECT_EQ(queue->addRequest(frame(10, 10, false, false, 1, target)), 1u);
}

} // namespace
