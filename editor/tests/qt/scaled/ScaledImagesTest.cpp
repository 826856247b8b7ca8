// The interface's drawn images on a desktop scaled to 200 % (QT_SCALE_FACTOR 2, the picture a HiDPI
// laptop's desktop gives), on a private X server: the toolbar's buttons, the recorder window's
// drop-down arrows, the asset bin's effect tiles and icons and its annotations paint from drawings at twice
// the size, and a timeline clip's thumbnail is scaled to the screen's pixels, so their edges are as sharp
// as the screen's pixels, not the blocky double pixels of the images drawn for one pixel to a point.
#include "ScaledApplication.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/qt/annotations/AnnotationDescriptor.h"
#include "editor/qt/annotations/VectorNodeImage.h"
#include "editor/qt/assetBin/AssetBinCollectionController.h"
#include "editor/qt/assetBin/AssetBinPreviewController.h"
#include "editor/qt/assetBin/CursorDescriptor.h"
#include "editor/qt/assetBin/DragDroppableBackgroundItemView.h"
#include "editor/qt/assetBin/DragDroppableCollectionView.h"
#include "editor/qt/assetBin/DragDroppableCollectionViewItem.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaImageButtonWidget.h"
#include "editor/qt/widgets/CocoaMediaView.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/TogglePopup.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"
#include "support/TestMediaController.h"
#include "support/XvfbServer.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

using VtEditorScaledTest::scaledApplication;

// The share of the picture's pairs of device pixels side by side, on a grid starting at its left,
// that are not alike: none in an image of one pixel to a point scaled up to two across.
double finerThanDoublePixels(QImage const& picture) {
    QImage const image = picture.convertToFormat(QImage::Format_ARGB32);
    int pairs = 0;
    int finer = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            ++pairs;
            if (image.pixel(x, y) != image.pixel(x + 1, y))
                ++finer;
        }
    return pairs ? double(finer) / pairs : 0.0;
}

class ScaledImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!scaledApplication())
            GTEST_SKIP() << "no X server: " << KryCaptureTest::XvfbServer::shared().why();
        m_window = std::make_unique<QWidget>();
        m_window->resize(200, 100);
        m_window->show();
        ASSERT_EQ(m_window->devicePixelRatio(), 2);
    }

    std::unique_ptr<QWidget> m_window;
};

TEST_F(ScaledImagesTest, TheToolbarsButtonsAreSharpAtTwoPixelsToAPoint) {
    for (char const* name :
         {"Play", "RW", "FrameForward", "MediaButtonOff", "CropOff", "PropertiesOff", "RecordingButton"}) {
        SCOPED_TRACE(name);
        auto* parent = new VtEditorCocoaTest::RecordingWidget(VtEditor::Rect(0, 0, 100, 60), nullptr);
        auto* button = dynamic_cast<VtEditor::CocoaImageButtonWidget*>(
            VtEditor::CocoaWidgetFactory::instance().createImageButtonWidget(VtEditor::Point(10, 10), parent,
                                                                             name, "", false));
        ASSERT_NE(button, nullptr);
        parent->view()->show();
        // The button keeps its size in points: 30 x 30, painted on 60 x 60 device pixels.
        EXPECT_EQ(button->view()->size(), QSize(30, 30));
        QImage const shown = button->view()->grab().toImage();
        VtEditor::Widget::deleteWidget(parent);
        ASSERT_EQ(shown.size(), QSize(60, 60));
        EXPECT_GT(finerThanDoublePixels(shown), 0.02);
    }
}

TEST_F(ScaledImagesTest, TheRecorderWindowsDropDownArrowIsSharpAtTwoPixelsToAPoint) {
    VtEditor::TogglePopup toggle(QRect(10, 10, 100, 30), m_window.get());
    toggle.show();
    QImage const shown = toggle.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(200, 60));
    // The arrow's part, the right 20 points.
    QImage const arrow = shown.copy(QRect(160, 0, 40, 44));
    EXPECT_GT(finerThanDoublePixels(arrow), 0.02);
}

// The share of the reference's opaque pixels that the picture shows exactly, the reference laid
// over the picture at (x, y).
double sameOpaquePixels(QImage const& picture, QImage const& reference, int x, int y) {
    QImage const shown = picture.convertToFormat(QImage::Format_ARGB32);
    QImage const wanted = reference.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    int same = 0;
    for (int j = 0; j < wanted.height(); ++j)
        for (int i = 0; i < wanted.width(); ++i) {
            QRgb const pixel = wanted.pixel(i, j);
            if (qAlpha(pixel) != 255)
                continue;
            ++opaque;
            same += (shown.pixel(x + i, y + j) & 0xffffff) == (pixel & 0xffffff);
        }
    return opaque ? double(same) / opaque : 0.0;
}

// An asset bin tile as the bin shows it, for a cursor effect: its background is the drawing of the
// tile at twice the size, pixel for pixel, and its icon the icon's drawing at twice the size brought
// to the icon's 48 points (96 pixels), not the drawings for one pixel to a point stretched and soft.
TEST_F(ScaledImagesTest, TheAssetBinsTilesAndIconsAreDrawnFromTheirDrawingsAtTwiceTheSize) {
    auto rings = std::make_shared<VtEditor::CursorDescriptor>();
    rings->handleName("LeftClickRings");
    VtEditor::DragDroppableBackgroundItemView view(m_window.get());
    view.resize(100, 90);
    VtEditor::AssetBinCollectionBase::setUpItemView(view);
    VtEditor::DragDroppableCollectionViewItem item(nullptr, &view);
    item.setRepresentedObject(rings);
    view.show();
    QImage const shown = view.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(200, 180));

    QImage const tile = VtEditor::namedImage("AssetBinCursorEffectTile@2x");
    ASSERT_EQ(tile.size(), QSize(200, 180));
    // Left of the icon and above the name.
    EXPECT_GT(sameOpaquePixels(shown, tile.copy(0, 0, 50, 120), 0, 0), 0.99);

    QImage const icon = VtEditor::namedImage("iconLeftClickRings@2x")
                            .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ASSERT_FALSE(icon.isNull());
    // 48 points square, centred across the 100-point tile, 8 points from its top.
    EXPECT_GT(sameOpaquePixels(shown, icon, 52, 16), 0.99);
}

// An annotation of the library is drawn at the screen's pixels: its bin picture is its drawing at
// 128 x 110 pixels for its 64 x 55 points, not the 64 x 55 drawing stretched; the preview pane shows
// its picture at its size in points.
TEST_F(ScaledImagesTest, TheAnnotationsPicturesAreDrawnAtTheScreensPixels) {
    VtEditor::VectorNodeAnnotationDescriptor arrow(
        15, (VtBase::platform::resourcesDirectory() / "AnnotationsBin" / "Arrow" / "Red Line.xml").string());
    ASSERT_TRUE(arrow.loadMedia());
    QImage const image = arrow.image();
    EXPECT_EQ(image.size(), QSize(128, 110));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    QImage const drawn = VtEditor::VectorNodeImage::imageOnDarkGround(arrow.vectorNode(), QSize(128, 110));
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));

    // The preview pane's picture, 157 x 100 points, fitted into a pane of 400 x 300 points.
    QImage const preview = arrow.previewObject().value<QImage>();
    EXPECT_EQ(preview.size(), QSize(314, 200));
    struct Pane : QWidget {
        QImage picture;
        void paintEvent(QPaintEvent*) override {
            VtEditor::AssetBinImagePreviewController::paintFitted(*this, picture);
        }
    } pane;
    pane.picture = preview;
    pane.setParent(m_window.get());
    pane.resize(400, 300);
    pane.setAutoFillBackground(false);
    pane.show();
    QImage const shown = pane.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(800, 600));
    // The picture's dark ground covers 314 x 200 device pixels about the centre, no more.
    QRgb const ground = preview.convertToFormat(QImage::Format_ARGB32).pixel(2, 2);
    auto const isGround = [&](int x, int y) { return (shown.pixel(x, y) & 0xffffff) == (ground & 0xffffff); };
    EXPECT_TRUE(isGround(400 - 155, 300 - 98));
    EXPECT_FALSE(isGround(400 - 160, 300));
    EXPECT_FALSE(isGround(400, 300 - 104));
}

// A timeline clip's thumbnail (a picture of fine slanted lines as large as the render queue
// delivers it) brought to its place in a clip of a track in the screen's pixels, not to its size in
// points and then doubled.
TEST_F(ScaledImagesTest, AClipsThumbnailIsScaledToTheScreensPixels) {
    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject project;
    VtEditorTest::TestMediaController controller{project, 8.0};
    VtEditor::MediaWidget::disableAnimations();
    auto* const window =
        new VtEditorCocoaTest::RecordingWidget(VtEditor::Rect(0, 0, 800, 100), nullptr, Qt::black);
    VtEditorCocoaTest::showAndExpose(*window);
    VtEditor::CocoaWidgetFactory& factory = VtEditor::CocoaWidgetFactory::instance();
    VtEditor::TrackWidget* const track =
        factory.createTrackWidget(VtEditor::Rect(0, 0, 2000, 54), window, nullptr);
    track->setTrack(project.kinds.track(VtTest::TrackFamily::Visual, 0));
    controller.showTrack(track->track(), track);
    dynamic_cast<VtEditor::CocoaWidget*>(track)->view()->show();
    auto const editRate = std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(project.kinds.project);
    VtEditor::MediaWidget* const widget = factory.createVideoMediaWidget(
        VtEditor::Rect(0, 2, 10, 50), track, project.movie(0, 0, 500), editRate, &controller, true);
    widget->init();
    widget->observerUpdate();
    auto* const view =
        static_cast<VtEditor::CocoaMediaView*>(dynamic_cast<VtEditor::CocoaWidget*>(widget)->view());
    view->show();
    QImage thumbnail(320, 200, QImage::Format_ARGB32);
    thumbnail.fill(Qt::white);
    {
        QPainter painter(&thumbnail);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 3.0));
        for (int x = -200; x < 320; x += 12)
            painter.drawLine(QPointF(x, 0), QPointF(x + 200, 200));
    }
    view->setThumbnail(thumbnail);
    QApplication::processEvents();
    QRectF const place = view->thumbnailRect();
    QImage const shown = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    VtEditor::Widget::deleteWidget(window);
    ASSERT_GT(place.height(), 10.0);
    ASSERT_EQ(shown.height(), 2 * view->height());
    // Inside the place, away from its rounded corners and its edges.
    QRect const pixels(static_cast<int>(place.x() * 2) + 8, static_cast<int>(place.y() * 2) + 8,
                       static_cast<int>(place.width() * 2) - 16, static_cast<int>(place.height() * 2) - 16);
    ASSERT_GT(pixels.width(), 8);
    EXPECT_GT(finerThanDoublePixels(shown.copy(pixels)), 0.2);
}

} // namespace
