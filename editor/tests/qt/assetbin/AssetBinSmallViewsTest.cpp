// The asset bin's small views on the private X server: the scrubbing thumbnail's yellow line where
// its position puts it (and none off the range or while not scrubbing); real pointer clicks through
// a label that is not being edited, and over pictures, reaching the view that holds them at the same
// place on screen, while an editable label takes the click itself; the media name cell drawing a real
// movie's name inside its frame only.
#include "editor/qt/assetBin/AssetBinSmallViews.h"

#include "AssetBinDisplay.h"
#include "editor/qt/mediabin/MediaDescriptor.h"
#include "medialib/timeline/Timeline.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/EditorProject.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A holder that notes where presses reach it.
class PressHolder : public QWidget {
public:
    std::vector<QPoint> presses;

protected:
    void mousePressEvent(QMouseEvent* event) override { presses.push_back(event->position().toPoint()); }
};

class AssetBinSmallViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_ASSET_BIN_DISPLAY();
        holder = std::make_unique<PressHolder>();
        holder->setWindowFlag(Qt::FramelessWindowHint);
        holder->setGeometry(60, 60, 240, 160);
    }
    void showHolder() {
        holder->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(holder.get(), 10000));
        holder->activateWindow();
        (void)QTest::qWaitForWindowActive(holder.get(), 5000);
        VtEditorCocoaTest::settle();
    }
    // A real click of the pointer at the point of the view.
    void clickAt(QWidget* view, QPoint const& local) {
        QPoint const global = view->mapToGlobal(local);
        auto& x = VtEditorCocoaTest::xtestPointer();
        x.moveTo(global.x(), global.y());
        x.click(1);
        x.sync();
    }
    std::unique_ptr<PressHolder> holder;
};

TEST_F(AssetBinSmallViewsTest, TheScrubLineStandsWhereItsPositionPutsIt) {
    struct Case {
        char const* what;
        bool scrubbing;
        float position;
        int lineAt; // -1: no line
    };
    Case const cases[] = {{"half way", true, 0.5f, 100},      {"left edge", true, 0.0f, 0},
                          {"not scrubbing", false, 0.5f, -1}, {"at -1", true, -1.0f, -1},
                          {"below -1", true, -3.0f, -1},      {"above 100", true, 100.5f, -1}};
    QImage grey(200, 100, QImage::Format_RGB32);
    grey.fill(QColor(60, 60, 60));
    for (Case const& c : cases) {
        VtEditor::ScrubbingImageView view;
        view.resize(200, 100);
        view.setImage(grey);
        view.setScrubbing(c.scrubbing);
        view.setLinePosWithPercentage(c.position);
        QImage const shown = view.grab().toImage();
        std::vector<int> yellow;
        for (int x = 0; x < shown.width(); ++x) {
            QColor const p = shown.pixelColor(x, 50);
            if (p.red() > 150 && p.green() > 150 && p.blue() < 80)
                yellow.push_back(x);
        }
        if (c.lineAt < 0) {
            EXPECT_TRUE(yellow.empty()) << c.what;
            continue;
        }
        ASSERT_FALSE(yellow.empty()) << c.what;
        EXPECT_LE(std::abs(yellow.front() - c.lineAt), 1) << c.what;
        EXPECT_LE(yellow.back() - yellow.front(), 1) << c.what;
        // The whole height.
        EXPECT_GT(shown.pixelColor(yellow.front(), 1).green(), 150) << c.what;
        EXPECT_GT(shown.pixelColor(yellow.front(), 98).green(), 150) << c.what;
    }
}

TEST_F(AssetBinSmallViewsTest, AClickOnALabelNotBeingEditedReachesItsHolderAndAnEditableLabelTakesIt) {
    auto* label = new VtEditor::TextFieldHitTestToSuperViewWhenNotEditble(holder.get());
    label->setGeometry(20, 100, 200, 24);
    label->setText("screen recording");
    showHolder();
    clickAt(label, QPoint(30, 12));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !holder->presses.empty(); }, 5000));
    EXPECT_EQ(holder->presses.back(), QPoint(50, 112));
    EXPECT_FALSE(label->hasFocus());

    label->setEditable(true);
    label->setCursorPosition(label->text().size());
    std::size_t const before = holder->presses.size();
    clickAt(label, QPoint(6, 12));
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->hasFocus() && label->cursorPosition() == 0; }, 5000))
        << label->cursorPosition();
    EXPECT_EQ(holder->presses.size(), before);
}

TEST_F(AssetBinSmallViewsTest, PressesOnPicturesReachTheirHolderAtTheSamePlaceOnScreen) {
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    auto* dragging = new VtEditor::DraggingNSImageView(holder.get());
    dragging->setGeometry(10, 10, 80, 80);
    dragging->setImage(red);
    auto* better = new VtEditor::BetterImageView(holder.get());
    better->setGeometry(120, 10, 80, 80);
    better->setImage(red);
    auto* scrubbing = new VtEditor::ScrubbingImageView(holder.get());
    scrubbing->setGeometry(120, 100, 80, 50);
    showHolder();
    struct Case {
        char const* what;
        QWidget* view;
        QPoint at;
    };
    Case const cases[] = {{"dragging picture", dragging, QPoint(25, 35)},
                          {"better picture", better, QPoint(40, 40)},
                          {"scrubbing thumbnail", scrubbing, QPoint(5, 20)}};
    for (Case const& c : cases) {
        std::size_t const before = holder->presses.size();
        clickAt(c.view, c.at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return holder->presses.size() > before; }, 5000)) << c.what;
        EXPECT_EQ(holder->presses.back(), c.view->mapTo(holder.get(), c.at)) << c.what;
    }
    EXPECT_FALSE(dragging->acceptDrops());
    EXPECT_FALSE(better->acceptDrops());
}

// The columns and rows of the image where the pixel is darker than the white ground.
QRect inkBounds(QImage const& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(MediaInfoCellTest, TheCellDrawsItsMediasNameInsideItsFrameOnly) {
    VtEditorTest::EditorProject project;
    project.movie(0, 0, 30);
    auto const source = project.zu->timeline()->allSources()->front();
    auto const media = VtEditor::MediaDescriptor::initWithProject(nullptr, source);
    ASSERT_FALSE(media->name().isEmpty());
    QWidget view;
    QPalette palette = view.palette();
    palette.setColor(QPalette::Text, Qt::black);
    view.setPalette(palette);
    view.setFont(QFont("DejaVu Sans", 12));

    VtEditor::MediaInfoCell cell;
    cell.setMedia(media);
    VtEditor::MediaInfoCell const copy = cell;
    EXPECT_EQ(copy.media(), media);
    auto const drawn = [&](VtEditor::MediaInfoCell const& which, QRect const& frame) {
        QImage image(300, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        which.drawWithFrame(painter, frame, &view);
        painter.end();
        return image;
    };
    QRect const frame(40, 10, 200, 30);
    QImage const image = drawn(cell, frame);
    QRect const ink = inkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(frame.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                     << ink.height();
    // The name's own width, starting at the frame's left edge.
    EXPECT_LE(ink.left() - frame.left(), 2);
    EXPECT_NEAR(ink.right() - frame.left(), QFontMetrics(view.font()).horizontalAdvance(media->name()), 3);
    // The copy draws the same.
    EXPECT_EQ(drawn(copy, frame), image);
    // A frame too narrow for the name cuts it off at its edge.
    QRect const narrow(40, 10, 12, 30);
    QRect const cut = inkBounds(drawn(cell, narrow));
    EXPECT_TRUE(narrow.contains(cut));
    // Once the media is gone, nothing.
    VtEditor::MediaInfoCell orphan;
    {
        auto gone = VtEditor::MediaDescriptor::initWithProject(nullptr, source);
        orphan.setMedia(gone);
    }
    EXPECT_FALSE(orphan.media());
    EXPECT_TRUE(inkBounds(drawn(orphan, frame)).isEmpty());
}

} // namespace
