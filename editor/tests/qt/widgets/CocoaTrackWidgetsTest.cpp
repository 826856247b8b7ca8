// A real project's track shown by the Qt halves of a track's lane, header and splitter.
#include "editor/core/selection/SelectedObject.h"
#include "editor/core/widgets/TrackHeaderWidget.h"
#include "editor/core/widgets/TrackSplitterWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/EditorProject.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VtEditor::CocoaWidget;
using VtEditor::CocoaWidgetFactory;
using VtEditor::Rect;
using VtEditor::SelectedObject;
using VtEditor::Widget;
using VtEditorTest::EditorProject;
using VtTest::TrackFamily;

namespace {

// Matched exactly in the selection test, on the header's left and top edges.
QColor const selectionOutline(255, 200, 0);

// Puts a track's lane, header and splitter on a black 600 x 200 window: header at x 0 to 119, lane
// from x 120 to 599, both 54 high, and the splitter in the 3 rows below the header. All three are
// children of the window, so a test reads them from one grab in window coordinates.
class CocoaTrackWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        window = new VtEditorCocoaTest::RecordingWidget(Rect(0, 0, 600, 200), nullptr, Qt::black);
        VtEditorCocoaTest::showAndExpose(*window);
        // The order matters: the header is given the lane, and the splitter is given the header.
        lane = factory.createTrackWidget(Rect(120, 0, 480, 54), window, nullptr);
        lane->setTrack(project.kinds.track(TrackFamily::Visual, 0));
        header = factory.createTrackHeaderWidget(Rect(0, 0, 120, 54), window, "Track 1", nullptr, lane,
                                                 project.selection, false);
        splitter = factory.createTrackSplitterWidget(Rect(0, 54, 120, 3), window, header);
        for (Widget* widget : std::initializer_list<Widget*>{lane, header, splitter})
            dynamic_cast<CocoaWidget*>(widget)->view()->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The lane, header and splitter go with the window. This runs before the fixture's members
        // are destroyed, so the project and its selection outlive the widgets that were given
        // them.
        Widget::deleteWidget(window);
        VtEditorCocoaTest::settle();
    }

    QImage grab() const { return window->view()->grab().toImage(); }

    EditorProject project;
    CocoaWidgetFactory& factory = CocoaWidgetFactory::instance();
    VtEditorCocoaTest::RecordingWidget* window = nullptr;
    VtEditor::TrackWidget* lane = nullptr;
    VtEditor::TrackHeaderWidget* header = nullptr;
    VtEditor::TrackSplitterWidget* splitter = nullptr;
};

TEST_F(CocoaTrackWidgetsTest, TheLaneHeaderAndSplitterStandWhereTheirGeometryPutsThem) {
    EXPECT_EQ(lane->widgetType(), "TrackWidget");
    QImage const image = grab();
    // The lane: a hairline in the track border colour along its top, the window below it.
    QColor const border(55, 55, 55);
    EXPECT_EQ(image.pixelColor(120, 0), border);
    // Column 599 is the lane's last, 120 + 480 - 1, so the hairline spans the full width; at
    // column 119 it must not have begun.
    EXPECT_EQ(image.pixelColor(599, 0), border);
    EXPECT_EQ(image.pixelColor(300, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(599, 53), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(119, 0), QColor(Qt::black));
    // The header: from (49, 49, 49) at its top to (28, 28, 28) at its bottom, a black right edge.
    EXPECT_EQ(image.pixelColor(2, 0), QColor(49, 49, 49));
    EXPECT_EQ(image.pixelColor(2, 53), QColor(28, 28, 28));
    // Row 27 is half of 54. Only strict bounds are asked for, which tells a gradient from two flat
    // halves without fixing its rounding.
    QColor const middle = image.pixelColor(2, 27);
    EXPECT_LT(middle.red(), 49);
    EXPECT_GT(middle.red(), 28);
    EXPECT_EQ(image.pixelColor(119, 10), QColor(Qt::black));
    // One pixel left of the black edge the header has the same shade as at column 2, so the edge
    // is one pixel wide and the gradient runs only downwards.
    EXPECT_EQ(image.pixelColor(118, 10).red(), image.pixelColor(2, 10).red());
    // The splitter: a black line across its middle (row 54 + 3 / 2).
    EXPECT_EQ(image.pixelColor(60, 55), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(130, 60), QColor(Qt::black));
    // The name is written on the header.
    bool written = false;
    // The header's own shades stay at 49 or below, so a red above 150 in the middle row can only
    // come from the text.
    for (int x = 4; x < 100 && !written; ++x)
        written = image.pixelColor(x, 27).red() > 150;
    EXPECT_TRUE(written);
}

TEST_F(CocoaTrackWidgetsTest, ATentativeTrackIsDashedAndASelectedOneIsOutlined) {
    QColor const border(55, 55, 55);
    lane->setIsTentative(true);
    QImage image = grab();
    // Dashes are 8 pixels on and 8 off, counted from the lane's left edge at x 120: 127 is offset
    // 7 and drawn, 128 is offset 8 and blank, 136 is offset 16 and starts the next dash, 144 is
    // offset 24 and blank again.
    for (int x : {120, 127, 136, 143})
        EXPECT_EQ(image.pixelColor(x, 0), border) << x;
    for (int x : {128, 135, 144})
        EXPECT_EQ(image.pixelColor(x, 0), QColor(Qt::black)) << x;
    // Back to solid at once.
    lane->setIsTentative(false);
    image = grab();
    for (int x : {128, 135, 144})
        EXPECT_EQ(image.pixelColor(x, 0), border) << x;

    EXPECT_NE(grab().pixelColor(1, 20), selectionOutline);
    // Only the shared selection is changed here, with no call on the header; the header has to
    // notice by itself that the lane's track is now selected.
    project.selection->selectObject(SelectedObject(project.kinds.track(TrackFamily::Visual, 0)));
    QApplication::processEvents();
    image = grab();
    EXPECT_EQ(image.pixelColor(1, 20), selectionOutline);
    EXPECT_EQ(image.pixelColor(60, 1), selectionOutline);
    // A point well inside keeps its colour: the selection is an outline, not a fill.
    EXPECT_NE(image.pixelColor(60, 20), selectionOutline);
}

TEST_F(CocoaTrackWidgetsTest, APressOnTheLaneGoesToTheViewUnderIt) {
    // The press is sent straight to the lane's view, yet the window under it has to record it, so
    // the lane may not keep presses for itself.
    VtEditorCocoaTest::press(dynamic_cast<CocoaWidget*>(lane)->view(), QPoint(100, 20), Qt::LeftButton);
    VtEditorCocoaTest::release(dynamic_cast<CocoaWidget*>(lane)->view(), QPoint(100, 20));
    ASSERT_FALSE(window->events.empty());
    EXPECT_EQ(window->events.front().what, "down");
}

TEST_F(CocoaTrackWidgetsTest, TheTimelineOutlineRuns15PixelsAboveItsBottomAndFollowsResizes) {
    Widget* timeline = factory.createTimelineWidget(Rect(0, 0, 300, 100), window);
    auto* timelineView = dynamic_cast<CocoaWidget*>(timeline)->view();
    timelineView->show();
    timelineView->raise();
    QColor const background(20, 20, 20);
    // Lists the rows of column 150 that differ from the background, and checks that the first of
    // them has one colour at both ends of the view. With no such row it compares row 0, so the
    // lambda never reads out of range.
    auto outlineRows = [&] {
        QImage const image = timelineView->grab().toImage();
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(150, y) != background)
                rows.push_back(y);
        EXPECT_EQ(image.pixelColor(0, rows.empty() ? 0 : rows.front()),
                  image.pixelColor(299, rows.empty() ? 0 : rows.front()));
        return rows;
    };
    // The row is the height less 15: 100 gives 85 and 160 gives 145. The braces make a vector
    // holding the one value 85; parentheses would make 85 zeros.
    EXPECT_EQ(outlineRows(), std::vector<int>{85});
    timeline->setGeometry(Rect(0, 0, 300, 160));
    EXPECT_EQ(outlineRows(), std::vector<int>{145});
    // The smallest height with room for the line: 15 - 15 = 0 puts it on the top row.
    timeline->setGeometry(Rect(0, 0, 300, 15));
    EXPECT_EQ(outlineRows(), std::vector<int>{0});
    Widget::deleteWidget(timeline);
}

} // namespace

// However long the name a document gives a track, its header shows the same start of it as a
// header given only that start: one that fills the header's width and runs on past it.
TEST_F(CocoaTrackWidgetsTest, AVeryLongNameShowsItsStartAsAShortOneDoes) {
    struct Case {
        char const* label;
        std::string unit;
    };
    // The units mix letters of one, two and three bytes and accents that follow their letter, so a
    // name shortened at a plain byte count could be cut inside a letter or between a letter and
    // its accent.
    Case const cases[] = {
        {"plain letters", "Track name "},
        {"two-byte letters", "\u00e9t\u00e9 "},
        {"three-byte letters", "\u97f3\u697d "},
        {"combining marks", "e\u0301e\u0301 "},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        std::string longName;
        // Whole units are added until the name reaches 1,048,576 bytes, so it never ends inside a
        // letter. The 11-byte unit stops at 95,326 repeats, 1,048,586 bytes.
        while (longName.size() < (std::size_t(1) << 20))
            longName += c.unit;
        // Eight of them run past the 110 pixels the name has, and are laid out whole.
        std::string shortName;
        for (int i = 0; i < 8; ++i)
            shortName += c.unit;
        std::vector<VtEditor::TrackHeaderWidget*> headers;
        for (std::string const& name : {longName, shortName}) {
            // The number of headers made so far sets the row: the long name stands at y 60 and the
            // short one at y 120, clear of each other and of the fixture's own header and
            // splitter.
            auto* shown =
                factory.createTrackHeaderWidget(Rect(0, 60 + 60 * int(headers.size()), 120, 54), window, name,
                                                nullptr, lane, project.selection, false);
            dynamic_cast<CocoaWidget*>(shown)->view()->show();
            headers.push_back(shown);
        }
        QApplication::processEvents();
        QImage const image = grab();
        QImage const ofLong = image.copy(0, 60, 120, 54);
        // Both headers have the same size, lane and selection, so any differing pixel comes from
        // the name.
        EXPECT_EQ(ofLong, image.copy(0, 120, 120, 54));
        // The name is written across the header, up to its right end.
        bool written = false;
        // Two headers without any text would also be equal, so text must be found near the right
        // end, brighter than the background's 49.
        for (int x = 100; x < 116 && !written; ++x)
            for (int y = 10; y < 44 && !written; ++y)
                written = ofLong.pixelColor(x, y).red() > 100;
        EXPECT_TRUE(written);
        // Removed before the next case, which puts its headers in the same places.
        for (VtEditor::TrackHeaderWidget* shown : headers)
            Widget::deleteWidget(shown);
    }
}
