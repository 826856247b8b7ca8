// The marker rail's Qt widgets on real markers of a real project: the rail's colour, texture and
// outline, a marker's diamond (green for the timeline's, turquoise for a clip's) centred where it is
// put and cut at its clip rectangle, an entry's title and picture frame (yellow while selected) with
// the thumbnail it was given, and the title editor kept on its screen with its tip still aimed.
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/CocoaTOCEntryWidget.h"
#include "editor/qt/widgets/CocoaTOCMarkerRailWidget.h"
#include "editor/qt/widgets/CocoaTOCMarkerWidget.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "engine/playback/PORenderedFrame.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/Timeline.h"
#include "qt/support/CocoaTestWidgets.h"
#include "rendering/core/CPBitmap.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using VtEditor::Rect;

namespace {

bool isGreen(QColor const& c) {
    return c.green() > 150 && c.red() < 100 && c.blue() < 100;
}
bool isTurquoise(QColor const& c) {
    return c.green() > 150 && c.blue() > 150 && c.red() < 100;
}

struct AlwaysSelected : VtEditor::SelectionTester<VtEditor::TOCEntryWidget::KeyFramePtr> {
    bool isSelected(VtEditor::TOCEntryWidget::KeyFramePtr) const override { return selected; }
    void select(VtEditor::TOCEntryWidget::KeyFramePtr) override {}
    void deselectAll() override {}
    void deselectAllObjectsOfDifferentType(VtEditor::TOCEntryWidget::KeyFramePtr) override {}
    bool selected = false;
};

class TOCWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        window = new VtEditorCocoaTest::RecordingWidget(Rect(0, 0, 400, 120), nullptr, Qt::black);
        window->takesPresses = false;
        VtEditorCocoaTest::showAndExpose(*window);
    }
    void TearDown() override {
        VtEditor::Widget::deleteWidget(window);
        VtEditorCocoaTest::settle();
    }
    QImage grab() const {
        QApplication::processEvents();
        return window->view()->grab().toImage();
    }
    VtEditor::TOCMarkerWidget::KeyFramePtr marker(long long tick) {
        p.addMarker(tick, "Intro");
        auto const toc = std::as_const(*p.zu->timeline()).toc();
        return toc->keyframeAtTime(VtMediaLib::RationalTime(tick));
    }
    static void show(VtEditor::Widget* widget) {
        dynamic_cast<VtEditor::CocoaWidget*>(widget)->view()->show();
    }

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    VtEditor::CocoaWidgetFactory& factory = VtEditor::CocoaWidgetFactory::instance();
    VtEditorCocoaTest::RecordingWidget* window = nullptr;
};

} // namespace

TEST_F(TOCWidgetsTest, TheRailShowsItsColourTextureAndOutline) {
    VtEditor::TOCMarkerRailWidget* rail =
        factory.createTOCMarkerRailWidget(Rect(10, 10, 200, 15), window, nullptr);
    rail->setBackgroundColor(VtMediaLib::Color(60, 90, 120, 255));
    rail->setOutlineColor(VtMediaLib::Color(255, 0, 0, 255));
    rail->setDrawBackgroundImage(false);
    show(rail);
    QImage image = grab();
    EXPECT_EQ(image.pixelColor(100, 17), QColor(60, 90, 120));
    for (QPoint const edge : {QPoint(10, 17), QPoint(209, 17), QPoint(100, 10), QPoint(100, 24)})
        EXPECT_EQ(image.pixelColor(edge), QColor(255, 0, 0)) << edge.x() << "," << edge.y();
    EXPECT_EQ(image.pixelColor(9, 17), QColor(0, 0, 0));

    // The texture lightens some pixels of the colour, never darkens them.
    rail->setDrawBackgroundImage(true);
    dynamic_cast<VtEditor::CocoaWidget*>(rail)->view()->update();
    image = grab();
    int lighter = 0;
    for (int x = 12; x < 208; ++x) {
        QColor const c = image.pixelColor(x, 17);
        EXPECT_GE(c.red(), 60);
        lighter += c.red() > 60 ? 1 : 0;
    }
    EXPECT_GT(lighter, 10);
}

TEST_F(TOCWidgetsTest, AMarkerIsADiamondCentredOnItsPlaceAndCutAtItsClipRectangle) {
    auto* timelineMarker = dynamic_cast<VtEditor::CocoaTOCMarkerWidget*>(
        factory.createTOCMarkerWidget(Rect(92.5, 0, 15, 15), window, marker(30)));
    show(timelineMarker);
    QImage image = grab();
    // Centred on x 100 (the widget's 92 to 107): the diamond's middle column and row are green.
    EXPECT_TRUE(isGreen(image.pixelColor(99, 7)));
    EXPECT_TRUE(isGreen(image.pixelColor(97, 7)));
    EXPECT_FALSE(isGreen(image.pixelColor(92, 0)));

    timelineMarker->setIsMediaTOCMarker(true);
    timelineMarker->setClipRect(Rect(0, 0, 99, 120));
    image = grab();
    EXPECT_TRUE(isTurquoise(image.pixelColor(97, 7)));
    // Right of the clip rectangle nothing is drawn.
    EXPECT_EQ(image.pixelColor(100, 7), QColor(0, 0, 0));
    timelineMarker->setClipRect(Rect(0, 0, 0, 0));
    EXPECT_TRUE(isTurquoise(grab().pixelColor(100, 7)));

    // Half opacity halves the diamond over black.
    timelineMarker->setClipRect(Rect(0, 0, 0, 0));
    QColor const full = grab().pixelColor(99, 7);
    timelineMarker->setOpacity(0.5);
    dynamic_cast<VtEditor::CocoaWidget*>(timelineMarker)->view()->update();
    QColor const half = grab().pixelColor(99, 7);
    EXPECT_NEAR(half.green(), full.green() / 2, 3);
}

// Without a project window there is no render queue: nothing is asked, the frame is drawn empty;
// a thumbnail that arrives is drawn centred in the frame 6 pixels down; selecting switches the frame.
TEST_F(TOCWidgetsTest, AnEntryShowsItsTitleFrameAndThumbnail) {
    auto const keyFrame = marker(45);
    auto const timeline = p.zu->timeline();
    auto* entry = dynamic_cast<VtEditor::CocoaTOCEntryWidget*>(factory.createTOCEntryWidget(
        Rect(20, 10, 240, 76), window, keyFrame, timeline, std::as_const(*timeline).toc()));
    AlwaysSelected tester;
    entry->setSelectionTester(&tester);
    show(entry);
    QImage image = grab();
    EXPECT_EQ(entry->entryView()->thumbnailRequests(), 0);
    QImage const& frame = VtEditor::namedImage("Markerframe");
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(entry->thumbnailRect(), Rect(0, 0, frame.width(), frame.height()));
    // The frame's light border at its left edge, 2 down; its dark inside.
    EXPECT_GT(image.pixelColor(20, 10 + 2 + 20).red(), 150);
    EXPECT_LT(image.pixelColor(20 + 40, 10 + 2 + 20).red(), 40);
    // The title in white along the bottom, from x 4.
    Rect const title = entry->titleRect();
    EXPECT_EQ(title.x(), 4);
    EXPECT_DOUBLE_EQ(title.y() + title.height(), 76 - 2);
    bool white = false;
    for (int x = 24; x < 24 + static_cast<int>(title.width()); ++x)
        for (int y = 10 + static_cast<int>(title.y()); y < 10 + 74; ++y)
            white = white || image.pixelColor(x, y).lightness() > 200;
    EXPECT_TRUE(white);

    // A red thumbnail of the frame's inner size.
    auto bitmap = std::make_shared<VtRenderLib::CPBitmap>(frame.width() - 8, frame.height() - 9, 4,
                                                          VtRenderLib::CPBitmap::kPixelFormatBGRA,
                                                          VtRenderLib::CPBitmap::kDeviceRGB);
    for (std::size_t i = 0; i + 3 < bitmap->bufferLength(); i += 4) {
        bitmap->pixels()[i] = 0;
        bitmap->pixels()[i + 1] = 0;
        bitmap->pixels()[i + 2] = 255;
        bitmap->pixels()[i + 3] = 255;
    }
    entry->entryView()->receiveImageInfo(std::make_shared<VtRenderLib::PORenderedFrame>(&bitmap, 45));
    image = grab();
    EXPECT_EQ(image.pixelColor(20 + 4, 10 + 6), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(20 + frame.width() - 5, 10 + 6 + frame.height() - 10), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(20 + 3, 10 + 6), QColor(255, 0, 0));

    tester.selected = true;
    entry->view()->update();
    image = grab();
    QColor const selectedBorder = image.pixelColor(20, 10 + 2 + 20);
    EXPECT_GT(selectedBorder.red(), 200);
    EXPECT_LT(selectedBorder.blue(), 120);

    entry->setTextOpacity(0.0);
    image = grab();
    bool anyWhite = false;
    for (int x = 24; x < 24 + static_cast<int>(title.width()); ++x)
        anyWhite = anyWhite || image.pixelColor(x, 10 + 70).lightness() > 200;
    EXPECT_FALSE(anyWhite);
}

// A 200-wide editor aimed at x 10 of a screen starting at 0 would stand at -66: it is moved to 0
// and its tip to 34, still over x 34 of the screen; one that fits keeps its tip in the middle.
TEST_F(TOCWidgetsTest, TheTitleEditorStaysOnItsScreenWithItsTipAimed) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    QRect const area = screen->geometry();
    VtEditor::TOCEntryEditor editor(nullptr);
    editor.resize(200, editor.height());
    editor.setPoint(QPoint(area.left() + 10, area.top() + 300));
    EXPECT_EQ(editor.x(), area.left());
    EXPECT_EQ(editor.tipLocation(), 34);
    EXPECT_EQ(editor.y() + editor.height(), area.top() + 300);

    VtEditor::TOCEntryEditor centred(nullptr);
    centred.resize(200, centred.height());
    centred.setPoint(QPoint(area.left() + 300, area.top() + 300));
    EXPECT_EQ(centred.x(), area.left() + 300 + 24 - 100);
    EXPECT_EQ(centred.tipLocation(), -1);

    VtEditor::TOCEntryEditor right(nullptr);
    right.resize(200, right.height());
    right.setPoint(QPoint(area.right() - 10, area.top() + 300));
    EXPECT_EQ(right.x() + right.width() - 1, area.right());
    EXPECT_EQ(right.tipLocation(), (area.right() - 10 + 24 - 100) - right.x() + 100);

    // The tip: the panel's bottom strip is painted only under the tip.
    editor.show();
    QImage const image = editor.grab().toImage();
    int const bottom = editor.height() - 2;
    EXPECT_GT(qAlpha(image.pixel(34, bottom)), 0);
    EXPECT_EQ(qAlpha(image.pixel(150, bottom)), 0);
}
