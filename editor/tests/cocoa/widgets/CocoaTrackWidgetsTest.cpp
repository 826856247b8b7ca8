// A real project's track shown by the Qt halves of a track's lane, header and splitter.
#include "cocoa/support/CocoaTestWidgets.h"
#include "editor/cocoa/factories/CocoaWidgetFactory.h"
#include "editor/core/selection/SelectedObject.h"
#include "editor/core/widgets/TrackHeaderWidget.h"
#include "editor/core/widgets/TrackSplitterWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "support/EditorProject.h"

#include <QApplication>
#include <gtest/gtest.h>

using VtEditor::CocoaWidget;
using VtEditor::CocoaWidgetFactory;
using VtEditor::Rect;
using VtEditor::SelectedObject;
using VtEditor::Widget;
using VtEditorTest::EditorProject;
using VtTest::TrackFamily;

namespace {

QColor const selectionOutline(255, 200, 0);

// The window's black shows wherever none of the three widgets lies. The header takes x 0 to 119
// and the lane x 120 to 599, both over y 0 to 53; the splitter lies under the header alone, at y
// 54 to 56.
class CocoaTrackWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        window = new VtEditorCocoaTest::RecordingWidget(Rect(0, 0, 600, 200), nullptr, Qt::black);
        VtEditorCocoaTest::showAndExpose(*window);
        // The order is fixed: the header is handed the lane, and the splitter the header.
        lane = factory.createTrackWidget(Rect(120, 0, 480, 54), window, nullptr);
        lane->setTrack(project.kinds.track(TrackFamily::Visual, 0));
        header = factory.createTrackHeaderWidget(Rect(0, 0, 120, 54), window, "Track 1", nullptr, lane,
                                                 project.selection, false);
        splitter = factory.createTrackSplitterWidget(Rect(0, 54, 120, 3), window, header);
        for (Widget* widget : std::initializer_list<Widget*>{lane, header, splitter})
            dynamic_cast<CocoaWidget*>(widget)->view()->show();
        QApplication::processEvents();
    }
    // The widgets go here, while the project and the selection the header was given still exist;
    // as a member, the project is destroyed only after TearDown.
    void TearDown() override {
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

// The samples sit at the borders: (599, 53) is the lane's last pixel, x 119 the header's last
// column, y 55 the splitter's middle row, and (130, 60) lies below the lane and right of the
// splitter.
TEST_F(CocoaTrackWidgetsTest, TheLaneHeaderAndSplitterStandWhereTheirGeometryPutsThem) {
    EXPECT_EQ(lane->widgetType(), "TrackWidget");
    QImage const image = grab();
    EXPECT_EQ(image.pixelColor(120, 10), QColor(55, 55, 55));
    EXPECT_EQ(image.pixelColor(599, 53), QColor(55, 55, 55));
    EXPECT_EQ(image.pixelColor(119, 10), QColor(75, 75, 80));
    EXPECT_EQ(image.pixelColor(60, 55), QColor(30, 30, 30));
    EXPECT_EQ(image.pixelColor(130, 60), QColor(Qt::black));
    // The name is written on the header.
    bool written = false;
    // Looks along the middle row of the 54-pixel header for one pixel that differs from its
    // background, so the check does not depend on the shape of the letters.
    for (int x = 4; x < 100 && !written; ++x)
        written = image.pixelColor(x, 27) != QColor(75, 75, 80);
    EXPECT_TRUE(written);
}

TEST_F(CocoaTrackWidgetsTest, ATentativeTrackLooksPalerAndASelectedOneIsOutlined) {
    lane->setIsTentative(true);
    EXPECT_EQ(grab().pixelColor(300, 20), QColor(85, 85, 85));
    lane->setIsTentative(false);
    EXPECT_EQ(grab().pixelColor(300, 20), QColor(55, 55, 55));

    EXPECT_NE(grab().pixelColor(1, 20), selectionOutline);
    // Selects the same track that SetUp gave the lane, through the selection the header was built
    // with; nothing is called on the header itself.
    project.selection->selectObject(SelectedObject(project.kinds.track(TrackFamily::Visual, 0)));
    QApplication::processEvents();
    QImage const image = grab();
    EXPECT_EQ(image.pixelColor(1, 20), selectionOutline);
    EXPECT_EQ(image.pixelColor(60, 1), selectionOutline);
    // The inside must keep another colour, which tells an outline along the left and top edges
    // from a header filled with the selection colour.
    EXPECT_NE(image.pixelColor(60, 20), selectionOutline);
}

} // namespace
