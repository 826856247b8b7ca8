// The MP4 pipeline's stand-in for its frame grabber: the size is there at once, the grabber is made
// by the first call that needs it, once, and every call then reaches it; a grabber that cannot be
// made fails that first call.
#include "export/FirstUseFrameGrabber.h"

#include "rendering/core/VtRenderLibException.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace VtRenderLib;

namespace {

// Notes every call it gets.
class NotingGrabber : public AsyncFrameGrabber {
public:
    // Keeps a reference to the test's list, which must outlive the grabber. The function that
    // makes the grabber writes to the same list, so making and calling share one order.
    explicit NotingGrabber(std::vector<std::string>& calls) : m_calls(calls) {}
    // Null is enough: the tests look at which calls arrive, and no OpenGL context is needed for
    // that.
    CGLContextObj cglContext() override {
        note("cglContext");
        return nullptr;
    }
    unsigned fboID() override {
        note("fboID");
        return 7;
    }
    std::uint8_t const* lockAndGrabBuffer(std::int64_t time) override {
        note("lockAndGrabBuffer " + std::to_string(time));
        return m_pixels;
    }
    bool setBottomRowFirst(bool first) override {
        note(first ? "bottom row first" : "top row first");
        return first;
    }
    bool grabsInto() const override {
        note("grabsInto");
        return true;
    }
    // Asks for the rows once, after noting the call, and succeeds only if it is given some.
    bool grabInto(std::int64_t time, std::function<std::uint8_t*()> const& target) override {
        note("grabInto " + std::to_string(time));
        return target() != nullptr;
    }
    void unlockBuffer() override { note("unlockBuffer"); }
    int width() const override {
        note("width");
        return 2;
    }
    int height() const override {
        note("height");
        return 2;
    }

private:
    // Const because const overrides note their calls too; the list is held by reference, so it can
    // still grow.
    void note(std::string const& call) const { m_calls.push_back(call); }

    std::vector<std::string>& m_calls;
    std::uint8_t m_pixels[16] = {};
};

} // namespace

TEST(FirstUseFrameGrabberTest, TheGrabberIsMadeByTheFirstCallThatNeedsItAndTakesEveryCallAfter) {
    std::vector<std::string> calls;
    int made = 0;
    FirstUseFrameGrabber grabber(1920, 1080, [&] {
        ++made;
        calls.push_back("made");
        return std::make_shared<NotingGrabber>(calls);
    });
    EXPECT_EQ(grabber.width(), 1920);
    EXPECT_EQ(grabber.height(), 1080);
    EXPECT_FALSE(grabber.made());
    EXPECT_EQ(made, 0) << "the size alone makes no grabber";

    EXPECT_EQ(grabber.cglContext(), nullptr);
    EXPECT_TRUE(grabber.made());
    EXPECT_EQ(grabber.fboID(), 7u);
    EXPECT_TRUE(grabber.setBottomRowFirst(true));
    EXPECT_TRUE(grabber.grabsInto());
    std::uint8_t row[16] = {};
    EXPECT_TRUE(grabber.grabInto(3, [&] { return row; }));
    EXPECT_NE(grabber.lockAndGrabBuffer(4), nullptr);
    grabber.unlockBuffer();
    // Asked again now that a grabber exists, which would answer 2.
    EXPECT_EQ(grabber.width(), 1920) << "the size stays the one it was given";
    EXPECT_EQ(made, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"made", "cglContext", "fboID", "bottom row first", "grabsInto",
                                               "grabInto 3", "lockAndGrabBuffer 4", "unlockBuffer"}));
}

TEST(FirstUseFrameGrabberTest, AGrabberThatCannotBeMadeFailsTheFirstCallThatNeedsIt) {
    struct Case {
        char const* name;
        FirstUseFrameGrabber::Make make;
    };
    // Three ways to end up without a grabber: the function throws, returns null, or is itself
    // absent. A caller sees the same exception type for each.
    Case const cases[] = {
        {"throws", []() -> std::shared_ptr<AsyncFrameGrabber> { throw VtRenderLibException("no mixer"); }},
        {"gives none", [] { return std::shared_ptr<AsyncFrameGrabber>(); }},
        {"no way to make one", nullptr},
    };
    for (Case const& c : cases) {
        FirstUseFrameGrabber grabber(64, 48, c.make);
        // The size needs no grabber, so it is still answered when none can be made.
        EXPECT_EQ(grabber.width(), 64) << c.name;
        EXPECT_THROW(grabber.cglContext(), VtRenderLibException) << c.name;
        EXPECT_FALSE(grabber.made()) << c.name;
        // A failed attempt leaves nothing half made behind: a later call, even a different one,
        // fails in the same way instead of reaching a null grabber.
        EXPECT_THROW(grabber.lockAndGrabBuffer(0), VtRenderLibException) << c.name << ": and again";
    }
}
