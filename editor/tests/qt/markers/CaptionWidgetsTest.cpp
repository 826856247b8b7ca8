// The caption strip's lane and the caption clip through their Qt halves, on real caption clips at 1
// pixel a tick: each caption is a gradient block where its times put it, in the compliance red when
// it is shorter than 2 s or longer than 7 s, purple when selected, nothing for an empty caption, with
// a grey line at each boundary and the lane's side lines; the compliance limits follow the
// project's rate.
#include "editor/core/widgets/SelectedCaptionTester.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/waveforms/WaveformDrawQueue.h"
#include "editor/qt/widgets/CocoaMediaCaptionRangeWidget.h"
#include "editor/qt/widgets/CocoaMultiCaptionWidget.h"
#include "editor/qt/widgets/decorations/WaveformDecorator.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Media.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/CaptionClips.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"
#include "support/TestMediaController.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using VtEditor::CocoaMediaCaptionRangeView;
using VtEditor::CocoaMediaCaptionRangeWidget;
using VtEditor::Rect;
using VtTest::ClipKind;

namespace {

// The lane's caption area starts under its 15-pixel name strip.
constexpr int kTopY = 17;
constexpr int kMiddleY = 40;

bool isNormal(QColor const& c) {
    return std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8 && c.red() > 60 &&
           c.red() < 95;
}
bool isViolation(QColor const& c) {
    return c.red() > 95 && c.green() < 25 && c.blue() < 25;
}
bool isSelected(QColor const& c) {
    return c.red() > 170 && c.blue() > 200 && c.green() > 110 && c.green() < 150;
}
// The texture over the black window: no block there.
bool isBare(QColor const& c) {
    return c.red() < 25 && c.green() < 25 && c.blue() < 25;
}

// The tests' own choice of a selected caption (the caption strip's editor answers in the program).
struct ChosenCaption : VtEditor::SelectedCaptionTester {
    VtEditor::SelectedKeyFrame<VtMediaLib::CaptionData> selectedCaption() const override { return chosen; }
    VtEditor::SelectedKeyFrame<VtMediaLib::CaptionData> chosen{nullptr, nullptr, nullptr};
};

class CaptionWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        p.addUnifiedMixer(1);
        window = new VtEditorCocoaTest::RecordingWidget(Rect(0, 0, 800, 100), nullptr, Qt::black);
        window->takesPresses = false;
        VtEditorCocoaTest::showAndExpose(*window);
    }
    void TearDown() override {
        VtEditor::Widget::deleteWidget(window);
        VtEditorCocoaTest::settle();
    }

    // A lane 700 wide over the clip's first 600 ticks.
    CocoaMediaCaptionRangeWidget* lane(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        auto* made = dynamic_cast<CocoaMediaCaptionRangeWidget*>(factory.createMediaCaptionRangeWidget(
            Rect(0, 0, 700, 60), window, VtEditorTest::captionable(clip),
            VtMediaLib::Range<long long>(0, 600), p.zu->commandHistory()));
        made->setSelectionTester(&tester);
        made->setTimeScaleController(&controller);
        made->view()->show();
        QApplication::processEvents();
        return made;
    }
    QImage grab() const { return window->view()->grab().toImage(); }
    // The window's columns between the x's where the lane's waveform colour shows, opaque over the
    // caption blocks.
    int waveformColumns(int from, int to) const {
        QImage const image = grab();
        int columns = 0;
        for (int x = from; x < to; ++x) {
            bool line = false;
            for (int y = kTopY; y < 59 && !line; ++y)
                line = image.pixelColor(x, y) == QColor(181, 181, 181);
            columns += line ? 1 : 0;
        }
        return columns;
    }

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    VtEditorTest::TestMediaController controller{p, 1.0};
    VtEditor::CocoaWidgetFactory& factory = VtEditor::CocoaWidgetFactory::instance();
    VtEditorCocoaTest::RecordingWidget* window = nullptr;
    ChosenCaption tester;
};

} // namespace

// 60 and 210 ticks are compliant at 30 a second, 59 and 211 not; an empty caption leaves the texture;
// the last block reaches the lane's right edge and is measured to the range's end (40 ticks).
TEST_F(CaptionWidgetsTest, EachCaptionIsABlockInItsComplianceColourWhereItsTimesPutIt) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "A"}, {60, "B"}, {119, "C"}, {329, ""}, {349, "D"}, {560, "E"}});
    lane(clip);
    QImage const image = grab();
    struct Block {
        int from;
        int to;
        bool (*looks)(QColor const&);
        char const* what;
    };
    for (Block const& block :
         {Block{0, 60, isNormal, "60 ticks"}, Block{60, 119, isViolation, "59 ticks"},
          Block{119, 329, isNormal, "210 ticks"}, Block{329, 349, isBare, "empty"},
          Block{349, 560, isViolation, "211 ticks"}, Block{560, 700, isViolation, "last"}}) {
        SCOPED_TRACE(block.what);
        EXPECT_TRUE(block.looks(image.pixelColor(block.from + 3, kTopY)))
            << image.pixelColor(block.from + 3, kTopY).name().toStdString();
        EXPECT_TRUE(block.looks(image.pixelColor(block.to - 3, kTopY)))
            << image.pixelColor(block.to - 3, kTopY).name().toStdString();
    }
    // A grey line at each boundary, the empty caption's included; none inside a block.
    QColor const line(102, 102, 102);
    for (int x : {60, 119, 329, 349, 560})
        EXPECT_EQ(image.pixelColor(x, kMiddleY), line) << x;
    EXPECT_NE(image.pixelColor(200, kMiddleY), line);
    // The side lines, full height; nothing of the lane right of it.
    EXPECT_EQ(image.pixelColor(0, 5), line);
    EXPECT_EQ(image.pixelColor(699, kMiddleY), line);
    EXPECT_TRUE(isBare(image.pixelColor(702, kMiddleY)));
    // The name strip along the top: dark grey, not a block.
    QColor const strip = image.pixelColor(300, 7);
    EXPECT_LT(strip.red(), 50);
    EXPECT_EQ(strip.red(), strip.blue());
}

// The selected caption is purple whatever its length; without compliance shown every caption is
// drawn normally; a change of the captions redraws the lane.
TEST_F(CaptionWidgetsTest, TheSelectedCaptionIsPurpleAndComplianceCanBeSwitchedOff) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "A"}, {60, "B"}, {119, "C"}, {329, "D"}});
    auto const captions = VtEditorTest::captionable(clip)->captions();
    tester.chosen = VtEditor::SelectedKeyFrame<VtMediaLib::CaptionData>(
        VtEditorTest::captionAt(clip, 60), std::dynamic_pointer_cast<VtMediaLib::Parametric const>(clip),
        captions);
    CocoaMediaCaptionRangeWidget* widget = lane(clip);
    EXPECT_TRUE(isSelected(grab().pixelColor(80, kTopY)));

    tester.chosen = VtEditor::SelectedKeyFrame<VtMediaLib::CaptionData>(nullptr, nullptr, nullptr);
    widget->setShowsCompliance(false);
    QApplication::processEvents();
    QImage const image = grab();
    EXPECT_TRUE(isNormal(image.pixelColor(80, kTopY)));
    EXPECT_TRUE(isNormal(image.pixelColor(600, kTopY)));

    widget->setShowsCompliance(true);
    VtEditorTest::setCaptions(p, clip, {{400, "E"}});
    QApplication::processEvents();
    // "D" now lasts 71 ticks, "E" is last and 200 ticks to the range's end.
    EXPECT_TRUE(isNormal(grab().pixelColor(390, kTopY)));
    EXPECT_EQ(grab().pixelColor(400, kMiddleY), QColor(102, 102, 102));
}

// The limits are 2 and 7 seconds of the project's rate: 60 and 210 ticks at 30 a second, 50 and 175
// at 25, 59 and 209 at 30000/1001.
TEST(CaptionComplianceTest, TheLimitsAreTwoAndSevenSecondsOfTheProjectsRate) {
    using Rate = VtMediaLib::ProjectEditRate::EditRate;
    struct Case {
        Rate rate;
        long long ticks;
        bool compliant;
    };
    for (Case const& c :
         {Case{Rate(30, 1), 59, false}, Case{Rate(30, 1), 60, true}, Case{Rate(30, 1), 210, true},
          Case{Rate(30, 1), 211, false}, Case{Rate(25, 1), 49, false}, Case{Rate(25, 1), 50, true},
          Case{Rate(25, 1), 175, true}, Case{Rate(25, 1), 176, false}, Case{Rate(30000, 1001), 59, true},
          Case{Rate(30000, 1001), 58, false}, Case{Rate(30000, 1001), 209, true},
          Case{Rate(30000, 1001), 210, false}}) {
        EXPECT_EQ(CocoaMediaCaptionRangeView::isCompliantDuration(c.ticks, c.rate), c.compliant)
            << c.rate.numerator() << "/" << c.rate.denominator() << " " << c.ticks;
    }
}

// Only sound gets a waveform: a caption clip has no sound file and an empty waveform range; a sound
// clip's waveform spans the lane's range of its file.
TEST_F(CaptionWidgetsTest, OnlyASoundClipsLaneDrawsAWaveformOverItsRange) {
    auto const caption = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    CocoaMediaCaptionRangeWidget* captionLane = lane(caption);
    EXPECT_EQ(captionLane->waveformCoordinator(), nullptr);
    EXPECT_EQ(captionLane->waveformMediaRange().duration(), 0.0);

    auto const sound = p.placeOnUnified(ClipKind::Audio, 0, 700, 60);
    auto const file = CocoaMediaCaptionRangeWidget::amFileForCaptionableMedia(*sound);
    ASSERT_NE(file, nullptr);
    auto* soundLane = dynamic_cast<CocoaMediaCaptionRangeWidget*>(
        factory.createMediaCaptionRangeWidget(Rect(0, 0, 60, 60), window, VtEditorTest::captionable(sound),
                                              VtMediaLib::Range<long long>(10, 40), p.zu->commandHistory()));
    // Made as the lane is first drawn.
    soundLane->view()->show();
    EXPECT_TRUE(QTest::qWaitFor([soundLane] { return soundLane->waveformCoordinator() != nullptr; }, 5000));
    VtMediaLib::Range<double> const range = soundLane->waveformMediaRange();
    EXPECT_DOUBLE_EQ(range.start(), file->mediaRange().start() + 10.0);
    EXPECT_DOUBLE_EQ(range.duration(), 40.0);
    EXPECT_EQ(CocoaMediaCaptionRangeWidget::amFileForCaptionableMedia(*caption), nullptr);
}

// A strip holds a lane for every stretch of the timeline, most of them out of view: a sound lane makes
// its waveform (and opens its file) when it is first drawn. The lane in view gets its waveform lines
// over its captions; the lane right of the window has nothing made until it is scrolled into view,
// and then draws its waveform too.
TEST_F(CaptionWidgetsTest, ASoundLaneMakesItsWaveformWhenFirstDrawnAndNoneWhileOutOfView) {
    auto const sound = p.placeOnUnified(ClipKind::Audio, 0, 0, 120);
    VtEditorTest::setCaptions(p, sound, {{0, "A"}, {60, "B"}});
    auto const makeLane = [&](Rect const& geometry) {
        auto* made = dynamic_cast<CocoaMediaCaptionRangeWidget*>(factory.createMediaCaptionRangeWidget(
            geometry, window, VtEditorTest::captionable(sound), VtMediaLib::Range<long long>(0, 120),
            p.zu->commandHistory()));
        made->setSelectionTester(&tester);
        made->setTimeScaleController(&controller);
        made->view()->show();
        return made;
    };
    CocoaMediaCaptionRangeWidget* shown = makeLane(Rect(0, 0, 120, 60));
    CocoaMediaCaptionRangeWidget* away = makeLane(Rect(900, 0, 120, 60));
    auto const drawn = [](CocoaMediaCaptionRangeWidget* lane) {
        return QTest::qWaitFor(
            [lane] {
                VtEditor::WaveformDrawQueue::instance().drain();
                QApplication::processEvents();
                auto* coordinator = lane->waveformCoordinator();
                auto* decorator = coordinator ? coordinator->decorator() : nullptr;
                return decorator && decorator->hasCachedImage() &&
                       decorator->cachedWaveformImageProgress() >= 0.5;
            },
            10000);
    };

    ASSERT_TRUE(drawn(shown)) << "no waveform in the lane in view";
    VtEditorCocoaTest::settle();
    EXPECT_GT(waveformColumns(5, 55), 45);
    EXPECT_EQ(away->waveformCoordinator(), nullptr);

    // Scrolled into view where the first lane was.
    shown->view()->hide();
    away->setGeometry(Rect(0, 0, 120, 60));
    away->updateVisibleRange(true);
    ASSERT_TRUE(drawn(away)) << "no waveform once the lane came into view";
    VtEditorCocoaTest::settle();
    EXPECT_GT(waveformColumns(5, 55), 45);
}

// The sound file lasts 120 ticks and the clips are cut from its tick 30 on. A clip that ends with the
// file gets its waveform loaded to the end, across the whole lane; the fixture's 120-tick clip runs 30
// ticks past the file's end, where there is no sound to draw: its lane shows the waveform up to the
// file's end (lane x 90) and nothing after it.
TEST_F(CaptionWidgetsTest, ASoundLaneDrawsItsWaveformToTheEndOfTheSoundItsFileHolds) {
    auto const drawnTo = [](CocoaMediaCaptionRangeWidget* lane, double progress) {
        return QTest::qWaitFor(
            [lane, progress] {
                VtEditor::WaveformDrawQueue::instance().drain();
                QApplication::processEvents();
                auto* coordinator = lane->waveformCoordinator();
                auto* decorator = coordinator ? coordinator->decorator() : nullptr;
                return decorator && decorator->hasCachedImage() &&
                       decorator->cachedWaveformImageProgress() >= progress;
            },
            10000);
    };
    struct Case {
        long long durationTicks;
        double loaded;
        int soundColumnsFrom;
        int soundColumnsTo;
        int minimumSoundColumns;
    };
    long long trackStart = 0;
    for (Case const c : {Case{90, 1.0, 2, 88, 80}, Case{120, 0.75, 2, 88, 80}}) {
        SCOPED_TRACE(c.durationTicks);
        auto const sound = p.placeOnUnified(ClipKind::Audio, 0, trackStart, c.durationTicks);
        trackStart += 1000;
        auto* made = dynamic_cast<CocoaMediaCaptionRangeWidget*>(factory.createMediaCaptionRangeWidget(
            Rect(0, 0, static_cast<double>(c.durationTicks), 60), window, VtEditorTest::captionable(sound),
            VtMediaLib::Range<long long>(0, c.durationTicks), p.zu->commandHistory()));
        made->setSelectionTester(&tester);
        made->setTimeScaleController(&controller);
        made->view()->show();
        ASSERT_TRUE(drawnTo(made, c.loaded)) << "the waveform was not loaded to the file's end";
        VtEditor::WaveformDrawQueue::instance().drain();
        VtEditorCocoaTest::settle();
        EXPECT_GT(waveformColumns(c.soundColumnsFrom, c.soundColumnsTo), c.minimumSoundColumns);
        if (c.durationTicks > 90)
            EXPECT_EQ(waveformColumns(92, static_cast<int>(c.durationTicks)), 0);
        VtEditor::Widget::deleteWidget(made);
        VtEditorCocoaTest::settle();
    }
}

// A caption clip on a track is a clip box titled "Captions" without a thumbnail.
TEST_F(CaptionWidgetsTest, ACaptionClipIsABoxTitledCaptionsWithoutThumbnail) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 100);
    auto* widget = dynamic_cast<VtEditor::CocoaMultiCaptionWidget*>(factory.createMultiCaptionWidget(
        Rect(0, 2, 200, 50), window, std::dynamic_pointer_cast<VtMediaLib::Caption const>(clip), {},
        &controller, true));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->widgetType(), "MultiCaptionWidget");
    EXPECT_EQ(widget->label(), "Captions");
    EXPECT_EQ(widget->thumbnailRect(), Rect(0, 0, 0, 0));
    widget->view()->show();
    QApplication::processEvents();
    // The box's grey border on its first column, its dark gradient inside.
    QImage const image = grab();
    EXPECT_EQ(image.pixelColor(0, 28), QColor(128, 128, 128));
    EXPECT_LT(image.pixelColor(100, 40).red(), 40);
}

// A lane whose start is scrolled out of view draws from the caption under its left edge on: the
// caption begun before the edge still fills the visible part up to its end.
TEST_F(CaptionWidgetsTest, ALaneScrolledLeftDrawsTheCaptionUnderItsLeftEdge) {
    auto const clip = p.placeOnUnified(ClipKind::Caption, 0, 0, 600);
    VtEditorTest::setCaptions(p, clip, {{0, "A"}, {60, "B"}, {119, "C"}, {329, ""}, {349, "D"}, {560, "E"}});
    CocoaMediaCaptionRangeWidget* widget = lane(clip);
    widget->setGeometry(Rect(-300, 0, 700, 60));
    widget->updateVisibleRange(true);
    QApplication::processEvents();
    QImage const image = grab();
    // Lane x 300 stands at window x 0: "C" (119 to 329) to x 29, the empty caption to 49, "D" after.
    EXPECT_TRUE(isNormal(image.pixelColor(2, kTopY))) << image.pixelColor(2, kTopY).name().toStdString();
    EXPECT_TRUE(isNormal(image.pixelColor(26, kTopY)));
    EXPECT_TRUE(isBare(image.pixelColor(39, kTopY)));
    EXPECT_TRUE(isViolation(image.pixelColor(60, kTopY)));
    for (int x : {29, 49, 260})
        EXPECT_EQ(image.pixelColor(x, kMiddleY), QColor(102, 102, 102)) << x;
}
