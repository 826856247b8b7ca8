// Waveforms of sound clips: the loads the focused drawer asks for as the view scrolls and zooms, when
// a cached bitmap is kept, the tint, the columns' lengths, and a real sound clip (a tone, then
// silence, written by FFmpeg) drawn by the Qt factory's widget: lines over the tone, none over the
// silence, in the project's own ticks.
#include "editor/core/waveforms/WaveformLoader.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/waveforms/MediaWaveformDrawingCoordinator.h"
#include "editor/qt/waveforms/WaveformDrawQueue.h"
#include "editor/qt/waveforms/WaveformDrawStrategy.h"
#include "editor/qt/widgets/CocoaMediaWidget.h"
#include "editor/qt/widgets/decorations/WaveformDecorator.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"
#include "support/TestMediaController.h"
#include "waveform/PeakBuffer.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using VtEditor::MediaWaveformDrawingCoordinator;
using VtEditor::WaveformDecorator;
using VtMediaLib::Range;
using VtMediaLib::RationalTime;

namespace {

// A loader that notes the ranges it is asked for; the focused drawer's rules are about when it asks.
class NotingLoader : public VtEditor::WaveformLoader {
public:
    void startLoadTrackRange(int) override {}
    void startLoadAllMedia(double) override {}
    void startRange(Range<RationalTime> const& range, double pixelsPerTick) override {
        asked.emplace_back(range, pixelsPerTick);
    }
    std::uint32_t sampleRate() const override { return 48000; }
    double ticksPerSecond() const override { return 30.0; }
    int numChannels() const override { return 1; }
    std::shared_ptr<VtWaveformLib::PeakBuffer> grabWaveform() override { return {}; }
    void attach(VtWaveformLib::Observer*) override {}
    void detach(VtWaveformLib::Observer*) override {}
    VtWaveformLib::Loader* loader() override { return nullptr; }
    void setWaveformUpdateObserver(VtEditor::WaveformUpdateObserver*) override {}
    void waveformUpdate(double) override {}

    std::vector<std::pair<Range<RationalTime>, double>> asked;
};

TEST(FocusedDrawerTest, ANewLoadOnlyWhenTheViewLeavesTheLastRangeOrTheZoomReallyChanges) {
    VtEditorCocoaTest::qtApplication();
    VtEditorTest::EditorProject p;
    auto const clip = std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(
        p.kinds.detached(VtTest::ClipKind::Audio, 90));
    NotingLoader loader;
    VtEditor::FocusedDrawer drawer(clip, &loader);
    drawer.visibleRangeChanged(Range<RationalTime>(0, 60), 0, 2.0);
    ASSERT_EQ(loader.asked.size(), 1u);
    struct Step {
        long long start;
        long long duration;
        double pixelsPerTick;
        bool loads;
    };
    Step const steps[] = {
        // Scrolled within the range asked for, at the same zoom.
        {10, 40, 2.0, false},
        {0, 60, 2.0, false},
        {0, 60, 2.0 + 1e-5, false},
        {0, 60, 2.0 + 1e-4, true},
        {30, 60, 2.0 + 1e-4, true},
        // An empty range asks nothing.
        {30, 0, 9.0, false},
    };
    std::size_t expected = 1;
    for (Step const& step : steps) {
        drawer.visibleRangeChanged(Range<RationalTime>(step.start, step.duration), 0, step.pixelsPerTick);
        expected += step.loads ? 1 : 0;
        EXPECT_EQ(loader.asked.size(), expected) << step.start << " " << step.pixelsPerTick;
    }
    EXPECT_EQ(drawer.visibleRange().start(), RationalTime(30));
}

TEST(WaveformDecoratorTest, ABitmapIsKeptWhenCompleteAndCoveringTheRequest) {
    WaveformDecorator decorator(nullptr, nullptr, nullptr);
    WaveformDecorator::BuiltImage built;
    built.mask = QImage(10, 10, QImage::Format_ARGB32_Premultiplied);
    built.rangeTicks = Range<double>(100, 50);
    built.resolution = 2.0;
    struct Case {
        double progress;
        double start;
        double duration;
        double resolution;
        bool kept;
    };
    Case const cases[] = {
        {1.0, 100, 50, 2.0, true},
        {0.99, 100, 50, 2.0, true},
        {0.98, 100, 50, 2.0, false},
        // One tick of slack at the start, two at the end.
        {1.0, 99, 51, 2.0, true},
        {1.0, 98.9, 50, 2.0, false},
        {1.0, 100, 52, 2.0, true},
        {1.0, 100, 52.1, 2.0, false},
        {1.0, 100, 50, 2.0 + 1e-8, true},
        {1.0, 100, 50, 2.0 + 1e-6, false},
    };
    for (Case const& c : cases) {
        built.progress = c.progress;
        decorator.setWaveformCachedImage(built);
        EXPECT_EQ(
            MediaWaveformDrawingCoordinator::keepsCachedImage(decorator, c.start, c.duration, c.resolution),
            c.kept)
            << c.progress << " " << c.start << " " << c.duration << " " << c.resolution;
    }
}

TEST(WaveformDecoratorTest, ColumnsHangByTheLoudnessToThePowerPointEight) {
    struct Case {
        float minimum;
        float maximum;
        double volume;
        double share;
    };
    Case const cases[] = {
        {-0.5F, 0.5F, 1.0, std::pow(0.5, 0.8)},
        {-0.25F, 0.5F, 1.0, std::pow(0.5, 0.8)},
        {-0.75F, 0.5F, 1.0, std::pow(0.75, 0.8)},
        {-0.5F, 0.5F, 0.0, 0.0},
        {-0.5F, 0.5F, 4.0, 1.0},
        {0.0F, 0.0F, 1.0, 0.0},
    };
    for (Case const& c : cases)
        EXPECT_NEAR(WaveformDecorator::columnShare(c.minimum, c.maximum, c.volume), c.share, 1e-9)
            << c.minimum;
}

// Hands the bitmap builder a fixed set of peaks.
class FixedPeaks : public VtEditor::WaveformDrawStrategy {
public:
    explicit FixedPeaks(std::shared_ptr<VtWaveformLib::PeakBuffer> peaks) : m_peaks(std::move(peaks)) {}
    void setup(int) override {}
    void resize(int) override {}
    void visibleRangeChanged(Range<RationalTime> const&, double, double) override {}
    std::shared_ptr<VtWaveformLib::PeakBuffer> grabWaveform() override { return m_peaks; }
    Range<RationalTime> visibleRange() const override { return {}; }

private:
    std::shared_ptr<VtWaveformLib::PeakBuffer> m_peaks;
};

// Seconds 1 to 3 at 48,000 samples a second, 1,920 samples a peak: 50 peaks, the first 25 at
// amplitude 0.5, the rest silent. The bitmap's ticks are the project's: 25 or 30 a second.
TEST(WaveformDecoratorTest, TheBitmapSpansTheProjectsTicksAndHasAColumnPerLoudPeak) {
    auto peaks = std::make_shared<VtWaveformLib::PeakBuffer>(1, 50);
    for (int i = 0; i < 50; ++i)
        peaks->at(0, i).setMinMax(i < 25 ? -0.5F : 0.0F, i < 25 ? 0.5F : 0.0F);
    peaks->setStartTime(1.0);
    peaks->setStopTime(3.0);
    peaks->setResolution(1920);
    struct Case {
        double ticksPerSecond;
        double start;
        double duration;
        double resolution;
    };
    for (Case const c : {Case{25, 25, 50, 1.0}, Case{30, 30, 60, 48000.0 / (1920.0 * 30.0)}}) {
        auto decorator = std::make_shared<WaveformDecorator>(nullptr, nullptr, nullptr);
        decorator->setStrategy(std::make_shared<FixedPeaks>(peaks));
        WaveformDecorator::BuiltImage const built =
            decorator->createWaveformImage(40, 48000, c.ticksPerSecond);
        ASSERT_FALSE(built.mask.isNull()) << c.ticksPerSecond;
        EXPECT_EQ(built.rangeTicks.start(), c.start);
        EXPECT_EQ(built.rangeTicks.duration(), c.duration);
        EXPECT_NEAR(built.resolution, c.resolution, 1e-12);
        EXPECT_EQ(built.mask.size(), QSize(50, 40));
        EXPECT_DOUBLE_EQ(built.progress, 1.0);
        int const length = static_cast<int>(std::lround(std::pow(0.5, 0.8) * 40));
        for (int x : {0, 12, 24}) {
            EXPECT_EQ(qAlpha(built.mask.pixel(x, 0)), 255) << x;
            EXPECT_EQ(qAlpha(built.mask.pixel(x, length - 1)), 255) << x;
            EXPECT_EQ(qAlpha(built.mask.pixel(x, length)), 0) << x;
        }
        for (int x : {25, 49})
            EXPECT_EQ(qAlpha(built.mask.pixel(x, 0)), 0) << x;
    }
}

class FixedColour : public VtEditor::WaveformColorProvider, public VtEditor::WaveformMediaRangeProvider {
public:
    VtMediaLib::Color waveformColor() const override { return VtMediaLib::Color(255, 0, 0, 128); }
    Range<double> waveformMediaRange() const override { return Range<double>(0, 20); }
};

TEST(WaveformDecoratorTest, TheColoursAlphaBecomesTheFractionOfAPureColour) {
    VtEditorCocoaTest::qtApplication();
    FixedColour provider;
    WaveformDecorator decorator(nullptr, &provider, &provider);
    // A mask of 10 columns for ticks 10 to 20; only column 3 has a line, full height.
    WaveformDecorator::BuiltImage built;
    built.mask = QImage(10, 4, QImage::Format_ARGB32_Premultiplied);
    built.mask.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
        built.mask.setPixelColor(3, y, Qt::white);
    built.rangeTicks = Range<double>(10, 10);
    built.progress = 1.0;
    decorator.setWaveformCachedImage(built);
    QImage canvas(20, 4, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        decorator.drawDecoratorInBounds(painter, QRectF(0, 0, 20, 4), QRectF(0, 0, 20, 4), 1.0);
    }
    // Drawn from x 10 (tick 10 of 0..20 over 20 points): the line at 13.
    EXPECT_EQ(canvas.pixelColor(13, 2), QColor(128, 0, 0));
    EXPECT_EQ(canvas.pixelColor(12, 2), QColor(0, 0, 0));
    EXPECT_EQ(canvas.pixelColor(3, 2), QColor(0, 0, 0));
}

// A case of a bitmap 10 × 8 with lines in some rows, drawn in some bounds.
struct LinedRows {
    int firstRow, endRow;
    QRectF bounds;
};

// The bitmap of a case, over ticks 10 to 20.
WaveformDecorator::BuiltImage linedBitmap(LinedRows const& c) {
    WaveformDecorator::BuiltImage built;
    built.mask = QImage(10, 8, QImage::Format_ARGB32_Premultiplied);
    built.mask.fill(Qt::transparent);
    for (int y = c.firstRow; y < c.endRow; ++y)
        for (int x = y % 3; x < 10; x += 2)
            built.mask.setPixelColor(x, y, Qt::white);
    built.rangeTicks = Range<double>(10, 10);
    built.progress = 1.0;
    return built;
}

// Only the rows holding lines are drawn: the picture is what the whole tinted bitmap drawn over the
// same bounds gives, also where the bitmap is stretched across and where it is not as high as the
// bounds; a bitmap without a line draws nothing.
TEST(WaveformDecoratorTest, OnlyTheRowsWithLinesAreDrawnWhereTheWholeBitmapPutsThem) {
    VtEditorCocoaTest::qtApplication();
    for (LinedRows const c : {LinedRows{0, 3, QRectF(0, 0, 20, 8)}, LinedRows{2, 5, QRectF(0, 1, 20, 8)},
                              LinedRows{5, 8, QRectF(0, 0, 33, 8)}, LinedRows{1, 4, QRectF(0, 0, 20, 13)},
                              LinedRows{0, 0, QRectF(0, 0, 20, 8)}}) {
        FixedColour provider;
        WaveformDecorator decorator(nullptr, &provider, &provider);
        WaveformDecorator::BuiltImage const built = linedBitmap(c);
        decorator.setWaveformCachedImage(built);
        EXPECT_EQ(WaveformDecorator::inkedRows(built.mask),
                  c.firstRow < c.endRow ? std::pair(c.firstRow, c.endRow) : std::pair(0, 0));
        QImage canvas(40, 16, QImage::Format_RGB32);
        canvas.fill(QColor(9, 19, 24));
        QImage expected = canvas;
        {
            QPainter painter(&canvas);
            decorator.drawDecoratorInBounds(painter, c.bounds, c.bounds, 1.0);
            QPainter whole(&expected);
            whole.drawImage(QRectF(c.bounds.x() + c.bounds.width() / 2, c.bounds.y(), c.bounds.width() / 2,
                                   c.bounds.height()),
                            WaveformDecorator::tint(built.mask, QColor(255, 0, 0, 128)));
        }
        EXPECT_EQ(canvas, expected) << c.firstRow << " " << c.endRow << " " << c.bounds.width();
    }
}

// The rows a waveform tells its view it draws in hold every pixel it draws (the view clips only for
// those): over the same bounds, shifted by half a row, stretched across and in bounds of another
// height; a bitmap without a line tells none and draws nothing.
TEST(WaveformDecoratorTest, TheRowsItTellsHoldEveryPixelItDraws) {
    VtEditorCocoaTest::qtApplication();
    std::pair<int, int> const lines[] = {{0, 3}, {2, 5}, {5, 8}, {0, 0}};
    QRectF const places[] = {QRectF(0, 0, 20, 8), QRectF(0, 1.5, 20, 8), QRectF(0, 3, 33, 8),
                             QRectF(0, 2, 20, 13)};
    for (auto const& [firstRow, endRow] : lines) {
        for (QRectF const& bounds : places) {
            FixedColour provider;
            WaveformDecorator decorator(nullptr, &provider, &provider);
            decorator.setWaveformCachedImage(linedBitmap(LinedRows{firstRow, endRow, bounds}));
            QImage canvas(40, 24, QImage::Format_RGB32);
            canvas.fill(QColor(9, 19, 24));
            QImage const before = canvas;
            auto const [first, end] = decorator.drawnRows(bounds);
            {
                QPainter painter(&canvas);
                decorator.drawDecoratorInBounds(painter, bounds, bounds, 1.0);
            }
            int drawnFirst = canvas.height();
            int drawnEnd = 0;
            for (int y = 0; y < canvas.height(); ++y) {
                if (std::equal(canvas.constScanLine(y), canvas.constScanLine(y) + canvas.bytesPerLine(),
                               before.constScanLine(y)))
                    continue;
                drawnFirst = std::min(drawnFirst, y);
                drawnEnd = y + 1;
            }
            if (firstRow == endRow) {
                EXPECT_GE(first, end);
                EXPECT_EQ(canvas, before);
                continue;
            }
            ASSERT_LT(drawnFirst, drawnEnd) << firstRow;
            EXPECT_LE(first, drawnFirst) << firstRow << " " << bounds.y() << " " << bounds.height();
            EXPECT_GE(end, drawnEnd) << firstRow << " " << bounds.y() << " " << bounds.height();
        }
    }
}

// --- a real sound clip on screen

// A WAV file: a tone of amplitude 0.5 for the first two seconds, silence for the next two.
std::string const& toneThenSilence() {
    static VtMediaLibTest::ScratchFolder const folder;
    static std::string const path = [] {
        std::string const file = folder.file("tone.wav");
        std::string const command =
            "ffmpeg -loglevel error -y -f lavfi -i "
            "\"aevalsrc=0.5*sin(2*PI*440*t)*lt(t\\,2):s=48000:d=4\" -c:a pcm_s16le \"" +
            file + "\"";
        if (std::system(command.c_str()) != 0)
            return std::string();
        return file;
    }();
    return path;
}

class RealWaveformTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        VtEditor::MediaWidget::disableAnimations();
        if (toneThenSilence().empty())
            GTEST_SKIP() << "ffmpeg could not write the tone";
        window = new VtEditorCocoaTest::RecordingWidget(VtEditor::Rect(0, 0, 800, 100), nullptr, Qt::black);
        window->takesPresses = false;
        VtEditorCocoaTest::showAndExpose(*window);
        track = factory.createTrackWidget(VtEditor::Rect(0, 0, 4000, 54), window, nullptr);
        track->setTrack(p.kinds.track(VtTest::TrackFamily::Audio, 0));
        controller.showTrack(track->track(), track);
        dynamic_cast<VtEditor::CocoaWidget*>(track)->view()->show();
    }
    void TearDown() override {
        if (window)
            VtEditor::Widget::deleteWidget(window);
        VtEditorCocoaTest::settle();
    }
    // The whole file (120 ticks at 30 a second) from the tick given, as a sound clip widget.
    VtEditor::CocoaAudioMediaWidget* show(long long at = 0) {
        auto const load = VtMediaLib::LoadSourceCmd::create(toneThenSilence());
        p.zu->execute(load);
        auto const source = load->source();
        EXPECT_NE(source, nullptr);
        auto const clip = std::dynamic_pointer_cast<VtMediaLib::AudioMedia>(
            VtMediaLib::TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0)));
        p.zu->execute(
            VtMediaLib::AddMediaCmd::create(p.kinds.track(VtTest::TrackFamily::Audio, 0), clip, at));
        auto* widget = dynamic_cast<VtEditor::CocoaAudioMediaWidget*>(
            factory.createAudioMediaWidget(VtEditor::Rect(0, 2, 10, 50), track, clip, &controller, true));
        widget->init();
        widget->observerUpdate();
        widget->view()->show();
        QApplication::processEvents();
        return widget;
    }
    // Waits until the bitmap covers the whole clip.
    static bool waitForWaveform(VtEditor::CocoaAudioMediaWidget* widget) {
        return QTest::qWaitFor(
            [widget] {
                VtEditor::WaveformDrawQueue::instance().drain();
                QApplication::processEvents();
                auto* coordinator = widget->waveformCoordinator();
                WaveformDecorator* decorator = coordinator ? coordinator->decorator() : nullptr;
                return decorator && decorator->hasCachedImage() &&
                       decorator->cachedWaveformImageProgress() >= 0.99;
            },
            10000);
    }

    VtEditorTest::InstalledTestFactory services;
    VtEditorTest::EditorProject p;
    VtEditorTest::TestMediaController controller{p, 2.0};
    VtEditor::CocoaWidgetFactory& factory = VtEditor::CocoaWidgetFactory::instance();
    VtEditorCocoaTest::RecordingWidget* window = nullptr;
    VtEditor::TrackWidget* track = nullptr;
};

TEST_F(RealWaveformTest, LinesHangOverTheToneAndNoneOverTheSilence) {
    VtEditor::CocoaAudioMediaWidget* widget = show();
    ASSERT_TRUE(waitForWaveform(widget));
    QApplication::processEvents();
    QImage const image = window->view()->grab().toImage();
    QColor const line(132, 132, 132);
    QRectF const content = widget->mediaView()->contentBounds();
    int const top = static_cast<int>(content.top()) + 2;
    // The tone fills ticks 0 to 60 (x 0 to 120), the silence 60 to 120 (x 120 to 240); lines hang
    // 0.5^0.8 = 57 % of the content's height from its top.
    int const share = static_cast<int>(std::pow(0.5, 0.8) * content.height());
    int toneColumns = 0;
    for (int x = 20; x < 110; ++x) {
        toneColumns += image.pixelColor(x, top + share / 2) == line ? 1 : 0;
        EXPECT_NE(image.pixelColor(x, top + share + 4), line) << x;
    }
    EXPECT_GT(toneColumns, 80);
    for (int x = 130; x < 230; ++x) {
        for (int y = top; y < top + share; ++y)
            ASSERT_NE(image.pixelColor(x, y), line) << x << "," << y;
    }
}

// A clip far outside the window opens no sound file and makes no waveform; scrolled into view it
// draws its lines where its time puts it.
TEST_F(RealWaveformTest, AClipOutOfViewMakesItsWaveformWhenItComesIntoView) {
    VtEditor::CocoaAudioMediaWidget* widget = show(1000);
    VtEditorCocoaTest::settle();
    EXPECT_EQ(widget->geometry().x(), 2000.0);
    EXPECT_EQ(widget->waveformCoordinator(), nullptr);

    track->move(-1900.0, 0.0);
    ASSERT_TRUE(waitForWaveform(widget));
    QApplication::processEvents();
    QImage const image = window->view()->grab().toImage();
    QColor const line(132, 132, 132);
    int const top = static_cast<int>(widget->mediaView()->contentBounds().top()) + 2;
    int toneColumns = 0;
    // The clip starts at window x 100; its tone covers its first 120 px.
    for (int x = 120; x < 210; ++x)
        toneColumns += image.pixelColor(x, top + 4) == line ? 1 : 0;
    EXPECT_GT(toneColumns, 80);
    for (int x = 0; x < 100; ++x)
        EXPECT_NE(image.pixelColor(x, top + 4), line) << x;
}

// The volume dropped to 0 at tick 30: the columns after it are gone, those before it stay.
TEST_F(RealWaveformTest, AVolumeKeyframeToZeroTakesTheLinesAwayAfterIt) {
    VtEditor::CocoaAudioMediaWidget* widget = show();
    ASSERT_TRUE(waitForWaveform(widget));
    WaveformDecorator* decorator = widget->waveformCoordinator()->decorator();
    qint64 const before = decorator->cachedImage().cacheKey();
    auto const clip = std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(widget->media());
    p.zu->execute(
        std::make_shared<VtMediaLib::AddParameterKeyFrameCmd<VtMediaLib::InterpolatingParam<double>>>(
            clip->volume(), RationalTime(30), 0.0, RationalTime(0)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            VtEditor::WaveformDrawQueue::instance().drain();
            QApplication::processEvents();
            return decorator->cachedImage().cacheKey() != before;
        },
        10000));
    QApplication::processEvents();
    QImage const image = window->view()->grab().toImage();
    QColor const line(132, 132, 132);
    int const top = static_cast<int>(widget->mediaView()->contentBounds().top()) + 3;
    int early = 0;
    for (int x = 4; x < 40; ++x)
        early += image.pixelColor(x, top) == line ? 1 : 0;
    EXPECT_GT(early, 18);
    for (int x = 70; x < 116; ++x)
        EXPECT_NE(image.pixelColor(x, top), line) << x;
}

} // namespace
