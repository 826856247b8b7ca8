#include "GraphTestSupport.h"
#include "engine/playback/POPreview.h"
#include "engine/playback/PORenderRequest.h"
#include "engine/playback/PORenderedFrame.h"
#include "engine/playback/PostRenderer.h"
#include "engine/playback/RenderQueue.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/CPBitmap.h"
#include "rendering/core/DirtyTender.h"
#include "rendering/core/PerformanceCounter.h"
#include "rendering/gl/CGL.h"
#include "support/PulseServer.h"
#include "support/ReadWriteMutexInspector.h"
#include "support/RecordingObserver.h"
#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using VtRenderLib::POPreview;
using VtRenderLibTest::Rgba;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

// The editor's change flag: dirty until asked, unless the test says otherwise. Told to, it tells the
// preview of each change, as the editor's tender does.
class Tender : public VtRenderLib::DirtyTender {
public:
    bool isDirty() override {
        ++asked;
        if (throwNext.exchange(false))
            throw std::runtime_error("refresh failed");
        return dirty.exchange(false);
    }
    void setIsDirty() override {
        dirty = true;
        if (whenSetDirty)
            whenSetDirty();
        tellDirty();
    }
    void toggleDirtyLock() override {}
    bool dirtyLocked() override { return false; }
    bool tellsWhenDirty() const override { return tells; }

    bool tells = false;
    std::atomic<bool> dirty{false};
    std::atomic<bool> throwNext{false};
    std::atomic<int> asked{0};
    // Called as the change is marked, on the thread that marks it.
    std::function<void()> whenSetDirty;
};

class Receiver : public VtRenderLib::RenderedFrameReceiver {
public:
    void receiveImageInfo(std::shared_ptr<VtRenderLib::PORenderedFrame const> frame) override {
        frames.push_back(frame);
        onMainThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
    }
    std::vector<std::shared_ptr<VtRenderLib::PORenderedFrame const>> frames;
    std::vector<bool> onMainThread;
};

// A preview over a real project whose display link is stopped at once, so that refreshes are
// driven by hand; its view is the test's framebuffer.
class PreviewTest : public VtRenderLibTest::GraphTest {
protected:
    void SetUp() override {
        // The sound server must be there before the preview first asks PortAudio for devices.
        KryCaptureTest::PulseServer::shared().keepSinkLatencyLow();
        GraphTest::SetUp();
        if (HasFatalFailure())
            return;
        movie = kinds.placeOn(TrackFamily::Generic, ClipKind::Video, 0, 0, 60);
    }
    void TearDown() override {
        if (preview) {
            preview->stop();
            preview->stopRendering();
            preview.reset();
        }
        GraphTest::TearDown();
    }

    void make(bool running = false) {
        preview.reset(POPreview::create(kinds.project, kinds.project, m_context->cglContextObj(),
                                        m_context->cglPixelFormatObj(), playhead, playState, tender));
        preview->setViewFramebuffer(m_target->framebuffer);
        if (!running)
            ASSERT_TRUE(preview->stopRendering());
    }

    // The view's pixel at (x, y) from its lower left corner, as R, G, B, A.
    Rgba viewPixel(int x, int y) {
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context->cglContextObj());
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target->framebuffer);
        unsigned char pixel[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    void paintView(float red) {
        VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(m_context->cglContextObj());
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_target->framebuffer);
        glClearColor(red, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }

    std::shared_ptr<VtRenderLib::PORenderFrameRequest> frameRequest(long long time) {
        return std::make_shared<VtRenderLib::PORenderFrameRequest>(32, 24, false, false, time, receiver);
    }

    // Sets the drop shadow's parameter at its first key frame.
    static void setShadow(VtMediaLib::GenericEffect& shadow, std::string const& name, double value) {
        auto const parameter =
            std::dynamic_pointer_cast<VtMediaLib::Parameter<double>>(shadow.parameterWithName(name));
        ASSERT_NE(parameter, nullptr) << name;
        parameter->changeKeyFrame(parameter->firstKeyFrameTime(), value);
    }
    // A blue drop shadow of blur 10 on the clip, moved `offset` to the right.
    std::shared_ptr<VtMediaLib::GenericEffect> addShadow(std::shared_ptr<VtMediaLib::Callout> const& clip,
                                                         double offset) {
        auto const shadow = std::make_shared<VtMediaLib::GenericEffect>("DropShadow", kinds.project);
        kinds.edit([&](VtMediaLib::CommandHandler& h) {
            for (auto const& [name, value] :
                 std::initializer_list<std::pair<char const*, double>>{{"blur", 10},
                                                                       {"color-red", 0},
                                                                       {"color-green", 0},
                                                                       {"color-blue", 1},
                                                                       {"color-alpha", 1},
                                                                       {"opacity", 1},
                                                                       {"offset", offset},
                                                                       {"angle", 0}})
                setShadow(*shadow, name, value);
            h.addEffect(clip, shadow);
        });
        return shadow;
    }

    // A refresh on another thread with an edit that waits for the project behind the frame's first hold
    // (the context, held here until the edit waits, keeps the frame there): the edit goes as soon as the
    // frame lets the project go. Fails the test when the frame or the edit did not come so far, or the
    // frame did not end, within 10 s; true when the edit's change (run under the project's write lock)
    // was made while the frame was still on. Whether the edit's call had returned by the frame's end is
    // not asked: what it does after its change (its notices) may well end after the frame.
    bool refreshWithAnEditWaiting(std::function<void()> const& change) {
        VtMediaLib::ReadWriteMutexInspector const projectLock(kinds.project->mutex());
        VtRenderLib::CGLContextObj const context = m_context->cglContextObj();
        std::atomic<bool> frameEnded{false};
        std::atomic<bool> changedDuringTheFrame{false};
        std::future<void> frame;
        std::future<void> editing;
        VtRenderLib::cgl::lockContext(context);
        frame = std::async(std::launch::async, [&] {
            preview->renderVideo(nullptr);
            frameEnded = true;
        });
        bool const frameHolds = waitFor([&] { return projectLock.count() == 1; });
        if (frameHolds) {
            editing = std::async(std::launch::async, [&] {
                kinds.edit([&](VtMediaLib::CommandHandler&) {
                    change();
                    changedDuringTheFrame = !frameEnded;
                });
            });
        }
        bool const editWaits = frameHolds && waitFor([&] { return projectLock.waitingWriters() == 1; });
        VtRenderLib::cgl::unlockContext(context);
        EXPECT_TRUE(frameHolds) << "the frame did not take the project within 10 s";
        EXPECT_TRUE(editWaits) << "the edit did not wait for the project within 10 s";
        bool const ended = frame.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        EXPECT_TRUE(ended) << "the frame did not end within 10 s";
        if (!ended)
            frame.wait();
        if (editing.valid())
            editing.wait();
        return ended && changedDuringTheFrame;
    }

    static bool waitFor(std::function<bool()> const& done) {
        auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    int argc = 1;
    char arg0[8] = "vttest";
    char* argv[2] = {arg0, nullptr};
    QCoreApplication app{argc, argv};
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    std::shared_ptr<VtRenderLib::SharedPlayState> playState =
        std::make_shared<VtRenderLib::SharedPlayState>();
    std::shared_ptr<Tender> tender = std::make_shared<Tender>();
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
    std::unique_ptr<POPreview> preview;
    std::shared_ptr<VtMediaLib::Media const> movie;
};

TEST_F(PreviewTest, RefreshRendersOnlyWhenTheTenderIsDirty) {
    make();
    // The display link may have refreshed once between its start and its stop.
    int const askedByTheLink = tender->asked;
    preview->setViewport({0, 0, kWidth, kHeight});
    preview->setScale(0.5);
    paintView(1.0f);
    preview->renderVideo(nullptr);
    ASSERT_TRUE(tender->dirty == false)
        << "the new viewport size marked the view dirty and the refresh used it";
    // The movie's frame at the centre, the view's grey around the half-size canvas.
    auto const frame = preview->createFrameAtTime(0, kWidth, kHeight, false, true);
    ASSERT_NE(frame, nullptr);
    std::uint32_t const word = frame->pixelAt(kWidth / 2, kHeight / 2);
    Rgba const expected{int((word >> 16) & 0xFF), int((word >> 8) & 0xFF), int(word & 0xFF), 255};
    EXPECT_FALSE(VtRenderLibTest::near(expected, Rgba{40, 40, 40, 255}, 4)) << "the movie covers the canvas";
    EXPECT_TRUE(VtRenderLibTest::near(viewPixel(kWidth / 2, kHeight / 2), expected, 6))
        << VtRenderLibTest::show(viewPixel(kWidth / 2, kHeight / 2)) << " against "
        << VtRenderLibTest::show(expected);
    EXPECT_TRUE(VtRenderLibTest::near(viewPixel(3, 3), Rgba{52, 52, 52, 255}, 4))
        << VtRenderLibTest::show(viewPixel(3, 3));

    paintView(1.0f);
    preview->renderVideo(nullptr);
    EXPECT_TRUE(VtRenderLibTest::near(viewPixel(kWidth / 2, kHeight / 2), Rgba{255, 0, 0, 255}))
        << "a clean tender draws nothing";
    EXPECT_EQ(tender->asked - askedByTheLink, 2) << "one question per refresh";
}

TEST_F(PreviewTest, ViewportMarksDirtyOnlyWhenItsSizeChanges) {
    make();
    preview->setViewport({0, 0, 100, 80});
    EXPECT_TRUE(tender->dirty.exchange(false));
    preview->setViewport({10, 20, 100, 80});
    EXPECT_FALSE(tender->dirty) << "a move alone";
    EXPECT_EQ(preview->viewport().x(), 10);
    preview->setViewport({10, 20, 100, 81});
    EXPECT_TRUE(tender->dirty);
}

TEST_F(PreviewTest, ServesOneRequestPerRefreshWhileStoppedAndDeliversOnTheMainThread) {
    make();
    auto const queue = preview->renderQueue();
    queue->addRequest(frameRequest(3));
    queue->addRequest(frameRequest(4));
    std::thread renderThread([&] { preview->renderVideo(nullptr); });
    renderThread.join();
    EXPECT_EQ(queue->getRequestCount(), 1u) << "one request per refresh, even with nothing to draw";
    EXPECT_TRUE(receiver->frames.empty()) << "delivered through the main thread's loop";
    QCoreApplication::processEvents();
    ASSERT_EQ(receiver->frames.size(), 1u);
    EXPECT_EQ(receiver->frames[0]->bitmapTime(), 3);
    ASSERT_NE(receiver->frames[0]->bitmap(), nullptr);
    EXPECT_EQ(receiver->frames[0]->bitmap()->width(), 32);
    EXPECT_EQ(receiver->onMainThread, std::vector<bool>{true});

    preview->renderVideo(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(queue->getRequestCount(), 0u);
    ASSERT_EQ(receiver->frames.size(), 2u);
    EXPECT_EQ(receiver->frames[1]->bitmapTime(), 4) << "in arrival order";
}

// Thumbnails come by the dozen when clips come into view: a refresh serves four clip images queued
// one behind the other, then stops at a frame request, which waits for the next refresh.
TEST_F(PreviewTest, ARefreshServesFourClipImagesInARowAndStopsAtAFrame) {
    make();
    auto const queue = preview->renderQueue();
    std::vector<std::shared_ptr<Receiver>> thumbnails;
    auto const addImage = [&] {
        thumbnails.push_back(std::make_shared<Receiver>());
        queue->addRequest(
            std::make_shared<VtRenderLib::PORenderMediaRequest>(movie, 32, 18, false, 0, thumbnails.back()));
    };
    for (int i = 0; i < 5; ++i)
        addImage();
    queue->addRequest(frameRequest(3));
    addImage();
    auto const refresh = [&] {
        std::thread renderThread([&] { preview->renderVideo(nullptr); });
        renderThread.join();
        QCoreApplication::processEvents();
    };
    auto const served = [&] {
        std::vector<std::size_t> counts;
        for (auto const& thumbnail : thumbnails)
            counts.push_back(thumbnail->frames.size());
        counts.push_back(receiver->frames.size());
        return counts;
    };
    refresh();
    EXPECT_EQ(served(), (std::vector<std::size_t>{1, 1, 1, 1, 0, 0, 0}));
    ASSERT_NE(thumbnails[0]->frames[0]->bitmap(), nullptr);
    EXPECT_EQ(thumbnails[0]->frames[0]->bitmap()->width(), 32);
    refresh();
    EXPECT_EQ(served(), (std::vector<std::size_t>{1, 1, 1, 1, 1, 0, 0})) << "the fifth, then the frame";
    refresh();
    EXPECT_EQ(served(), (std::vector<std::size_t>{1, 1, 1, 1, 1, 0, 1})) << "a frame stays one a refresh";
    refresh();
    EXPECT_EQ(served(), (std::vector<std::size_t>{1, 1, 1, 1, 1, 1, 1}));
}

// A clip that leaves the view before its thumbnail is rendered no longer wants it: its request is
// dropped unrendered, and counts for none of a refresh's four, whether it waits first, between the
// wanted ones or last before a frame request.
TEST_F(PreviewTest, ARequestWhoseReceiverNoLongerWantsItsImageIsDroppedAndCountsForNone) {
    make();
    class Unwanted : public Receiver {
    public:
        bool wantsFrame() const override { return false; }
    };
    struct Case {
        char const* queued; // w: a wanted clip image, u: an unwanted one, f: a frame request
        std::vector<std::size_t> afterOneRefresh;
    };
    Case const cases[] = {
        {"uwwwwf", {0, 1, 1, 1, 1, 0}},
        {"wuwuwwf", {1, 0, 1, 0, 1, 1, 0}},
        {"wwwwuf", {1, 1, 1, 1, 0, 0}},
        {"wuf", {1, 0, 0}},
        {"uf", {0, 1}},
    };
    auto const queue = preview->renderQueue();
    for (Case const& each : cases) {
        SCOPED_TRACE(each.queued);
        std::vector<std::shared_ptr<Receiver>> targets;
        for (char const* kind = each.queued; *kind; ++kind) {
            if (*kind == 'f') {
                targets.push_back(std::make_shared<Receiver>());
                queue->addRequest(std::make_shared<VtRenderLib::PORenderFrameRequest>(32, 18, true, false, 3,
                                                                                      targets.back()));
                continue;
            }
            targets.push_back(*kind == 'u' ? std::make_shared<Unwanted>() : std::make_shared<Receiver>());
            queue->addRequest(
                std::make_shared<VtRenderLib::PORenderMediaRequest>(movie, 32, 18, false, 0, targets.back()));
        }
        std::thread renderThread([&] { preview->renderVideo(nullptr); });
        renderThread.join();
        QCoreApplication::processEvents();
        std::vector<std::size_t> served;
        for (auto const& target : targets)
            served.push_back(target->frames.size());
        EXPECT_EQ(served, each.afterOneRefresh);
        // The rest, so that the next case starts on an empty queue.
        while (queue->getRequestCount() > 0) {
            std::thread more([&] { preview->renderVideo(nullptr); });
            more.join();
        }
        QCoreApplication::processEvents();
        for (std::size_t index = 0; index < targets.size(); ++index)
            if (each.queued[index] == 'u')
                EXPECT_TRUE(targets[index]->frames.empty()) << "an unwanted image was delivered";
    }
}

TEST_F(PreviewTest, NoRequestIsServedWhilePlaying) {
    make();
    preview->setViewport({0, 0, kWidth, kHeight});
    auto const queue = preview->renderQueue();
    queue->addRequest(frameRequest(3));
    preview->setPlayRate(1.0f);
    playhead->setPlayheadTime(-1); // before the playback end: playback goes on
    preview->renderVideo(nullptr);
    tender->setIsDirty();
    preview->renderVideo(nullptr);
    EXPECT_EQ(queue->getRequestCount(), 1u);
    preview->setPlayRate(0.0f);
    preview->renderVideo(nullptr);
    EXPECT_EQ(queue->getRequestCount(), 0u);
}

TEST_F(PreviewTest, AMoveOfThePlayheadWhileStoppedAsksForItsFrameAtOnce) {
    make();
    // This tender does not watch the playhead itself: only the preview can have marked it.
    tender->dirty = false;
    playhead->setPlayheadTime(7);
    EXPECT_TRUE(tender->dirty.exchange(false)) << "a seek while stopped";
    playhead->setPlayheadTime(7);
    EXPECT_FALSE(tender->dirty) << "the same time moves nothing";
    preview->setPlayRate(1.0f);
    playhead->setPlayheadTime(9);
    EXPECT_FALSE(tender->dirty) << "while playing the playback sets the pace";
    preview->setPlayRate(0.0f);
    preview.reset();
    playhead->setPlayheadTime(11);
    EXPECT_FALSE(tender->dirty) << "a playhead that outlives the preview tells it nothing";
}

TEST_F(PreviewTest, FramesAtTimesInsideTheTimelineOnly) {
    make();
    long long const end = kinds.project->timeline()->endTime();
    auto const atEnd = preview->createFrameAtTime(end, 64, 48, false, true);
    ASSERT_NE(atEnd, nullptr);
    EXPECT_EQ(atEnd->width(), 64);
    EXPECT_EQ(atEnd->height(), 48);
    EXPECT_EQ(preview->createFrameAtTime(end + 1, 64, 48, false, true), nullptr);
    EXPECT_EQ(preview->createFrameAtTime(-1, 64, 48, false, true), nullptr);
    EXPECT_EQ(preview->createFrameAtTime(0, 1, 48, false, true), nullptr);
    EXPECT_EQ(preview->createFrameAtTime(0, 64, 1, false, true), nullptr);
    auto const first = preview->createFrameAtTime(0, 64, 48, false, true);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->pixelAt(32, 24) & 0xFFFFFFu, 0u) << "the movie's frame is there";
}

TEST_F(PreviewTest, ClipImageFollowsTheClipsAspect) {
    // The picture is 16 x 12: a 4:3 texture, as a 320 x 240 one.
    auto const clip = kinds.placeOn(TrackFamily::Generic, ClipKind::Image, 1, 0, 60);
    make();
    auto const image = preview->mediaImageAtTime(clip, 0, 0, 100, false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 134) << "floor(100 x 4 / 3 + 1)";
    EXPECT_EQ(image->height(), 100);
    EXPECT_GT(image->pixelAt(67, 50) >> 24, 0u) << "the clip's pixels fill it";
    auto const byWidth = preview->mediaImageAtTime(clip, 0, 64, 0, false);
    ASSERT_NE(byWidth, nullptr);
    EXPECT_EQ(byWidth->height(), 49) << "floor(64 x 3 / 4 + 1)";
    EXPECT_EQ(preview->mediaImageAtTime(clip, 0, 0, 0, false), nullptr);
    EXPECT_EQ(preview->mediaImageAtTime(nullptr, 0, 0, 100, false), nullptr) << "no render object";
}

// A movie clip's image asked by its height is the timeline's thumbnail: two clips of one movie that
// start at one picture get that picture alike (the thumbnails every clip of the file shares), a clip
// that starts at another gets its own, each as high as asked and as wide as the movie's aspect gives.
TEST_F(PreviewTest, MovieClipsThatStartAtOnePictureGetOneImage) {
    auto const sameStart = kinds.placeOn(TrackFamily::Generic, ClipKind::Video, 1, 0, 60, 30);
    auto const later = kinds.placeOn(TrackFamily::Generic, ClipKind::Video, 2, 0, 30, 90);
    make();
    auto const bytes = [](VtRenderLib::CPBitmap const& image) {
        return std::vector<unsigned char>(image.pixels(), image.pixels() + image.bufferLength());
    };
    auto const first = preview->mediaImageAtTime(movie, 0, 0, 24, true);
    auto const second = preview->mediaImageAtTime(sameStart, 0, 0, 24, true);
    auto const third = preview->mediaImageAtTime(later, 0, 0, 24, true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(first->height(), 24);
    EXPECT_EQ(first->width(), 33) << "floor(24 x 64 / 48 + 1)";
    EXPECT_EQ(bytes(*second), bytes(*first));
    EXPECT_NE(bytes(*third), bytes(*first)) << "the movie's picture 90, not 30";
}

// Movie thumbnails asked by height are decoded beside the render thread: one refresh hands over every
// one queued, however many, and the refreshes after take in every one finished; a clip that left the
// view before its picture was decoded gets none, and the frame request behind them does not wait for
// the decodes.
TEST_F(PreviewTest, MovieThumbnailsAreDecodedBesideTheRenderThreadAndTheUnwantedGetNone) {
    auto const sameStart = kinds.placeOn(TrackFamily::Generic, ClipKind::Video, 1, 0, 60, 30);
    auto const later = kinds.placeOn(TrackFamily::Generic, ClipKind::Video, 2, 0, 30, 90);
    auto const gone = kinds.placeOn(TrackFamily::Generic, ClipKind::Video, 2, 30, 30, 60);
    make();
    class Unwanted : public Receiver {
    public:
        bool wantsFrame() const override { return false; }
    };
    auto const queue = preview->renderQueue();
    std::vector<std::shared_ptr<Receiver>> const targets = {
        std::make_shared<Unwanted>(), std::make_shared<Receiver>(), std::make_shared<Receiver>(),
        std::make_shared<Receiver>()};
    std::vector<std::shared_ptr<VtMediaLib::Media const>> const clips = {gone, movie, sameStart, later};
    for (std::size_t index = 0; index < clips.size(); ++index)
        queue->addRequest(std::make_shared<VtRenderLib::PORenderMediaRequest>(clips[index], 0, 24, true, 0,
                                                                              targets[index]));
    queue->addRequest(frameRequest(3));
    auto const refresh = [&] {
        std::thread renderThread([&] { preview->renderVideo(nullptr); });
        renderThread.join();
        QCoreApplication::processEvents();
    };
    refresh();
    EXPECT_EQ(queue->getRequestCount(), 0u) << "the thumbnails handed over, the frame served";
    EXPECT_EQ(receiver->frames.size(), 1u);
    EXPECT_TRUE(waitFor([&] {
        refresh();
        return targets[1]->frames.size() + targets[2]->frames.size() + targets[3]->frames.size() >= 3;
    }));
    refresh();
    EXPECT_TRUE(targets[0]->frames.empty()) << "an unwanted thumbnail was delivered";
    auto const bytes = [](VtRenderLib::CPBitmap const& image) {
        return std::vector<unsigned char>(image.pixels(), image.pixels() + image.bufferLength());
    };
    for (std::size_t index = 1; index < targets.size(); ++index) {
        ASSERT_EQ(targets[index]->frames.size(), 1u);
        EXPECT_EQ(targets[index]->onMainThread, std::vector<bool>{true});
        ASSERT_NE(targets[index]->frames[0]->bitmap(), nullptr);
        EXPECT_EQ(targets[index]->frames[0]->bitmap()->height(), 24);
        EXPECT_EQ(targets[index]->frames[0]->bitmap()->width(), 33);
    }
    EXPECT_EQ(bytes(*targets[2]->frames[0]->bitmap()), bytes(*targets[1]->frames[0]->bitmap()));
    EXPECT_NE(bytes(*targets[3]->frames[0]->bitmap()), bytes(*targets[1]->frames[0]->bitmap()));
}

class CountingPostRenderer : public VtRenderLib::PostRenderer {
public:
    explicit CountingPostRenderer(std::vector<int>* log, int id) : m_log(log), m_id(id) {}
    void render(long long, VtRenderLib::ProjectRenderInfo const&) override { m_log->push_back(m_id); }

private:
    std::vector<int>* m_log;
    int m_id;
};

TEST_F(PreviewTest, PostRenderersRunAfterEachRenderedFrameInOrder) {
    make();
    preview->setViewport({0, 0, kWidth, kHeight});
    std::vector<int> log;
    auto const first = std::make_shared<CountingPostRenderer>(&log, 1);
    auto const second = std::make_shared<CountingPostRenderer>(&log, 2);
    preview->addPostRenderer(first);
    preview->addPostRenderer(second);
    preview->addPostRenderer(first);
    preview->renderVideo(nullptr);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));
    preview->renderVideo(nullptr);
    EXPECT_EQ(log.size(), 3u) << "nothing rendered, nothing post-rendered";
    preview->removePostRenderer(first);
    tender->setIsDirty();
    preview->renderVideo(nullptr);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1, 2}));
}

// A post-renderer whose finishing step has an edit made on another thread, as the editor's window
// makes one while the frame is read back, and notes what it found.
class EditWhileFinishing : public VtRenderLib::PostRenderer {
public:
    explicit EditWhileFinishing(VtMediaLib::ReadWriteMutex& projectLock) : m_projectLock(projectLock) {}
    void render(long long, VtRenderLib::ProjectRenderInfo const&) override { steps.emplace_back("render"); }
    void finishFrame() override {
        steps.emplace_back("finish");
        // Without a current context the query writes nothing.
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        contextCurrent = viewport[2] > 0;
        // Kept beyond this call: were the project still read-locked, the edit would end only after it.
        m_edit = std::async(std::launch::async, [this] {
            VtMediaLib::ReadWriteMutex::ScopedWriteLock const editing(m_projectLock);
        });
        editedMeanwhile = m_edit.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }

    std::vector<std::string> steps;
    bool contextCurrent = false;
    bool editedMeanwhile = false;

private:
    VtMediaLib::ReadWriteMutex& m_projectLock;
    std::future<void> m_edit;
};

TEST_F(PreviewTest, APostRenderersFinishingStepHasTheContextAndLeavesTheProjectFreeForAnEdit) {
    make();
    preview->setViewport({0, 0, kWidth, kHeight});
    auto const finishing = std::make_shared<EditWhileFinishing>(kinds.project->mutex());
    preview->addPostRenderer(finishing);
    preview->renderVideo(nullptr);
    EXPECT_EQ(finishing->steps, (std::vector<std::string>{"render", "finish"}));
    EXPECT_TRUE(finishing->contextCurrent) << "the frame is read back in the drawing context";
    EXPECT_TRUE(finishing->editedMeanwhile) << "an edit waited 10 s for the frame's finishing step";
    preview->renderVideo(nullptr);
    EXPECT_EQ(finishing->steps.size(), 2u) << "nothing rendered, nothing finished";
}

// A drop shadow's silhouette is made once the project is let go: the frame that found it to be made
// is not shown, and marks the view dirty, with an edit free to go meanwhile; the next refresh shows
// the frame with the silhouette, as a frame drawn in one go shows it. An edit of the blur goes the
// same way.
TEST_F(PreviewTest, AFrameWaitingForADropShadowIsShownWithItAtTheNextRefresh) {
    auto const box = rectangle(1, 0, 60, 100, 50, 0, 0, {1, 0, 0});
    auto const shadow = addShadow(box, 40);
    make();
    preview->setViewport({0, 0, kWidth, kHeight});
    std::vector<int> log;
    preview->addPostRenderer(std::make_shared<CountingPostRenderer>(&log, 1));
    // Right of the box, where only its silhouette, moved 40 to the right, lies over the movie.
    int const x = kWidth / 2 + 70, y = kHeight / 2;
    for (double blur : {10.0, 20.0}) {
        SCOPED_TRACE(testing::Message() << "blur " << blur);
        kinds.edit([&](VtMediaLib::CommandHandler&) { setShadow(*shadow, "blur", blur); });
        tender->setIsDirty();
        std::future<void> edit;
        bool editedMeanwhile = false;
        tender->whenSetDirty = [&] {
            // Kept beyond this call: were the project still read-locked, the edit would end only after it.
            edit = std::async(std::launch::async, [this] {
                VtMediaLib::ReadWriteMutex::ScopedWriteLock const editing(kinds.project->mutex());
            });
            editedMeanwhile = edit.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        };
        paintView(1.0f);
        std::size_t const shown = log.size();
        preview->renderVideo(nullptr);
        tender->whenSetDirty = nullptr;
        EXPECT_EQ(log.size(), shown) << "the frame waiting for the silhouette was shown";
        EXPECT_TRUE(VtRenderLibTest::near(viewPixel(x, y), Rgba{255, 0, 0, 255}))
            << VtRenderLibTest::show(viewPixel(x, y));
        EXPECT_TRUE(tender->dirty) << "the frame is not drawn again at once";
        EXPECT_TRUE(editedMeanwhile) << "an edit waited 10 s for the silhouette";
        preview->renderVideo(nullptr);
        EXPECT_EQ(log.size(), shown + 1);
        EXPECT_FALSE(tender->dirty);
        Rgba const inView = viewPixel(x, y);
        // The project's own drawing in one go, the silhouette made in place.
        build();
        render(0);
        EXPECT_TRUE(VtRenderLibTest::near(inView, at(70, 0), 6))
            << VtRenderLibTest::show(inView) << " against " << VtRenderLibTest::show(at(70, 0));
        EXPECT_TRUE(VtRenderLibTest::near(inView, Rgba{0, 0, 255, 255}, 8)) << VtRenderLibTest::show(inView);
    }
}

// A software driver draws the scene when the view's drawing first reads it: that wait is taken with the
// project let go. An edit made then (here one waiting for the project behind the frame's first hold)
// goes without waiting for the rest of the frame, which, drawn from before the edit, is not shown and
// marks the view dirty; the next refresh shows the edit, at once: a moved shadow keeps its silhouette.
TEST_F(PreviewTest, AnEditMadeWhileTheSceneIsDrawnIsShownByTheNextRefresh) {
    auto const box = rectangle(1, 0, 60, 100, 50, 0, 0, {1, 0, 0});
    auto const shadow = addShadow(box, 40);
    make();
    preview->setViewport({0, 0, kWidth, kHeight});
    std::vector<int> log;
    preview->addPostRenderer(std::make_shared<CountingPostRenderer>(&log, 1));
    // The first frame makes the silhouette after it and the second shows it.
    preview->renderVideo(nullptr);
    preview->renderVideo(nullptr);
    ASSERT_EQ(log.size(), 1u);
    // Right of the box, beyond its silhouette moved 40 to the right, within it moved 80.
    int const x = kWidth / 2 + 110, y = kHeight / 2;
    build();
    render(0);
    Rgba const unshadowed = at(110, 0);
    ASSERT_FALSE(VtRenderLibTest::near(unshadowed, Rgba{0, 0, 255, 255}, 8))
        << VtRenderLibTest::show(unshadowed);

    paintView(1.0f);
    tender->setIsDirty();
    ASSERT_TRUE(refreshWithAnEditWaiting([&] { setShadow(*shadow, "offset", 80); }))
        << "the frame ended before the edit it let go for";
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(log.size(), 1u) << "the frame drawn before the edit was shown";
    EXPECT_TRUE(VtRenderLibTest::near(viewPixel(x, y), Rgba{255, 0, 0, 255}))
        << VtRenderLibTest::show(viewPixel(x, y));
    EXPECT_TRUE(tender->dirty) << "the frame is not drawn again at once";

    // Shown at once: a frame whose silhouette were made anew would be put off for it.
    preview->renderVideo(nullptr);
    EXPECT_EQ(log.size(), 2u) << "the moved shadow's frame was put off";
    EXPECT_FALSE(tender->dirty);
    Rgba const inView = viewPixel(x, y);
    build();
    render(0);
    EXPECT_TRUE(VtRenderLibTest::near(inView, at(110, 0), 6))
        << VtRenderLibTest::show(inView) << " against " << VtRenderLibTest::show(at(110, 0));
    EXPECT_TRUE(VtRenderLibTest::near(inView, Rgba{0, 0, 255, 255}, 8)) << VtRenderLibTest::show(inView);
}

// Frames put off for their drop shadows for as long as a seek has to show one, the next is shown at its
// own refresh: drawn again, once its silhouette is made with the project let go, with the project
// taken again. An edit made meanwhile goes before the frame is shown; a silhouette it changed is drawn
// as it was made, and made at the next frame.
TEST_F(PreviewTest, AFramePutOffForAsLongAsAFrameMayBeIsShownWithItsShadowMadeWithTheProjectLetGo) {
    auto const box = rectangle(1, 0, 60, 100, 50, 0, 0, {1, 0, 0});
    auto const shadow = addShadow(box, 40);
    make();
    preview->setViewport({0, 0, kWidth, kHeight});
    std::vector<int> log;
    preview->addPostRenderer(std::make_shared<CountingPostRenderer>(&log, 1));
    auto const setBlur = [&](double blur) {
        kinds.edit([&](VtMediaLib::CommandHandler&) { setShadow(*shadow, "blur", blur); });
    };
    double blur = 10;
    bool shown = false;
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!shown && std::chrono::steady_clock::now() < until && !HasFailure()) {
        // Another blur each frame: each makes the silhouette anew.
        blur = blur == 10 ? 12 : 10;
        setBlur(blur);
        tender->setIsDirty();
        std::size_t const before = log.size();
        std::size_t found = 0;
        bool const edited = refreshWithAnEditWaiting([&] {
            // The post-renderers draw under the project's read lock: read under the write lock, the
            // log holds what was drawn before this.
            found = log.size();
            setShadow(*shadow, "blur", 40);
            // As the editor marks its view after a command.
            tender->setIsDirty();
        });
        EXPECT_TRUE(edited) << "the frame ended before the edit it let go for";
        EXPECT_EQ(found, before) << "the edit waited until the frame was shown";
        shown = log.size() > before;
    }
    ASSERT_TRUE(shown) << "no frame was shown within 10 s of frames put off";
    EXPECT_TRUE(tender->dirty) << "the edit's blur is left to the next frame";
    // Ten pixels right of the silhouette's edge, where the blur shows.
    int const x = kWidth / 2 + 100, y = kHeight / 2;
    Rgba const inView = viewPixel(x, y);
    setBlur(blur);
    build();
    render(0);
    Rgba const drawn = at(100, 0);
    setBlur(40);
    build();
    render(0);
    Rgba const edited = at(100, 0);
    ASSERT_FALSE(VtRenderLibTest::near(drawn, edited, 12))
        << VtRenderLibTest::show(drawn) << " against " << VtRenderLibTest::show(edited);
    EXPECT_TRUE(VtRenderLibTest::near(inView, drawn, 6))
        << VtRenderLibTest::show(inView) << " against " << VtRenderLibTest::show(drawn);
    // Put off for the edit's silhouette, then shown with it.
    preview->renderVideo(nullptr);
    preview->renderVideo(nullptr);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(VtRenderLibTest::near(viewPixel(x, y), edited, 6))
        << VtRenderLibTest::show(viewPixel(x, y)) << " against " << VtRenderLibTest::show(edited);
}

TEST_F(PreviewTest, OpacityOfAClipAtAViewPoint) {
    auto const picture = kinds.placeOn(TrackFamily::Generic, ClipKind::Image, 1, 0, 60);
    make();
    preview->setViewport({0, 0, kWidth, kHeight});
    preview->setScale(0.5);
    EXPECT_DOUBLE_EQ(preview->mediaOpacityAtPt(nullptr, VtMediaLib::Point(1, 1, 0), 0), 0.0)
        << "no render object";
    VtMediaLib::Point const centre(kWidth / 2, kHeight / 2, 0);
    VtMediaLib::Point const corner(2, 2, 0);
    EXPECT_GT(preview->mediaOpacityAtPt(picture, centre, 0), 0.9);
    EXPECT_DOUBLE_EQ(preview->mediaOpacityAtPt(picture, corner, 0), 0.0) << "outside the half-size canvas";
    // While dragging the clip's whole view is kept and later points are read from it.
    preview->setDraggingOverPreview(true);
    EXPECT_GT(preview->mediaOpacityAtPt(picture, centre, 0), 0.9);
    EXPECT_DOUBLE_EQ(preview->mediaOpacityAtPt(picture, corner, 0), 0.0);
    preview->setDraggingOverPreview(false);
    EXPECT_GT(preview->mediaOpacityAtPt(picture, centre, 0), 0.9);
}

TEST_F(PreviewTest, DestroyingAPreviewReportsItsCountersAndARunningOneIsStoppedFirst) {
    auto const manager = std::make_shared<VtRenderLib::PerformanceCounterManager>();
    VtRenderLib::PerformanceCounterManager::setGlobalPerformanceManager(manager);
    make();
    preview->setViewport({0, 0, kWidth, kHeight});
    preview->renderVideo(nullptr);
    ASSERT_NE(preview->createFrameAtTime(0, 32, 24, false, false), nullptr);
    std::string report;
    {
        VtLog::ScopedThreshold const logged(VtLog::Level::info);
        ::testing::internal::CaptureStderr();
        preview.reset();
        report = ::testing::internal::GetCapturedStderr();
    }
    EXPECT_NE(
        report.find(
            "Veltrano [info] POPreview::~POPreview() called\nVeltrano [info] ------Frames rendered: 1\n"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("Veltrano [info] --Thumbnails rendered: 1\n"), std::string::npos) << report;
    EXPECT_EQ(manager->numEntries("Preview_Full_Scene_Render"), 0u) << "reset after the report";
    EXPECT_EQ(manager->numEntries("Preview_Thumbnail_Render"), 0u);
    VtRenderLib::PerformanceCounterManager::destroyGlobalPerformanceManager();

    make(true);
    ::testing::internal::CaptureStderr();
    preview.reset();
    std::string const warning = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        warning.find("Veltrano [warn] destroying POPreview without stopping it first - may cause deadlock "
                     "if rendering is in progress!\n"),
        std::string::npos)
        << warning;
}

TEST(CanvasBorderTest, DrawnOnlyWhenTheCanvasIsPartlyInsideTheView) {
    struct Case {
        char const* what;
        double scale;
        int offsetX;
        bool drawn;
    };
    // A 640 x 480 canvas in a 640 x 480 view.
    for (Case const& c :
         {Case{"the canvas covers the view", 1.5, 0, false}, Case{"smaller canvas", 0.5, 0, true},
          Case{"moved partly out", 1.5, 300, true}, Case{"wholly outside", 0.5, 2000, false}}) {
        auto const quad = POPreview::canvasBorderQuad(640, 480, c.scale, c.offsetX, 0, {0, 0, 640, 480});
        EXPECT_EQ(quad.has_value(), c.drawn) << c.what;
    }
    auto const quad = POPreview::canvasBorderQuad(640, 480, 0.5, 0, 0, {0, 0, 640, 480});
    ASSERT_TRUE(quad);
    // 320 x 240 centred, one pixel outside the canvas.
    EXPECT_DOUBLE_EQ(quad->bottomLeft().x(), 159);
    EXPECT_DOUBLE_EQ(quad->bottomLeft().y(), 119);
    EXPECT_DOUBLE_EQ(quad->topRight().x(), 481);
    EXPECT_DOUBLE_EQ(quad->topRight().y(), 361);
    // A view of an odd size has its centre, and the picture's, half a point in: so has the outline.
    auto const odd = POPreview::canvasBorderQuad(640, 480, 0.5, 0, 0, {0, 0, 641, 481});
    ASSERT_TRUE(odd);
    EXPECT_DOUBLE_EQ(odd->bottomLeft().x(), 159.5);
    EXPECT_DOUBLE_EQ(odd->bottomLeft().y(), 119.5);
    EXPECT_DOUBLE_EQ(odd->topRight().x(), 481.5);
    EXPECT_DOUBLE_EQ(odd->topRight().y(), 361.5);
}

TEST_F(PreviewTest, StopRenderingOnce) {
    make(true);
    EXPECT_TRUE(preview->isRendering());
    EXPECT_TRUE(preview->stopRendering());
    EXPECT_FALSE(preview->isRendering());
    EXPECT_FALSE(preview->cvOkToRender());
    EXPECT_FALSE(preview->stopRendering());
}

TEST_F(PreviewTest, DisplayLinkRefreshesAndAFailedRefreshIsNotTheLast) {
    tender->throwNext = true;
    make(true);
    EXPECT_TRUE(waitFor([&] { return tender->asked >= 5; })) << "refreshes go on after one threw";
    EXPECT_FALSE(tender->throwNext);
    auto const queue = preview->renderQueue();
    queue->addRequest(frameRequest(2));
    EXPECT_TRUE(waitFor([&] { return queue->getRequestCount() == 0; })) << "the link serves the queue";
    ASSERT_TRUE(preview->stopRendering());
    int const asked = tender->asked;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(tender->asked, asked) << "no refresh after the stop";
}

TEST_F(PreviewTest, WithATenderThatTellsTheLinkRestsUntilAChangeARequestOrASeek) {
    tender->tells = true;
    tender->dirty = true;
    make(true);
    preview->setViewport({0, 0, kWidth, kHeight});
    ASSERT_TRUE(waitFor([&] { return !tender->dirty; })) << "the first frame is drawn";
    // A wake already on its way (the viewport's, a request's) may still ask the tender once; then a
    // resting link asks nothing for 200 ms, where a steady one asks twelve times in every such while.
    auto const resting = [&] {
        for (int look = 0; look < 3; ++look) {
            int const asked = tender->asked;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (tender->asked == asked)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(resting()) << "nothing changed: no refresh, where a steady link makes twelve";

    paintView(1.0f);
    tender->setIsDirty();
    EXPECT_TRUE(waitFor([&] {
        return !VtRenderLibTest::near(viewPixel(kWidth / 2, kHeight / 2), Rgba{255, 0, 0, 255});
    })) << "a change told is drawn at once";
    EXPECT_TRUE(resting());

    auto const queue = preview->renderQueue();
    queue->addRequest(frameRequest(2));
    EXPECT_TRUE(waitFor([&] { return queue->getRequestCount() == 0; })) << "a request wakes the link";
    EXPECT_TRUE(resting());

    tender->dirty = false;
    int const asked = tender->asked;
    playhead->setPlayheadTime(9);
    EXPECT_TRUE(waitFor([&] { return tender->asked > asked && !tender->dirty; })) << "a seek is drawn";
    EXPECT_TRUE(resting());
}

TEST_F(PreviewTest, PlaybackStopsThroughThePlayStateAtTheEnd) {
    VT_REQUIRE_PULSE();
    make();
    long long const end = kinds.project->timeline()->endTime();
    preview->seekTo(end - 5);
    playState->setIsPlaying(true);
    preview->play(1.0f);
    ASSERT_TRUE(preview->isPlaying()) << "the null sink takes the stream";
    preview->renderVideo(nullptr);
    EXPECT_TRUE(playState->isPlaying()) << "before the end playback goes on";
    VtTest::RecordingObserver observer;
    std::vector<bool> onMainThread;
    observer.onUpdate = [&]() { onMainThread.push_back(QThread::currentThread() == app.thread()); };
    playhead->attach(&observer);
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::processEvents();
        return playhead->playheadTime() == end;
    }));
    QCoreApplication::processEvents();
    playhead->detach(&observer);
    EXPECT_GE(observer.updates, 2) << "observers hear of the audio clock's times";
    EXPECT_EQ(std::count(onMainThread.begin(), onMainThread.end(), false), 0) << "on the main thread";
    preview->renderVideo(nullptr);
    EXPECT_FALSE(playState->isPlaying());
    preview->stop();
    EXPECT_FALSE(preview->isPlaying());
}

// The times of the frames a post-renderer was called for.
class TimeRecorder : public VtRenderLib::PostRenderer {
public:
    void render(long long time, VtRenderLib::ProjectRenderInfo const&) override { times.push_back(time); }
    std::vector<long long> times;
};

TEST_F(PreviewTest, TheFirstTickOfPlaybackIsDrawnThoughTheStreamsFirstBuffersTookThePlayheadPastIt) {
    VT_REQUIRE_PULSE();
    make();
    preview->setViewport({0, 0, kWidth, kHeight});
    auto const drawn = std::make_shared<TimeRecorder>();
    preview->addPostRenderer(drawn);
    preview->seekTo(10);
    preview->renderVideo(nullptr);
    playState->setIsPlaying(true);
    preview->play(1.0f);
    ASSERT_TRUE(preview->isPlaying()) << "the null sink takes the stream";
    ASSERT_TRUE(waitFor([&] { return playhead->playheadTime() >= 12; }));
    tender->setIsDirty();
    preview->renderVideo(nullptr);
    long long const reached = playhead->playheadTime();
    preview->renderVideo(nullptr);
    ASSERT_EQ(drawn->times.size(), 3u);
    EXPECT_EQ(drawn->times[0], 10);
    EXPECT_EQ(drawn->times[1], 11) << "the tick the playhead passed";
    EXPECT_GE(drawn->times[2], reached) << "then the playhead's own, at the next refresh";
    long long const third = drawn->times[2];
    preview->renderVideo(nullptr);
    // Owed once: the next refresh draws nothing, or, when the stream's clock has gone on to a later
    // tick meanwhile (a loaded machine), that tick; never the passed one again.
    ASSERT_LE(drawn->times.size(), 4u);
    if (drawn->times.size() == 4u)
        EXPECT_GT(drawn->times[3], third) << "owed once";
    std::size_t const beforeStop = drawn->times.size();

    // A start stopped again at once leaves nothing owed: the stopped preview draws the playhead.
    preview->stop();
    playState->setIsPlaying(false);
    preview->seekTo(20);
    preview->renderVideo(nullptr);
    EXPECT_EQ(drawn->times.back(), 20);
    playState->setIsPlaying(true);
    preview->play(1.0f);
    preview->stop();
    playState->setIsPlaying(false);
    preview->seekTo(30);
    preview->renderVideo(nullptr);
    EXPECT_EQ(drawn->times.back(), 30) << "a stopped preview draws the playhead";
    preview->renderVideo(nullptr);
    EXPECT_EQ(drawn->times.back(), 30);
    EXPECT_EQ(drawn->times.size(), beforeStop + 2);
}

} // namespace
