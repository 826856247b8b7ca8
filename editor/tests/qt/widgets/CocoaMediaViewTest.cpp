// The clip view's own rules and pixels: where the thumbnail goes and how it fades, where the name is
// drawn (through a real movie clip's widget made by the Qt factory), the highlight's geometry, the
// waveform's colours, and which clips ask for a thumbnail and how two asks stay one request.
#include "editor/qt/widgets/CocoaMediaView.h"

#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/widgets/CocoaDecoratorProtocol.h"
#include "editor/qt/widgets/CocoaMediaWidget.h"
#include "editor/qt/widgets/decorations/MediaWidgetThumbnailer.h"
#include "editor/qt/widgets/decorations/NameDecorator.h"
#include "engine/playback/PORenderQueue.h"
#include "engine/playback/PORenderRequest.h"
#include "engine/playback/PORenderedFrame.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/StandardVMFile.h"
#include "qt/support/CocoaTestWidgets.h"
#include "rendering/core/CPBitmap.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"
#include "support/TestMediaController.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using VtEditor::CocoaMediaView;
using VtEditor::CocoaMediaWidgetCommon;
using VtEditor::CocoaWidget;
using VtEditor::MediaWidget;
using VtEditor::Rect;
using VtEditor::ThumbnailFader;
using VtTest::ClipKind;
using VtTest::TrackFamily;

namespace {

struct ThumbnailCase {
    QSizeF image;
    QRectF content;
    QRectF expected;
};

TEST(CocoaMediaViewGeometry, TheThumbnailStandsElevenInAndNarrowsWhereTheClipIsShort) {
    double const thirdWide = 100.0 * 28.0 / 60.0;
    double const narrowedHeight = 28.0 * 40.0 / thirdWide;
    ThumbnailCase const cases[] = {
        // 28 high (50 less 22), its aspect kept, centred in the content.
        {{100, 60}, {0, 0, 300, 50}, {11, 11, thirdWide, 28}},
        {{100, 60}, {0, 10, 300, 50}, {11, 21, thirdWide, 28}},
        // 11 + 46.7 passes 50 - 5: narrowed to the larger of 34 and 40, re-centred.
        {{100, 60}, {0, 0, 50, 50}, {11, 11 + (28 - narrowedHeight) / 2, 40, narrowedHeight}},
        // In 30 points the larger of 14 and 40: it reaches past the content's right edge.
        {{100, 60}, {0, 0, 30, 50}, {11, 11 + (28 - narrowedHeight) / 2, 40, narrowedHeight}},
        // A small picture keeps its own height.
        {{32, 16}, {0, 0, 300, 50}, {11, 17, 32, 16}},
    };
    for (ThumbnailCase const& c : cases) {
        QRectF const got =
            CocoaMediaView::thumbnailRectFor(CocoaMediaView::thumbnailSizeFor(c.image, c.content), c.content);
        EXPECT_NEAR(got.x(), c.expected.x(), 1e-9) << c.content.width();
        EXPECT_NEAR(got.y(), c.expected.y(), 1e-9) << c.content.width();
        EXPECT_NEAR(got.width(), c.expected.width(), 1e-9) << c.content.width();
        EXPECT_NEAR(got.height(), c.expected.height(), 1e-9) << c.content.width();
    }
}

TEST(CocoaMediaViewGeometry, TheHighlightCoversTheVisiblePartAndItsFrameReachesSixteenLeft) {
    struct Case {
        Rect visible;
        double highlightX;
        double frameX;
        double frameEnd;
    };
    Rect const clip(0, 0, 400, 50);
    Case const cases[] = {
        {Rect(0, 0, 200, 50), 0, 0, 216},
        // Scrolled 10 out of view on the left: the frame starts 10 left of the highlight.
        {Rect(10, 0, 200, 50), 10, -10, 226},
        // 30 out: 16 left.
        {Rect(30, 0, 200, 50), 30, -16, 246},
        // The frame never passes the clip's right end.
        {Rect(300, 0, 100, 50), 300, -16, 100},
    };
    for (Case const& c : cases) {
        Rect const highlight = CocoaMediaWidgetCommon::highlightRect(c.visible, clip);
        Rect const frame = CocoaMediaWidgetCommon::decorationRect(c.visible, clip);
        EXPECT_EQ(highlight.x(), c.highlightX);
        EXPECT_EQ(highlight.width(), c.visible.width());
        EXPECT_EQ(highlight.height(), 50);
        EXPECT_EQ(frame.x(), c.frameX) << c.visible.x();
        EXPECT_EQ(frame.x() + frame.width(), c.frameEnd) << c.visible.x();
    }
}

TEST(CocoaMediaViewGeometry, TheWaveformIsDimmedForClipsFarFromTheirOwnSpeed) {
    struct Case {
        double speed;
        bool selected;
        VtMediaLib::Color expected;
    };
    VtMediaLib::Color const dimmed(132, 132, 132, 100);
    Case const cases[] = {
        {0.25, false, dimmed},
        {0.25, true, dimmed},
        {10.5, true, dimmed},
        {2.0 / 7.0, false, {132, 132, 132, 255}},
        {1.0, false, {132, 132, 132, 255}},
        {1.0, true, {181, 181, 181, 255}},
        {10.0, false, {132, 132, 132, 255}},
        {10.0, true, {181, 181, 181, 255}},
    };
    for (Case const& c : cases) {
        VtMediaLib::Color const got = CocoaMediaWidgetCommon::waveformColorForSpeed(c.selected, c.speed);
        EXPECT_EQ(got.red(), c.expected.red()) << c.speed << " " << c.selected;
        EXPECT_EQ(got.alpha(), c.expected.alpha()) << c.speed << " " << c.selected;
    }
}

TEST(CocoaMediaViewGeometry, TheNameStandsTwentyRightOfTheThumbnailOrTheVisibleEdge) {
    EXPECT_EQ(VtEditor::NameDecorator::textX(80, 0), 99);
    EXPECT_EQ(VtEditor::NameDecorator::textX(80, 300), 319);
    EXPECT_EQ(VtEditor::NameDecorator::textX(0, 0), 19);
}

TEST(CocoaMediaViewFader, AFadeFromATenthToFullTakesNineTicksAndANewTargetReplacesTheOld) {
    VtEditorCocoaTest::qtApplication();
    CocoaMediaView view(QRect(0, 0, 100, 50));
    ThumbnailFader& fader = ThumbnailFader::instance();
    view.setThumbnailOpacity(0.1);
    view.fadeThumbnailIn();
    EXPECT_TRUE(fader.isRunning());
    for (int tick = 1; tick <= 8; ++tick) {
        fader.updateFades();
        EXPECT_TRUE(fader.isFading(&view)) << tick;
    }
    EXPECT_NEAR(view.thumbnailOpacity(), 0.9, 1e-9);
    fader.updateFades();
    EXPECT_DOUBLE_EQ(view.thumbnailOpacity(), 1.0);
    EXPECT_FALSE(fader.isFading(&view));
    EXPECT_FALSE(fader.isRunning());

    // Fading out, then in again midway: one timer, the new target.
    view.fadeThumbnailOut();
    fader.updateFades();
    fader.updateFades();
    view.fadeThumbnailIn();
    EXPECT_TRUE(fader.isRunning());
    fader.updateFades();
    EXPECT_NEAR(view.thumbnailOpacity(), 0.9, 1e-9);
    fader.updateFades();
    EXPECT_FALSE(fader.isFading(&view));
    // The real timer ends a fade on its own, 30 ticks a second.
    view.fadeThumbnailOut();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fader.isFading(&view); }, 2000));
    EXPECT_NEAR(view.thumbnailOpacity(), 0.1, 1e-9);
}

// A view that goes while its fade runs leaves the fader.
TEST(CocoaMediaViewFader, AViewThatGoesLeavesTheFader) {
    VtEditorCocoaTest::qtApplication();
    auto view = std::make_unique<CocoaMediaView>(QRect(0, 0, 100, 50));
    CocoaMediaView const* gone = view.get();
    view->fadeThumbnailOut();
    view.reset();
    EXPECT_FALSE(ThumbnailFader::instance().isFading(gone));
    ThumbnailFader::instance().updateFades();
    EXPECT_FALSE(ThumbnailFader::instance().isRunning());
}

// Notes each ask for a thumbnail instead of looking for a window.
class NotingThumbnailer : public VtEditor::MediaWidgetThumbnailer {
public:
    using MediaWidgetThumbnailer::MediaWidgetThumbnailer;
    int asks = 0;

protected:
    void handleVisualMedia(bool flip) override {
        EXPECT_TRUE(flip);
        ++asks;
    }
};

TEST(MediaWidgetThumbnailerTest, OnlyPictureClipsAskForAThumbnail) {
    VtEditorCocoaTest::qtApplication();
    VtEditorTest::EditorProject p;
    struct Case {
        ClipKind kind;
        int asks;
    };
    Case const cases[] = {
        {ClipKind::Video, 1},           {ClipKind::Image, 1},           {ClipKind::ScreenRecording, 1},
        {ClipKind::Callout, 1},         {ClipKind::Unified, 1},         {ClipKind::Audio, 0},
        {ClipKind::AudioTransition, 0}, {ClipKind::Group, 0},           {ClipKind::Caption, 0},
        {ClipKind::TextBox, 0},         {ClipKind::ImageTransition, 0},
    };
    for (Case const& c : cases) {
        CocoaMediaView view(QRect(0, 0, 100, 50));
        view.show();
        auto const clip = c.kind == ClipKind::Group ? p.kinds.placeOn(TrackFamily::Generic, c.kind, 0, 0, 60)
                                                    : p.kinds.detached(c.kind, 60);
        NotingThumbnailer thumbnailer(clip, &view);
        thumbnailer.updateThumbnail();
        EXPECT_EQ(thumbnailer.asks, c.asks) << VtTest::kindName(c.kind);
        // The deferred first ask finds the wish already served.
        QApplication::processEvents();
        EXPECT_EQ(thumbnailer.asks, c.asks) << VtTest::kindName(c.kind);
    }
}

TEST(MediaWidgetThumbnailerTest, TwoAsksBeforeServiceQueueOneRequestAndAViewGoneBeforeDeliveryIsSkipped) {
    VtEditorCocoaTest::qtApplication();
    VtEditorTest::EditorProject p;
    auto const clip = p.kinds.detached(ClipKind::Video, 60);
    auto view = std::make_unique<CocoaMediaView>(QRect(0, 0, 100, 50));
    auto const queue = VtRenderLib::PORenderQueue::create(p.zu);
    queue->addRequest(VtEditor::MediaWidgetThumbnailer::thumbnailRequest(clip, *view, true));
    EXPECT_EQ(queue->addRequest(VtEditor::MediaWidgetThumbnailer::thumbnailRequest(clip, *view, true)), 1u);
    // Another view of the same clip asks on its own.
    CocoaMediaView other(QRect(0, 0, 100, 50));
    EXPECT_EQ(queue->addRequest(VtEditor::MediaWidgetThumbnailer::thumbnailRequest(clip, other, true)), 2u);

    // Delivered after its view has gone: dropped, without touching the view.
    auto const receiver = view->thumbnailReceiver();
    view.reset();
    auto bitmap = std::make_shared<VtRenderLib::CPBitmap>(4, 4, 4, VtRenderLib::CPBitmap::kPixelFormatBGRA,
                                                          VtRenderLib::CPBitmap::kDeviceRGB);
    receiver->receiveImageInfo(std::make_shared<VtRenderLib::PORenderedFrame const>(&bitmap, 0));
    // Delivered to a living view: it becomes the thumbnail.
    other.thumbnailReceiver()->receiveImageInfo(
        std::make_shared<VtRenderLib::PORenderedFrame const>(&bitmap, 0));
    EXPECT_EQ(other.thumbnail().size(), QSize(4, 4));
}

// One track of 800 × 54 at the window's top left with a movie clip made by the Qt factory.
class ClipNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        MediaWidget::disableAnimations();
        window = new VtEditorCocoaTest::RecordingWidget(Rect(0, 0, 800, 100), nullptr, Qt::black);
        window->takesPresses = false;
        VtEditorCocoaTest::showAndExpose(*window);
    }
    void TearDown() override {
        VtEditor::Widget::deleteWidget(window);
        VtEditorCocoaTest::settle();
    }
    // The track view stands at x; the clip starts at the track's time 0, 8 points a tick.
    MediaWidget* showClip(int trackX) {
        track = factory.createTrackWidget(Rect(0, 0, 2000, 54), window, nullptr);
        track->setTrack(p.kinds.track(TrackFamily::Visual, 0));
        controller.showTrack(track->track(), track);
        dynamic_cast<CocoaWidget*>(track)->view()->move(trackX, 0);
        dynamic_cast<CocoaWidget*>(track)->view()->show();
        auto const editRate = std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(p.kinds.project);
        auto const clip = p.movie(0, 0, 500);
        p.zu->execute(VtMediaLib::SetAttributeValueCmd<std::string>::create(
            std::dynamic_pointer_cast<VtMediaLib::StandardVMFile>(clip)->identAttribute(), "Bars"));
        MediaWidget* widget =
            factory.createVideoMediaWidget(Rect(0, 2, 10, 50), track, clip, editRate, &controller, true);
        widget->init();
        widget->observerUpdate();
        auto* view = static_cast<CocoaMediaView*>(dynamic_cast<CocoaWidget*>(widget)->view());
        view->show();
        // 160 × 56 in a content 50 high: 28 high, 80 wide.
        QImage thumbnail(160, 56, QImage::Format_ARGB32);
        thumbnail.fill(QColor(0, 200, 0));
        view->setThumbnail(thumbnail);
        QApplication::processEvents();
        return widget;
    }
    // The first column, right of the thumbnail, with a white pixel of the name.
    int firstWhiteColumn(int from) const {
        QImage const image = window->view()->grab().toImage();
        for (int x = from; x < image.width(); ++x) {
            for (int y = 4; y < 54; ++y) {
                QColor const c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                    return x;
            }
        }
        return -1;
    }

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    VtEditorTest::TestMediaController controller{p, 8.0};
    VtEditor::CocoaWidgetFactory& factory = VtEditor::CocoaWidgetFactory::instance();
    VtEditorCocoaTest::RecordingWidget* window = nullptr;
    VtEditor::TrackWidget* track = nullptr;
};

TEST_F(ClipNameTest, TheNameStartsAt99RightOfAn80PointThumbnail) {
    MediaWidget* widget = showClip(0);
    auto* view = static_cast<CocoaMediaView*>(dynamic_cast<CocoaWidget*>(widget)->view());
    EXPECT_EQ(view->thumbnailSize().width(), 80);
    EXPECT_EQ(widget->label(), "Bars");
    EXPECT_EQ(view->topLevelDecorators().size(), 1u);
    EXPECT_EQ(widget->nameRect().x(), 99);
    int const white = firstWhiteColumn(11 + 80);
    EXPECT_GE(white, 99);
    EXPECT_LE(white, 101);
    // The thumbnail's picture from x 11.
    EXPECT_EQ(window->view()->grab().toImage().pixelColor(12, 27), QColor(0, 200, 0));
}

// A clip's thumbnail is made as high as the clip draws it: its content's height less 22 points, in the
// screen's pixels, and no higher than asked; a higher picture already shown is drawn at that height.
TEST_F(ClipNameTest, AThumbnailIsMadeAsHighAsTheClipDrawsIt) {
    MediaWidget* widget = showClip(0);
    auto* view = static_cast<CocoaMediaView*>(dynamic_cast<CocoaWidget*>(widget)->view());
    EXPECT_EQ(view->drawnThumbnailPixels(200), 28) << "a content 50 high";
    EXPECT_EQ(view->drawnThumbnailPixels(20), 20);
    EXPECT_EQ(view->thumbnailSize().height(), 28) << "the 56-pixel picture shown";
    EXPECT_EQ(CocoaMediaView(QRect(0, 0, 100, 50)).drawnThumbnailPixels(200), 200) << "a view of no clip";
}

// The box's line is the one-pixel stroke of its rounded edge, pixel for pixel, at every length: whole
// lengths wide enough have theirs put together from corners and rules, the others stroked.
TEST_F(ClipNameTest, TheBoxsLineIsTheStrokeOfItsRoundedEdgeAtEveryLength) {
    MediaWidget* widget = showClip(0);
    auto* view = static_cast<CocoaMediaView*>(dynamic_cast<CocoaWidget*>(widget)->view());
    QRgb const line = CocoaMediaView::boxBorderColor().rgb();
    for (double length : {12.0, 24.0, 40.0, 61.0, 200.0, 100.5}) {
        widget->setPositionAndLength(0, length);
        QApplication::processEvents();
        QRectF const border = view->borderBounds();
        QImage const drawn = view->grab().toImage();
        QImage stroke(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        stroke.fill(Qt::transparent);
        {
            QPainter painter(&stroke);
            painter.setPen(QPen(CocoaMediaView::boxBorderColor(), 1.0));
            QPainterPath edge;
            edge.addRoundedRect(border.adjusted(0.0, 0.0, -1.0, -1.0), 8.0, 8.0);
            painter.drawPath(edge);
        }
        // The rows of the corners and the rules along the top and the bottom: the thumbnail and the
        // name may cover the sides' rules between them.
        int wrong = 0;
        int lined = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (y >= 11 && y < drawn.height() - 11)
                    continue;
                bool const expected = qAlpha(stroke.pixel(x, y)) != 0;
                lined += expected ? 1 : 0;
                wrong += (drawn.pixel(x, y) == line) != expected ? 1 : 0;
            }
        }
        EXPECT_GT(lined, 0) << length;
        EXPECT_EQ(wrong, 0) << length;
    }
}

// A decorator that paints all it is let paint in one colour.
class FloodDecorator : public VtEditor::CocoaDecoratorProtocol {
public:
    explicit FloodDecorator(QColor colour) : m_colour(colour) {}
    void drawDecoratorInBounds(QPainter& painter, QRectF const&, QRectF const&, double) override {
        painter.fillRect(QRect(-100, -100, 4000, 400), m_colour);
    }

private:
    QColor m_colour;
};

// The box covers what Qt's clip to its rounded path covers, the decorators below the sub-widgets
// what its clip to the rounded path inside the line covers, and those above what the box's covers,
// at lengths whose corners meet, of whole pixels and not.
TEST_F(ClipNameTest, TheBoxAndItsDecoratorsCoverWhatQtsClipsToTheRoundedPathsCover) {
    MediaWidget* widget = showClip(0);
    auto* view = static_cast<CocoaMediaView*>(dynamic_cast<CocoaWidget*>(widget)->view());
    view->removeTopLevelDecorator(view->topLevelDecorators().front().get());
    view->setThumbnail(QImage());
    auto const below = std::make_shared<FloodDecorator>(QColor(0, 0, 255));
    auto const above = std::make_shared<FloodDecorator>(QColor(255, 0, 255));
    QPoint const origin = view->mapTo(window->view(), QPoint(0, 0));
    auto const covered = [](QSize size, QRectF const& rounded) {
        QImage clipped(size, QImage::Format_ARGB32_Premultiplied);
        clipped.fill(Qt::transparent);
        QPainter painter(&clipped);
        QPainterPath path;
        path.addRoundedRect(rounded, 8.0, 8.0);
        painter.setClipPath(path);
        painter.fillRect(clipped.rect(), Qt::white);
        return clipped;
    };
    for (double length : {20.0, 25.0, 26.0, 40.0, 61.0, 200.0, 100.5}) {
        widget->setPositionAndLength(0, length);
        for (bool const top : {false, true}) {
            view->removeDecorator(below.get());
            view->removeTopLevelDecorator(above.get());
            if (top)
                view->addTopLevelDecorator(above);
            else
                view->addDecorator(below);
            view->update();
            QApplication::processEvents();
            QRectF const border = view->borderBounds();
            QImage const drawn = window->view()->grab().toImage().copy(QRect(origin, view->size()));
            QImage const box = covered(drawn.size(), border);
            QImage const inside = covered(drawn.size(), border.adjusted(1.0, 1.0, -1.0, -1.0));
            QRgb const flood = top ? qRgb(255, 0, 255) : qRgb(0, 0, 255);
            int wrongBox = 0;
            int wrongFlood = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    bool const inBox = qAlpha(box.pixel(x, y)) != 0;
                    bool const inFlood = qAlpha((top ? box : inside).pixel(x, y)) != 0;
                    wrongBox += (drawn.pixel(x, y) != qRgb(0, 0, 0)) != inBox ? 1 : 0;
                    wrongFlood += (drawn.pixel(x, y) == flood) != inFlood ? 1 : 0;
                }
            }
            EXPECT_EQ(wrongBox, 0) << length << (top ? " above" : " below");
            EXPECT_EQ(wrongFlood, 0) << length << (top ? " above" : " below");
        }
    }
}

// The rows the name tells its view it draws in hold every pixel of it and of its shadow, whatever
// reaches above or below its letters; an empty name tells none and draws nothing.
TEST_F(ClipNameTest, TheRowsTheNameTellsHoldEveryPixelOfItAndItsShadow) {
    MediaWidget* widget = showClip(0);
    widget->setPositionAndLength(0, 600);
    auto* view = static_cast<CocoaMediaView*>(dynamic_cast<CocoaWidget*>(widget)->view());
    auto const name = view->topLevelDecorators().front();
    auto const file = std::dynamic_pointer_cast<VtMediaLib::StandardVMFile>(
        std::const_pointer_cast<VtMediaLib::Media>(widget->media()));
    for (char const* label : {"Bars", "\xc3\x89g \xc3\x85pq|", "gjy", ""}) {
        p.zu->execute(VtMediaLib::SetAttributeValueCmd<std::string>::create(file->identAttribute(), label));
        ASSERT_EQ(widget->label(), label);
        for (QRectF const bounds : {view->contentBounds(), QRectF(0, 3.5, 600, 40)}) {
            auto const [first, end] = name->drawnRows(bounds);
            QImage drawn(view->size(), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            {
                QPainter painter(&drawn);
                name->drawDecoratorInBounds(painter, bounds, bounds, 1.0);
            }
            int drawnFirst = drawn.height();
            int drawnEnd = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                auto const* row = reinterpret_cast<QRgb const*>(drawn.constScanLine(y));
                if (std::none_of(row, row + drawn.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; }))
                    continue;
                drawnFirst = std::min(drawnFirst, y);
                drawnEnd = y + 1;
            }
            if (*label == '\0') {
                EXPECT_GE(first, end);
                EXPECT_EQ(drawnEnd, 0);
                continue;
            }
            ASSERT_LT(drawnFirst, drawnEnd) << label;
            EXPECT_LE(first, drawnFirst) << label << " " << bounds.y();
            EXPECT_GE(end, drawnEnd) << label << " " << bounds.y();
        }
    }
}

TEST_F(ClipNameTest, HidingNamesTakesTheNameOffEveryClipAndShowingBringsItBack) {
    MediaWidget* widget = showClip(0);
    auto* view = static_cast<CocoaMediaView*>(dynamic_cast<CocoaWidget*>(widget)->view());
    ASSERT_EQ(view->topLevelDecorators().size(), 1u);
    auto& centre = VtEditor::DefaultNotificationCenter::instance();
    centre.post("hideNames");
    EXPECT_TRUE(view->topLevelDecorators().empty());
    EXPECT_EQ(firstWhiteColumn(11 + 80), -1);
    centre.post("showNames");
    EXPECT_EQ(view->topLevelDecorators().size(), 1u);
    QApplication::processEvents();
    EXPECT_GE(firstWhiteColumn(11 + 80), 99);
}

TEST_F(ClipNameTest, TheNameFollowsTheVisibleEdgeOfAClipScrolledOffScreen) {
    MediaWidget* widget = showClip(-300);
    EXPECT_EQ(widget->visibleRect().x(), 300);
    EXPECT_EQ(widget->nameRect().x(), 319);
    // 319 in the clip is 19 in the window.
    int const white = firstWhiteColumn(0);
    EXPECT_GE(white, 19);
    EXPECT_LE(white, 21);
}

} // namespace
