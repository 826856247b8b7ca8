// The accessibility queries against a real program: a private session bus, the accessibility bus
// launcher on it, and a Qt program of ours with nested scroll areas on the private X server.
#include "zonecommon/accessibility/AXUIHelper.h"

#include "support/AccessibilitySession.h"
#include "support/TestProcess.h"
#include "support/ZonecommonDisplay.h"
#include "zonecommon/geometry/ScreenList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace Zonecommon {
namespace {

using ZonecommonTest::AccessibilitySession;

// The tests share one running probe through this, so a name that one test gives it would last into
// the next.
AccessibilitySession& session() {
    return ZonecommonTest::accessibilitySession(ZC_SCROLL_AREA_PROBE);
}

// Finds its starting elements by screen points relative to the probe's window, wherever that was
// placed. Without a session the tests are skipped, not failed.
class AXUIHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!session().ready)
            GTEST_SKIP() << "no accessibility session: " << session().why;
        ScreenList::current();
        // Some tests rename the program; each one starts under this name again.
        session().setName("ScrollProbe");
    }

    // The window's content starts below its title bar; the outer area fills it, the inner one stands
    // 20 points into the outer content.
    AXElement innerViewportElement() { return at(window().topLeft() + QPointF(60, 60)); }
    // 400 points from the window's left edge lies past the inner area, which starts about 20
    // points in and is 300 wide.
    AXElement outerContentElement() { return at(window().topLeft() + QPointF(400, 300)); }

    // The elements the tests start from are asked for again while the probe gives none: on two loaded
    // cores it can be slower than a question's time-out, still working through the questions of the
    // test before.
    QRectF window() {
        QRectF found;
        bool const answered = QTest::qWaitFor(
            [&] {
                // The point (500, 500) has to lie inside the probe's window; from the element
                // there the search goes up to the window. The rectangle is asked for unflipped, in
                // the coordinates that elementAtPosition takes.
                AXElement const anything = at({500, 500});
                found = AXUIHelper::getRectOfAXUIElement(AXUIHelper::parentWindowForElement(anything), false);
                return !found.isEmpty();
            },
            kAnswerMs);
        return answered ? found : QRectF();
    }

    // Asks the probe's process for the element at a point until it gives one, with Qt's events
    // handled between the tries. When the time is up the result is an empty element.
    static AXElement at(QPointF point) {
        AXElement found;
        // The assignment inside the condition is meant: it keeps the answer that ended the wait.
        bool const answered = QTest::qWaitFor(
            [&] { return bool(found = AXUIHelper::elementAtPosition(point, session().probe.pid())); },
            kAnswerMs);
        return answered ? found : AXElement();
    }

    // Milliseconds for one wait. The wait in window() contains the one in at(), so a silent probe
    // can hold a test for longer than this.
    static constexpr int kAnswerMs = 10000;
};

// Two lookups from one element must end at different areas: the nearest scroll area and the
// outermost one.
TEST_F(AXUIHelperTest, FindsTheInnerAndTheOuterScrollArea) {
    AXElement const element = innerViewportElement();
    ASSERT_TRUE(element);
    AXElement const inner = AXUIHelper::copyAXScrollAreaParentInAXWindow(element);
    AXElement const outer = AXUIHelper::copyHighestScrollAreaForScrollArea(element);
    ASSERT_TRUE(inner);
    ASSERT_TRUE(outer);
    EXPECT_FALSE(inner == outer);
    EXPECT_EQ(AXUIHelper::roleForElement(inner), AXUIHelper::scrollAreaRole);
    EXPECT_TRUE(AXUIHelper::isElementScrollArea(inner));
    EXPECT_TRUE(AXUIHelper::inFrameForScrollArea(inner)) << "the inner area sits inside the outer one";
    EXPECT_FALSE(AXUIHelper::inFrameForScrollArea(outer));
    // The probe's inner area is 300 x 200 points with its scroll bars included.
    EXPECT_EQ(AXUIHelper::getRectOfAXUIElement(inner, false).size(), QSizeF(300, 200));
    EXPECT_EQ(AXUIHelper::sizeOfElement(inner), QSizeF(300, 200));
    QRectF const outerRect = AXUIHelper::getRectOfAXUIElement(outer, false);
    // Shows that the two results are not swapped: the outer rectangle holds the inner one.
    EXPECT_TRUE(outerRect.contains(AXUIHelper::getRectOfAXUIElement(inner, false)));
    // In selection coordinates the rectangle turns about the 1080-high screen.
    QRectF const flipped = AXUIHelper::getRectOfAXUIElement(inner, true);
    QRectF const server = AXUIHelper::getRectOfAXUIElement(inner, false);
    // Only y changes: a top at 200 with a height of 200 becomes 1080 - 200 - 200 = 680.
    EXPECT_EQ(flipped,
              QRectF(server.x(), 1080 - server.y() - server.height(), server.width(), server.height()));

    // Outside the inner area, only the outer one holds the element.
    AXElement const outerOnly = outerContentElement();
    ASSERT_TRUE(outerOnly);
    EXPECT_EQ(AXUIHelper::copyAXScrollAreaParentInAXWindow(outerOnly), outer);
}

// Works on the inner area, whose contents are larger than its viewport both ways, so that both
// bars exist and can move.
TEST_F(AXUIHelperTest, ScrollBarsTheirDirectionsAndWhetherTheyScroll) {
    AXElement const inner = AXUIHelper::copyAXScrollAreaParentInAXWindow(innerViewportElement());
    ASSERT_TRUE(inner);
    // The flag chooses the direction: true for the vertical bar, false for the horizontal one.
    AXElement const vertical = AXUIHelper::directionScrollbarOfArea(inner, true);
    AXElement const horizontal = AXUIHelper::directionScrollbarOfArea(inner, false);
    ASSERT_TRUE(vertical);
    ASSERT_TRUE(horizontal);
    EXPECT_EQ(AXUIHelper::roleForElement(vertical), AXUIHelper::scrollBarRole);
    QSizeF const verticalSize = AXUIHelper::sizeOfElement(vertical);
    QSizeF const horizontalSize = AXUIHelper::sizeOfElement(horizontal);
    // The shapes prove that the flag picked the right bar, since each is longer along its own
    // direction.
    EXPECT_GT(verticalSize.height(), verticalSize.width());
    EXPECT_GT(horizontalSize.width(), horizontalSize.height());
    EXPECT_TRUE(AXUIHelper::canScrollForScrollBarElement(vertical));
    EXPECT_TRUE(AXUIHelper::canScrollForScrollBarElement(horizontal));
    // Nothing has scrolled the area here, so the bar stands at its start.
    EXPECT_EQ(AXUIHelper::positionOfScrollbar(vertical), 0);
    EXPECT_TRUE(AXUIHelper::isElementEnabled(vertical));
    // The bars' own rectangles come off the area's.
    QRectF const area = AXUIHelper::getRectOfAXUIElement(inner, false);
    QRectF const cropped = AXUIHelper::cropScrollbarsFromRect(area, inner);
    // The origin stays, and the bars come off the right and the bottom: with bars 16 points thick,
    // 300 x 200 would become 284 x 184.
    EXPECT_EQ(cropped, QRectF(area.x(), area.y(), area.width() - verticalSize.width(),
                              area.height() - horizontalSize.height()));
    EXPECT_EQ(AXUIHelper::cropHeadersAndFootersFromRect(area, inner), area) << "no header, no ruler";
    // The contents are what is not a bar.
    AXElement const contents = AXUIHelper::contentsInScrollArea(inner);
    ASSERT_TRUE(contents);
    EXPECT_NE(AXUIHelper::roleForElement(contents), AXUIHelper::scrollBarRole);
    EXPECT_TRUE(AXUIHelper::childrenAvailableForElement(contents));
    EXPECT_FALSE(AXUIHelper::childrenAvailableForElement(vertical));
    // A bar without children has no page button to give.
    EXPECT_FALSE(AXUIHelper::incrementPageButtonForScrollbar(vertical));
}

// Starts from an element deep in the window and checks the way up: its window, its program's name
// and its process.
TEST_F(AXUIHelperTest, WindowsAndTheProgramsName) {
    AXElement const element = innerViewportElement();
    AXElement const window = AXUIHelper::parentWindowForElement(element);
    ASSERT_TRUE(window);
    EXPECT_EQ(AXUIHelper::roleForElement(window), AXUIHelper::windowRole);
    EXPECT_EQ(AXUIHelper::titleForElement(window), "Scroll probe");
    EXPECT_TRUE(AXUIHelper::elementHasParentWindow(element));
    // The window's own parent lies above the windows, so no window is found from there.
    EXPECT_FALSE(AXUIHelper::elementHasParentWindow(AXUIHelper::parentOfElement(window)));
    EXPECT_EQ(AXUIHelper::applicationNameForElement(element), "ScrollProbe");
    EXPECT_EQ(AXUIHelper::applicationNameForElement(window), "ScrollProbe");
    // The name is compared without regard to case, and an empty element matches no name.
    EXPECT_TRUE(AXUIHelper::isElementThisApplicationName(element, "scrollprobe"));
    EXPECT_FALSE(AXUIHelper::isElementThisApplicationName(AXElement(), "ScrollProbe"));
    EXPECT_EQ(AXUIHelper::processIdOfElement(element), session().probe.pid());
    EXPECT_EQ(AXUIHelper::activateApplicationForElement(element), 0);
    EXPECT_TRUE(AXUIHelper::raiseWindowForElement(element));
}

// The rules go by the name the program reports, so the running probe is renamed for each case.
TEST_F(AXUIHelperTest, SpecialProgramsByNameInAnyCase) {
    AXElement const element = innerViewportElement();
    AXElement const inner = AXUIHelper::copyAXScrollAreaParentInAXWindow(element);
    struct Case {
        char const* name;
        AXUIHelper::SpecialCase expected;
    };
    // A name has to match as a whole: "EXCEL" counts, but "Microsoft Excel" stays an ordinary
    // program.
    for (auto const& c : std::vector<Case>{{"ScrollProbe", AXUIHelper::noSpecialCase},
                                           {"EXCEL", AXUIHelper::excel},
                                           {"word", AXUIHelper::word},
                                           {"Mail", AXUIHelper::mail},
                                           {"chrome", AXUIHelper::chrome},
                                           {"Microsoft Excel", AXUIHelper::noSpecialCase}}) {
        // The element was fetched before the renaming, so the name has to be read anew for each
        // question, not kept from the first one.
        session().setName(c.name);
        EXPECT_EQ(AXUIHelper::specialCaseForElement(element), c.expected) << c.name;
    }
    // The toolkit's bars have no children, which is what marks the Safari rule.
    session().setName("safari");
    // Asked about the inner area and not the element inside it, because this rule looks at the
    // scroll bars as well as the name.
    EXPECT_EQ(AXUIHelper::specialCaseForElement(inner), AXUIHelper::safari);
    EXPECT_TRUE(AXUIHelper::isSpecialCaseApp("Safari", inner));
    EXPECT_FALSE(AXUIHelper::isSpecialCaseApp("Safari", element)) << "an element without bars";
    // Bars of the right kind are not enough: the program is called "safari" at this point, so
    // another name must fail.
    EXPECT_FALSE(AXUIHelper::isSpecialCaseApp("Firefox", inner));
}

// The probe keeps its ordinary name here: these lookups go by the place and the tree of the
// elements, not by the program's name.
TEST_F(AXUIHelperTest, TheWordAndMailRules) {
    AXElement const element = innerViewportElement();
    AXElement const inner = AXUIHelper::copyAXScrollAreaParentInAXWindow(element);
    AXElement const contents = AXUIHelper::contentsInScrollArea(inner);
    ASSERT_TRUE(contents);
    // The viewport stands right beside the vertical bar and is as tall.
    EXPECT_EQ(AXUIHelper::scrollAreaForWordWithElement(contents), contents);
    // One lookup starts from the contents, the other from the scroll area; both must reach the
    // same bar.
    EXPECT_EQ(AXUIHelper::directionScrollbarOfWordArea(contents, true),
              AXUIHelper::directionScrollbarOfArea(inner, true));
    // The area itself is judged against the outer area's bar, far away.
    EXPECT_FALSE(AXUIHelper::scrollAreaForWordWithElement(inner));
    // The Mail lookup goes up to the outermost area and does not stop at the nearest one.
    EXPECT_EQ(AXUIHelper::scrollAreaForMailWithElement(contents),
              AXUIHelper::copyHighestScrollAreaForScrollArea(contents));
    EXPECT_FALSE(AXUIHelper::scrollAreaForExcelWithElement(contents)) << "no \"Content Area\" above it";
    EXPECT_EQ(AXUIHelper::getChildNamed(AXUIHelper::scrollBarRole, inner), AXElement())
        << "the toolkit wraps its bars: no bar is a direct child";
}

TEST_F(AXUIHelperTest, AWorkerThreadAndTheMainThreadAskAtOnce) {
    // As the selection probes the element under the mouse on a worker while its main thread asks too.
    AXElement const element = innerViewportElement();
    AXElement const inner = AXUIHelper::copyAXScrollAreaParentInAXWindow(element);
    ASSERT_TRUE(inner);
    // The centre is taken from the unflipped rectangle, in the coordinates that elementAtPosition
    // takes.
    QPointF const point = AXUIHelper::getRectOfAXUIElement(inner, false).center();
    int32_t const pid = session().probe.pid();
    // Only the worker writes this, and the main thread reads it after the join, so it needs no
    // lock.
    int workerFound = 0;
    // Nothing between here and the join may leave the test, because a std::thread destroyed while
    // still joinable ends the process. The results are therefore counted, and checked afterwards.
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i) {
            AXElement const found = AXUIHelper::elementAtPosition(point, pid);
            // Compares with the area the main thread found, so elements from different threads
            // must be equal when they stand for the same object.
            if (AXUIHelper::copyAXScrollAreaParentInAXWindow(found) == inner)
                ++workerFound;
        }
    });
    int mainFound = 0;
    // Asks without a pause, so that these questions can overlap with the worker's; no single
    // answer may get lost on either side.
    for (int i = 0; i < 20; ++i)
        if (AXUIHelper::directionScrollbarOfArea(inner, true) &&
            AXUIHelper::roleForElement(inner) == AXUIHelper::scrollAreaRole)
            ++mainFound;
    worker.join();
    EXPECT_EQ(workerFound, 20);
    EXPECT_EQ(mainFound, 20);
}

// SIGSTOP freezes the probe with its bus connection still open, so questions to it meet silence
// and not an error.
TEST_F(AXUIHelperTest, AProgramThatStopsAnsweringGivesNoneAndTheQueriesGoOn) {
    AXElement const element = innerViewportElement();
    // An assertion that ends the test has to come before the stop: leaving between the two signals
    // would keep the probe frozen for the tests after this one. Up to SIGCONT only EXPECT checks
    // follow, which go on after a failure.
    ASSERT_TRUE(element);
    ::kill(session().probe.pid(), SIGSTOP);
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(AXUIHelper::roleForElement(element), QString());
    EXPECT_FALSE(AXUIHelper::copyAXScrollAreaParentInAXWindow(element));
    // The limit covers both lookups above together.
    EXPECT_LT(took.elapsed(), 20000) << "each question waits its time-out, no longer";
    ::kill(session().probe.pid(), SIGCONT);
    // Gives the probe time to work through the questions that piled up while it was stopped.
    QTest::qWait(200);
    // The element is looked up afresh, with the fixture's own waiting, in case the probe is still
    // slow.
    EXPECT_TRUE(AXUIHelper::copyAXScrollAreaParentInAXWindow(innerViewportElement()));
}

// Run in a process of its own by the test below, without any bus: every answer is none and nothing
// ends the process.
TEST(AXUIHelperWithoutBus, DISABLED_AnswersNone) {
    // The DISABLED_ prefix keeps this test out of an ordinary run, where a bus may be there and
    // this check would not hold.
    EXPECT_FALSE(AXUIHelper::available());
    EXPECT_FALSE(AXUIHelper::elementAtPosition({100, 100}));
    EXPECT_EQ(AXUIHelper::roleForElement(AXElement()), QString());
    EXPECT_EQ(AXUIHelper::titleForElement(AXElement()), QString(""));
    EXPECT_EQ(AXUIHelper::specialCaseForElement(AXElement()), AXUIHelper::noSpecialCase);
    // With no element to measure, the rectangle comes back as it was given.
    EXPECT_EQ(AXUIHelper::cropScrollbarsFromRect({1, 2, 3, 4}, AXElement()), QRectF(1, 2, 3, 4));
}

// Starts this same test program again with only the test above, in an environment whose bus
// address leads nowhere, and judges it by its exit status and output. A crash there fails this
// test without ending the whole run.
TEST(AXUIHelperWithoutBus, NoBusGoesOn) {
    char self[4096] = {};
    // readlink adds no ending zero: the array starts zeroed and one byte is held back, so a path
    // of up to 4095 characters stays terminated.
    ssize_t const length = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    ASSERT_GT(length, 0);
    std::string output;
    // The filter alone would select the disabled test but not run it; the second flag makes it
    // run.
    int const status = KryCaptureTest::runProgram(
        {self, "--gtest_filter=AXUIHelperWithoutBus.DISABLED_AnswersNone", "--gtest_also_run_disabled_tests"},
        {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"},
         {"AT_SPI_BUS_ADDRESS", ""},
         {"DISPLAY", ""}},
        &output);
    EXPECT_EQ(status, 0) << output;
    // A filter that matches nothing can also end with status 0, so the output must say that one
    // test passed.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace
} // namespace Zonecommon
