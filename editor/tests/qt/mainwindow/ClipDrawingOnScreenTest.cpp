// The timeline's clips in the real project window under Xvfb: a movie written by FFmpeg (a white bar
// left of a cyan bar, a tone of amplitude 0.5 for its first ten seconds and silence after) placed as
// one joined clip. Grabbed pixels show the rounded box where its times put it, its gradient, the
// thumbnail rendered by the window's own render queue with the movie's first bar from x 11, the name
// in white right of it, waveform lines over the tone and none over the silence; a move and its undo
// move the pixels. A movie red over blue has a thumbnail red over blue, also once its source comes
// back online. A clip far from the view gets its widget, its thumbnail and its animation arrows as it
// is scrolled into view; a clip asks for its thumbnail once its view has been painted.
#include "MainWindowDisplay.h"
#include "editor/core/commands/MoveParameterKeyFrameCmd.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ActionController.h"
#include "editor/core/timeline/CaptionTimelineEditor.h"
#include "editor/core/timeline/MediaController.h"
#include "editor/core/timeline/MediaUEController.h"
#include "editor/core/timeline/MixerController.h"
#include "editor/core/timeline/PlayheadController.h"
#include "editor/core/timeline/TOCController.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/timeline/TimelineScale.h"
#include "editor/core/timeline/UniversalEffectsController.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/widgets/ActionWidget.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MediaCaptionRangeWidget.h"
#include "editor/core/widgets/PlayheadTrackWidget.h"
#include "editor/core/widgets/TOCMarkerRailWidget.h"
#include "editor/core/widgets/TOCMarkerWidget.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/waveforms/WaveformDrawQueue.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaMediaView.h"
#include "editor/qt/widgets/CocoaMediaWidget.h"
#include "editor/qt/widgets/CocoaMultiCaptionWidget.h"
#include "editor/qt/widgets/CocoaTOCEntryWidget.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "editor/qt/widgets/decorations/WaveformDecorator.h"
#include "engine/playback/Preview.h"
#include "engine/playback/RenderQueue.h"
#include "engine/playback/RenderRequest.h"
#include "engine/playback/SharedPlayheadData.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/AddParameterKeyFrameCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "qt/support/CocoaTestWidgets.h"
#include "qt/support/QtEditorServices.h"
#include "support/CaptionClips.h"
#include "support/EditorProject.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using VtEditor::CocoaMainEditorWindow;
using VtEditor::CocoaMediaView;
using VtEditor::CocoaUnifiedMediaWidget;
using VtEditor::CocoaWidget;
using VtEditor::VeltranoZuMainEditorWindow;

namespace {

constexpr long long kMovieTicks = 600;
constexpr long long kToneTicks = 300;

// The movie: 20 s at 30 frames a second, 160 × 120, white then cyan, the tone then silence.
std::string const& barsMovie() {
    static VtMediaLibTest::ScratchFolder const folder;
    static std::string const path = [] {
        std::string const file = folder.file("bars.mov");
        std::string const command = "ffmpeg -loglevel error -y -f lavfi -i color=white:s=80x120:d=20:r=30 "
                                    "-f lavfi -i color=cyan:s=80x120:d=20:r=30 "
                                    "-f lavfi -i \"aevalsrc=0.5*sin(2*PI*440*t)*lt(t\\,10):s=48000:d=20\" "
                                    "-filter_complex \"[0:v][1:v]hstack=inputs=2[v]\" -map \"[v]\" -map 2:a "
                                    "-c:v libx264 -pix_fmt yuv420p -c:a pcm_s16le \"" +
                                    file + "\"";
        return std::system(command.c_str()) == 0 ? file : std::string();
    }();
    return path;
}

// A second of a 160 × 90 movie, its top half red and its bottom half blue: a picture that is the wrong
// way up shows so.
std::string const& redOverBlueMovie() {
    static VtMediaLibTest::ScratchFolder const folder;
    static std::string const path = [] {
        std::string const file = folder.file("red over blue.mov");
        std::string const command =
            "ffmpeg -loglevel error -y -f lavfi -i color=red:s=160x46:d=1:r=30 "
            "-f lavfi -i color=blue:s=160x44:d=1:r=30 -f lavfi -i anullsrc=r=48000:cl=mono:d=1 "
            "-filter_complex \"[0:v][1:v]vstack=inputs=2[v]\" -map \"[v]\" -map 2:a "
            "-c:v libx264 -pix_fmt yuv420p -c:a pcm_s16le -shortest \"" +
            file + "\"";
        return std::system(command.c_str()) == 0 ? file : std::string();
    }();
    return path;
}

// The same picture as a still.
std::string const& redOverBlueStill() {
    static VtMediaLibTest::ScratchFolder const folder;
    static std::string const path = [] {
        std::string const file = folder.file("red over blue.png");
        std::string const command = "ffmpeg -loglevel error -y -f lavfi -i color=red:s=160x46 "
                                    "-f lavfi -i color=blue:s=160x44 "
                                    "-filter_complex \"[0:v][1:v]vstack=inputs=2[v]\" -map \"[v]\" "
                                    "-frames:v 1 \"" +
                                    file + "\"";
        return std::system(command.c_str()) == 0 ? file : std::string();
    }();
    return path;
}

class ClipDrawingOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_MAIN_WINDOW_DISPLAY();
        if (barsMovie().empty())
            GTEST_SKIP() << "ffmpeg could not write the movie";
        VtEditor::EditorObjectFactory::setInstance(&m_services);
        m_factoryInstalled = true;
        m_project.addUnifiedMixer(2);
        m_clip = placeMovie(0);
    }
    // The window over the project as it stands; with a zoom, at the zoom a saved document's view
    // gives (in slider units), as the document's opening sets it before the window shows.
    void open(std::optional<double> savedZoom = std::nullopt) {
        m_qtWindow = std::make_unique<VeltranoZuMainEditorWindow>();
        m_qtWindow->resize(1280, 800);
        m_window = new CocoaMainEditorWindow(m_qtWindow.get());
        m_window->configure(m_project.zu);
        if (savedZoom) {
            auto view = std::make_shared<VtEditor::EditorViewData>();
            view->setZoomValue(VtEditor::TimelineScale::pixelsPerTickForZoom(*savedZoom));
            m_window->setEditorViewData(view);
        }
        m_qtWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_qtWindow.get()));
        VtEditorCocoaTest::settle();
    }
    void TearDown() override {
        if (m_window)
            VtEditor::Widget::deleteWidget(m_window);
        m_qtWindow.reset();
        VtEditorCocoaTest::settle();
        if (m_factoryInstalled)
            VtEditor::EditorObjectFactory::setInstance(nullptr);
    }

    // The movie's sound and pictures joined, on the first track from the tick.
    std::shared_ptr<VtMediaLib::Media>
    placeMovie(long long start, std::string const& movie = barsMovie(), int track = 0,
               std::shared_ptr<VtMediaLib::Source const>* loaded = nullptr) {
        auto const load = VtMediaLib::LoadSourceCmd::create(movie);
        m_project.zu->execute(load);
        auto const source = load->source();
        if (loaded)
            *loaded = source;
        if (!source)
            throw std::logic_error("the movie did not load");
        auto const pictures = std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(
            VtMediaLib::TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(0)));
        auto const sound = std::dynamic_pointer_cast<VtMediaLib::AudioMedia>(
            VtMediaLib::TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(1)));
        auto const clip = std::make_shared<VtMediaLib::UnifiedMedia>(
            sound, pictures, std::weak_ptr<VtMediaLib::ThreadSafe const>(m_project.zu), true);
        clip->identAttribute()->setValue("sample-bars");
        m_project.zu->execute(VtMediaLib::AddMediaCmd::create(m_project.unifiedTrack(track), clip, start));
        return clip;
    }

    CocoaUnifiedMediaWidget* clipWidget(std::shared_ptr<VtMediaLib::Media> const& clip) const {
        for (QWidget* child : m_qtWindow->findChildren<QWidget*>()) {
            auto* view = dynamic_cast<CocoaMediaView*>(child);
            if (view && view->mediaWidget() && view->mediaWidget()->media() == clip)
                return dynamic_cast<CocoaUnifiedMediaWidget*>(view->mediaWidget());
        }
        return nullptr;
    }
    // The clip's view, of any clip kind; null while the clip has none.
    CocoaMediaView* mediaView(std::shared_ptr<VtMediaLib::Media> const& clip) const {
        for (QWidget* child : m_qtWindow->findChildren<QWidget*>()) {
            auto* view = dynamic_cast<CocoaMediaView*>(child);
            if (view && view->mediaWidget() && view->mediaWidget()->media() == clip)
                return view;
        }
        return nullptr;
    }
    // The lane of a track of the first mixer, and the clip of its box on top at a column of it; null:
    // none.
    VtEditor::TrackWidget* lane(int track) const {
        return m_window->timelineController()->mixerController()->trackWidget(m_project.unifiedTrack(track));
    }
    std::shared_ptr<VtMediaLib::Media const> laneBoxOnTopAt(int track, long column) const {
        std::shared_ptr<VtMediaLib::Media const> onTop;
        auto const at = static_cast<double>(column);
        lane(track)->forEachLaneBox(at, at, [&](VtEditor::TrackWidget::LaneBox const& box) {
            if (box.left <= column && column < box.right)
                onTop = box.clip;
        });
        return onTop;
    }
    // Whether the lane draws the clip's box at its left column.
    bool laneDraws(int track, std::shared_ptr<VtMediaLib::Media> const& clip) const {
        double const left = m_window->timelineController()->lengthForDuration(clip->trackRange().start(), 0);
        bool drawn = false;
        auto const column = static_cast<double>(std::lround(left));
        lane(track)->forEachLaneBox(column, column, [&](VtEditor::TrackWidget::LaneBox const& box) {
            drawn = drawn || box.clip == clip;
        });
        return drawn;
    }
    QImage grab() const { return m_qtWindow->grab().toImage(); }
    // The clip view's place in the window.
    QRect viewRect(CocoaUnifiedMediaWidget* widget) const {
        QWidget* view = widget->view();
        return QRect(view->mapTo(m_qtWindow.get(), QPoint(0, 0)), view->size());
    }
    // Where a time of the timeline stands in the window.
    int xOfTime(long long ticks) const {
        double const global = m_window->timelineController()->globalPositionForTime(ticks);
        return static_cast<int>(std::lround(global)) - m_qtWindow->mapToGlobal(QPoint(0, 0)).x();
    }

    // A caption clip over ticks 0-300 of track 1 with "One" at 0, "Two" at 90 and "Three" at 149,
    // non-compliant captions shown (the caption strip's menu item sets this), the window open at
    // the movie's zoom with its caption strip slid open; null (and a failure) if the strip did not open.
    VtEditor::CaptionTimelineEditor* openStripOverThreeCaptions(std::shared_ptr<VtMediaLib::Media>& caption) {
        caption = m_project.placeOnUnified(VtTest::ClipKind::Caption, 1, 0, 300);
        VtEditorTest::setCaptions(m_project, caption, {{0, "One"}, {90, "Two"}, {149, "Three"}});
        m_project.zu->timeline()->addMetaData("ShowsCompliance", "YES");
        open();
        m_window->timelineController()->zoomToFit(kMovieTicks);
        m_window->toggleCaptionEditor();
        VtEditor::CaptionTimelineEditor* captions = m_window->timelineController()->captionEditor();
        if (!captions ||
            !QTest::qWaitFor([&] { return captions->editorWidget()->geometry().y() == 0; }, 5000)) {
            ADD_FAILURE() << "the caption strip did not open";
            return nullptr;
        }
        VtEditorCocoaTest::settle();
        return captions;
    }

    // Slides the marker rail open and waits until it stands open; null (and a failure) if it did not.
    VtEditor::TOCController* openMarkerRail() {
        m_window->toggleTOC();
        VtEditor::TOCController* toc = m_window->timelineController()->tocController();
        if (!toc || !QTest::qWaitFor([&] { return toc->tocWidget()->geometry().y() == 0; }, 5000)) {
            ADD_FAILURE() << "the rail did not open";
            return nullptr;
        }
        return toc;
    }
    // Waits until a marker's line has faded in whole.
    static bool lineFadedIn(VtEditor::Widget* line) {
        auto* view = dynamic_cast<CocoaWidget*>(line);
        return view && QTest::qWaitFor([&] { return view->opacity() > 0.999; }, 5000);
    }

    VtEditorCocoaTest::QtEditorServices m_services;
    bool m_factoryInstalled = false;
    VtEditorTest::EditorProject m_project;
    std::shared_ptr<VtMediaLib::Media> m_clip;
    std::unique_ptr<VeltranoZuMainEditorWindow> m_qtWindow;
    CocoaMainEditorWindow* m_window = nullptr;
};

// The slider's unit a new project's timeline starts at.
constexpr double kDefaultZoom = 25.0;

bool isWhite(QColor const& c) {
    return c.red() > 220 && c.green() > 220 && c.blue() > 220;
}
bool isCyan(QColor const& c) {
    return c.red() < 90 && c.green() > 200 && c.blue() > 200;
}

TEST_F(ClipDrawingOnScreenTest, TheClipShowsItsBoxThumbnailNameAndWaveformAndFollowsAMove) {
    open();
    m_window->timelineController()->zoomToFit(kMovieTicks);
    VtEditorCocoaTest::settle();
    CocoaUnifiedMediaWidget* widget = clipWidget(m_clip);
    ASSERT_NE(widget, nullptr);
    CocoaMediaView* view = widget->mediaView();

    // The thumbnail comes from the window's render queue; the waveform from the drawing thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->thumbnail().isNull(); }, 20000)) << "no thumbnail";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            VtEditor::WaveformDrawQueue::instance().drain();
            QApplication::processEvents();
            auto* coordinator = widget->waveformCoordinator();
            auto* decorator = coordinator ? coordinator->decorator() : nullptr;
            return decorator && decorator->cachedWaveformImageProgress() >= 0.99;
        },
        20000))
        << "no waveform";
    VtEditorCocoaTest::settle();
    QImage const shot = grab();
    if (char const* keep = std::getenv("VT_CLIP_SHOT"))
        shot.save(keep);

    // The box: its border on the columns of its start and end times.
    QRect const place = viewRect(widget);
    int const left = xOfTime(0);
    int const right = xOfTime(kMovieTicks);
    EXPECT_NEAR(place.left(), left, 1);
    EXPECT_NEAR(place.right() + 1, right, 1);
    int const middle = place.top() + place.height() / 2;
    EXPECT_EQ(shot.pixelColor(place.left(), middle), QColor(128, 128, 128));
    EXPECT_EQ(shot.pixelColor(place.right(), middle), QColor(128, 128, 128));

    // The gradient: (60, 60, 60) at the content's top, (0, 9, 17) near its bottom, where neither
    // the waveform (it ends at 57 % of the height) nor the thumbnail reaches.
    QRectF const content = view->contentBounds();
    int const contentTop = place.top() + static_cast<int>(content.top());
    int const contentBottom = place.top() + static_cast<int>(content.bottom()) - 3;
    int const quiet = xOfTime(kToneTicks + 150);
    EXPECT_EQ(shot.pixelColor(quiet, contentTop), QColor(128, 128, 128));
    EXPECT_NEAR(shot.pixelColor(quiet, contentTop + 1).red(), 60, 4);
    EXPECT_EQ(shot.pixelColor(quiet, contentBottom), QColor(0, 9, 17));

    // The thumbnail: the movie's white bar from x 11, the cyan bar right of it.
    QRectF const thumbnail = view->thumbnailRect();
    ASSERT_GT(thumbnail.width(), 10);
    int const thumbY = place.top() + static_cast<int>(thumbnail.center().y());
    EXPECT_FALSE(isWhite(shot.pixelColor(place.left() + 9, thumbY)));
    EXPECT_TRUE(isWhite(shot.pixelColor(place.left() + 12, thumbY)))
        << shot.pixelColor(place.left() + 12, thumbY).name().toStdString();
    int const cyanX = place.left() + static_cast<int>(thumbnail.x() + thumbnail.width() * 0.75);
    EXPECT_TRUE(isCyan(shot.pixelColor(cyanX, thumbY)))
        << shot.pixelColor(cyanX, thumbY).name().toStdString();

    // The name, white, 20 points right of the thumbnail.
    int const nameX = place.left() + static_cast<int>(view->thumbnailSize().width()) + 19;
    int white = 0;
    for (int x = nameX; x < nameX + 30; ++x) {
        for (int y = place.top(); y <= place.bottom(); ++y)
            white += shot.pixelColor(x, y) == QColor(255, 255, 255) ? 1 : 0;
    }
    EXPECT_GT(white, 5);
    for (int y = place.top(); y <= place.bottom(); ++y)
        EXPECT_NE(shot.pixelColor(nameX - 2, y), QColor(255, 255, 255)) << y;

    // Waveform lines over the tone, past the name, hanging from the content's top; none over the
    // silence.
    QColor const line(132, 132, 132);
    int lines = 0;
    int const toneFrom = xOfTime(150);
    int const toneTo = xOfTime(kToneTicks) - 3;
    for (int x = toneFrom; x < toneTo; ++x)
        lines += shot.pixelColor(x, contentTop + 3) == line ? 1 : 0;
    EXPECT_GT(lines, (toneTo - toneFrom) * 9 / 10);
    for (int x = xOfTime(kToneTicks) + 3; x < right - 3; ++x) {
        for (int y = contentTop; y < contentTop + 20; ++y)
            ASSERT_NE(shot.pixelColor(x, y), line) << x << "," << y;
    }

    // A move by 60 ticks moves the box; its undo brings it back.
    m_project.zu->execute(VtMediaLib::MoveCmd::create(m_clip->parentTrack().lock(), m_clip, 60));
    auto const placedAt = [&](int x) {
        return QTest::qWaitFor(
            [&] {
                QApplication::processEvents();
                QImage const now = grab();
                return now.pixelColor(x, middle) == QColor(128, 128, 128) &&
                       now.pixelColor(x - 1, middle) != QColor(128, 128, 128);
            },
            5000);
    };
    EXPECT_TRUE(placedAt(xOfTime(60)));
    m_project.zu->undo();
    EXPECT_TRUE(placedAt(xOfTime(0)));
}

// The thumbnail stands the way up the picture does, a movie's or a still's: red at its top, blue at
// its foot.
TEST_F(ClipDrawingOnScreenTest, TheThumbnailStandsTheWayUpThePictureDoes) {
    ASSERT_FALSE(redOverBlueMovie().empty());
    ASSERT_FALSE(redOverBlueStill().empty());
    auto const movie = placeMovie(0, redOverBlueMovie(), 1);
    auto const loadStill = VtMediaLib::LoadSourceCmd::create(redOverBlueStill());
    m_project.zu->execute(loadStill);
    ASSERT_NE(loadStill->source(), nullptr);
    auto const still = VtMediaLib::TrackMediaOps::sharedCopy(*loadStill->source()->mediaForTrackNumber(0));
    // A still comes one tick long; a user drags its end out.
    VtMediaLib::ParentlessMedia(still).trimEnd(still->trackRange().duration() - 150);
    m_project.zu->execute(VtMediaLib::AddMediaCmd::create(m_project.unifiedTrack(1), still, 300));
    open();
    m_window->timelineController()->zoomToFit(kMovieTicks);
    VtEditorCocoaTest::settle();
    for (auto const& [what, clip] :
         {std::pair<char const*, std::shared_ptr<VtMediaLib::Media>>{"movie", movie},
          std::pair<char const*, std::shared_ptr<VtMediaLib::Media>>{"still", still}}) {
        SCOPED_TRACE(what);
        CocoaMediaView* view = mediaView(clip);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->thumbnail().isNull(); }, 20000)) << "no thumbnail";
        VtEditorCocoaTest::settle();
        QImage const shot = grab();
        QRect const place(view->mapTo(m_qtWindow.get(), QPoint(0, 0)), view->size());
        QRectF const thumbnail = view->thumbnailRect();
        int const x = place.left() + static_cast<int>(thumbnail.center().x());
        auto const isRed = [](QColor const& c) { return c.red() > 190 && c.green() < 60 && c.blue() < 60; };
        auto const isBlue = [](QColor const& c) { return c.red() < 60 && c.green() < 60 && c.blue() > 190; };
        QColor const top =
            shot.pixelColor(x, place.top() + static_cast<int>(thumbnail.top() + thumbnail.height() / 4));
        QColor const foot =
            shot.pixelColor(x, place.top() + static_cast<int>(thumbnail.top() + thumbnail.height() * 3 / 4));
        EXPECT_TRUE(isRed(top)) << "the thumbnail's top is " << top.name().toStdString();
        EXPECT_TRUE(isBlue(foot)) << "the thumbnail's foot is " << foot.name().toStdString();
    }
}

// A clip whose source is offline as the window opens has no thumbnail; brought online (as Bring Media
// Online does once the user has found its file), the same clip shows its thumbnail. It lies away from
// the playhead, where the canvas never draws it.
TEST_F(ClipDrawingOnScreenTest, AClipShowsItsThumbnailOnceItsSourceComesBackOnline) {
    ASSERT_FALSE(redOverBlueMovie().empty());
    std::shared_ptr<VtMediaLib::Source const> source;
    auto const clip = placeMovie(300, redOverBlueMovie(), 1, &source);
    ASSERT_NE(source, nullptr);
    m_project.zu->dropSourceOffline(source);
    open();
    m_window->timelineController()->zoomToFit(kMovieTicks);
    VtEditorCocoaTest::settle();
    CocoaMediaView* view = mediaView(clip);
    ASSERT_NE(view, nullptr);
    // The bars' clip asked at the same time, and its thumbnail came: the offline clip's answer came too.
    CocoaMediaView* bars = mediaView(m_clip);
    ASSERT_NE(bars, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bars->thumbnail().isNull(); }, 20000));
    VtEditorCocoaTest::settle();
    EXPECT_TRUE(view->thumbnail().isNull()) << "an offline clip shows a thumbnail";

    m_project.zu->bringSourceOnline(source);
    EXPECT_EQ(mediaView(clip), view) << "the clip's view was made again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->thumbnail().isNull(); }, 20000))
        << "no thumbnail once the source is online";
    VtEditorCocoaTest::settle();
    QImage const shot = grab();
    QRect const place(view->mapTo(m_qtWindow.get(), QPoint(0, 0)), view->size());
    QRectF const thumbnail = view->thumbnailRect();
    QColor const top =
        shot.pixelColor(place.left() + static_cast<int>(thumbnail.center().x()),
                        place.top() + static_cast<int>(thumbnail.top() + thumbnail.height() / 4));
    EXPECT_TRUE(top.red() > 190 && top.green() < 60 && top.blue() < 60)
        << "the thumbnail's top is " << top.name().toStdString();
}

// A clip in view asks for its thumbnail once its view has drawn its first picture, not while the
// window is made, laid out and shown: the render thread holds the canvas's context while it renders,
// which the canvas takes at each resize of the window's first show. The thumbnail then comes.
TEST_F(ClipDrawingOnScreenTest, AClipAsksForItsThumbnailOnceItsViewHasBeenPainted) {
    m_qtWindow = std::make_unique<VeltranoZuMainEditorWindow>();
    m_qtWindow->resize(1280, 800);
    m_window = new CocoaMainEditorWindow(m_qtWindow.get());
    m_window->configure(m_project.zu);
    m_qtWindow->show();
    CocoaUnifiedMediaWidget* widget = clipWidget(m_clip);
    ASSERT_NE(widget, nullptr);
    CocoaMediaView* const view = widget->mediaView();
    std::shared_ptr<VtRenderLib::RenderQueue> const queue = m_window->preview()->renderQueue();
    ASSERT_TRUE(view->isVisible());
    EXPECT_FALSE(view->hasBeenPainted());
    EXPECT_TRUE(widget->thumbnailer().isWaitingForView()) << "a clip shown but not yet painted asked";
    EXPECT_EQ(queue->getRequestCount(), 0u);

    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_qtWindow.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->thumbnail().isNull(); }, 20000)) << "no thumbnail";
    EXPECT_TRUE(view->hasBeenPainted());
    EXPECT_FALSE(widget->thumbnailer().isWaitingForView());
}

// Opening a project makes widgets, and asks thumbnails, only for clips in or near the view; a clip
// scrolled into view gets its widget then, which asks.
TEST_F(ClipDrawingOnScreenTest, AClipFarOutOfViewAsksForItsThumbnailWhenItComesIntoView) {
    constexpr long long farTicks = 40000;
    auto const farClip = placeMovie(farTicks);
    // Saved zoomed in: a project opened whole has every clip in view.
    open(kDefaultZoom);
    CocoaUnifiedMediaWidget* nearWidget = clipWidget(m_clip);
    ASSERT_NE(nearWidget, nullptr);
    EXPECT_EQ(clipWidget(farClip), nullptr) << "a clip far from the view has a widget";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nearWidget->mediaView()->thumbnail().isNull(); }, 20000));

    m_window->timelineController()->scrollToTime(farTicks);
    VtEditorCocoaTest::settle();
    CocoaUnifiedMediaWidget* farWidget = clipWidget(farClip);
    ASSERT_NE(farWidget, nullptr);
    EXPECT_FALSE(farWidget->thumbnailer().isWaitingForView());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !farWidget->mediaView()->thumbnail().isNull(); }, 20000));
}

// A clip's effect drawer and animation arrows come with its widget: a clip far from the view has
// neither. Scrolled into view, an animated one draws its arrow over its box where the animation's
// time puts it, and a click on the arrow selects the animation.
TEST_F(ClipDrawingOnScreenTest, AnAnimatedClipScrolledIntoViewDrawsItsArrowWhichAClickSelects) {
    constexpr long long farTicks = 40000;
    auto const farClip = placeMovie(farTicks);
    auto const animation = m_project.addAction(farClip, 100, 300);
    open(kDefaultZoom);
    VtEditor::UniversalEffectsController* const effects =
        m_window->timelineController()->mediaController()->universalEffectsController();
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(clipWidget(farClip), nullptr);
    EXPECT_EQ(effects->controllerForMedia(farClip), nullptr) << "a clip far from the view has its arrows";

    m_window->timelineController()->scrollToTime(farTicks);
    VtEditorCocoaTest::settle();
    CocoaUnifiedMediaWidget* const farWidget = clipWidget(farClip);
    ASSERT_NE(farWidget, nullptr);
    VtEditor::MediaUEController* const controller = effects->controllerForMedia(farClip);
    ASSERT_NE(controller, nullptr) << "the clip scrolled into view has no arrows";
    auto const& arrows = controller->actionController().actionWidgets();
    ASSERT_EQ(arrows.size(), 1u);
    VtEditor::ActionWidget* const arrow = arrows.begin()->second.get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->action(), animation);
    // The arrow is drawn by its clip's view, in the view's coordinates.
    QWidget* const clipView = farWidget->view();
    VtEditor::Rect const place = arrow->geometry();
    auto const inClipView = [&](double dx, double dy) {
        return QPoint(static_cast<int>(std::floor(place.x() + dx)),
                      static_cast<int>(std::floor(place.y() + dy)));
    };
    // It runs from the animation's start to its end.
    int const left = xOfTime(farTicks + 100);
    EXPECT_NEAR(clipView->mapTo(m_qtWindow.get(), inClipView(0, 0)).x(), left, 1);
    EXPECT_NEAR(place.width(), xOfTime(farTicks + 400) - left, 2);
    QPoint const onTail = inClipView(place.width() * 2 / 5, place.height() / 2);
    QPoint const pastHead = inClipView(place.width() + 12, place.height() / 2);
    QImage const shot = grab();
    QColor const drawn = shot.pixelColor(clipView->mapTo(m_qtWindow.get(), onTail));
    QColor const box = shot.pixelColor(clipView->mapTo(m_qtWindow.get(), pastHead));
    EXPECT_TRUE(drawn.blue() > drawn.red() + 60 && drawn.blue() > drawn.green() + 30)
        << "the arrow's tail is " << drawn.name().toStdString() << " over a box of "
        << box.name().toStdString();
    EXPECT_FALSE(box.blue() > box.red() + 60 && box.blue() > box.green() + 30)
        << "past the arrow's head the box is " << box.name().toStdString();

    VtEditorCocoaTest::press(clipView, onTail);
    VtEditorCocoaTest::release(clipView, onTail);
    VtEditorCocoaTest::settle();
    EXPECT_TRUE(m_window->timelineController()->selectedObjects()->isObjectSelected(
        VtEditor::SelectedObject(animation)));
}

// Holds the window's render thread in a request of its own until let go (at the latest when it is
// destroyed), as earlier work would: what the main thread does meanwhile meets the requests queued
// behind it still waiting.
class HeldRenderThread {
public:
    explicit HeldRenderThread(std::shared_ptr<VtRenderLib::RenderQueue> queue) {
        auto request = std::make_shared<Hold>();
        request->released = m_release.get_future().share();
        m_entered = request->entered.get_future();
        queue->addRequest(std::move(request));
    }
    ~HeldRenderThread() { letGo(); }
    HeldRenderThread(HeldRenderThread const&) = delete;
    HeldRenderThread& operator=(HeldRenderThread const&) = delete;

    bool waitUntilHeld() { return m_entered.wait_for(std::chrono::seconds(20)) == std::future_status::ready; }
    void letGo() {
        if (!m_letGo)
            m_release.set_value();
        m_letGo = true;
    }

private:
    struct Hold : VtRenderLib::RenderRequest {
        void performRequest(std::shared_ptr<VtMediaLib::Project>, VtRenderLib::Preview&) const override {
            entered.set_value();
            released.wait();
        }
        // One a refresh, like a model edit, never compared with the others.
        RequestType requestType() const override { return kRenderMediaLibCmd; }
        mutable std::promise<void> entered;
        std::shared_future<void> released;
    };
    std::promise<void> m_release;
    std::future<void> m_entered;
    bool m_letGo = false;
};

// A clip scrolled into view while the render thread is busy asks for its thumbnail; scrolled out
// again before the render thread came to it, its request is no longer wanted and is dropped
// unrendered. Back in view the clip asks again and shows its own thumbnail.
TEST_F(ClipDrawingOnScreenTest, AThumbnailNotYetRenderedWhenItsClipLeavesTheViewIsDropped) {
    constexpr long long farTicks = 40000;
    auto const farClip = placeMovie(farTicks);
    open(kDefaultZoom);
    CocoaUnifiedMediaWidget* nearWidget = clipWidget(m_clip);
    ASSERT_NE(nearWidget, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nearWidget->mediaView()->thumbnail().isNull(); }, 20000));
    std::shared_ptr<VtRenderLib::RenderQueue> const queue = m_window->preview()->renderQueue();
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue->getRequestCount() == 0; }, 20000));

    auto held = std::make_unique<HeldRenderThread>(queue);
    ASSERT_TRUE(held->waitUntilHeld());
    m_window->timelineController()->scrollToTime(farTicks);
    VtEditorCocoaTest::settle();
    CocoaUnifiedMediaWidget* farWidget = clipWidget(farClip);
    ASSERT_NE(farWidget, nullptr);
    QPointer<CocoaMediaView> const farView = farWidget->mediaView();
    EXPECT_FALSE(farWidget->thumbnailer().isWaitingForView());
    ASSERT_EQ(queue->getRequestCount(), 1u);
    std::shared_ptr<VtRenderLib::RenderRequest const> const asked = queue->peekNextRequest();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->requestType(), VtRenderLib::RenderRequest::kRenderMedia);
    EXPECT_TRUE(asked->isWanted());

    m_window->timelineController()->scrollToTime(0);
    VtEditorCocoaTest::settle();
    EXPECT_FALSE(asked->isWanted()) << "the thumbnail of a clip out of view is still wanted";
    held->letGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue->getRequestCount() == 0; }, 20000));
    VtEditorCocoaTest::settle();
    if (farView)
        EXPECT_TRUE(farView->thumbnail().isNull()) << "the dropped thumbnail was rendered";

    m_window->timelineController()->scrollToTime(farTicks);
    VtEditorCocoaTest::settle();
    farWidget = clipWidget(farClip);
    ASSERT_NE(farWidget, nullptr);
    CocoaMediaView* const backView = farWidget->mediaView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !backView->thumbnail().isNull(); }, 20000)) << "no thumbnail";
    VtEditorCocoaTest::settle();
    QImage const shot = grab();
    QRect const place = viewRect(farWidget);
    EXPECT_NEAR(place.left(), xOfTime(farTicks), 1);
    ASSERT_GE(place.left(), 0);
    int const thumbY = place.top() + static_cast<int>(backView->thumbnailRect().center().y());
    EXPECT_TRUE(isWhite(shot.pixelColor(place.left() + 12, thumbY)))
        << shot.pixelColor(place.left() + 12, thumbY).name().toStdString();
}

// A long timeline of movies end to end, opened at a saved zoom: only the clips in the window or
// within the margin past its right edge ask for their thumbnails; scrolled to a far clip, that clip
// asks then and shows the movie's white bar where its time puts it, while the clips past it still
// wait.
TEST_F(ClipDrawingOnScreenTest, ManyClipsAskForThumbnailsOnlyInViewAndAScrolledClipShowsItsOwn) {
    constexpr int clips = 40;
    std::vector<std::shared_ptr<VtMediaLib::Media>> placed{m_clip};
    for (int clip = 1; clip < clips; ++clip)
        placed.push_back(placeMovie(clip * kMovieTicks));
    open(kDefaultZoom);
    CocoaUnifiedMediaWidget* const first = clipWidget(m_clip);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->mediaView()->thumbnail().isNull(); }, 20000));
    VtEditorCocoaTest::settle();

    int const windowWidth = m_qtWindow->width();
    int const margin = static_cast<int>(VtEditor::MediaWidgetThumbnailer::nearViewMargin);
    int asked = 0;
    for (int clip = 0; clip < clips; ++clip) {
        SCOPED_TRACE(clip);
        CocoaUnifiedMediaWidget* const widget = clipWidget(placed[clip]);
        if (!widget) {
            // A clip far from the view has no widget yet, and asks for nothing.
            EXPECT_GT(xOfTime(clip * kMovieTicks), windowWidth);
            continue;
        }
        QRect const place = viewRect(widget);
        bool const waiting = widget->thumbnailer().isWaitingForView();
        asked += waiting ? 0 : 1;
        if (place.right() < windowWidth)
            EXPECT_FALSE(waiting);
        if (place.left() > windowWidth + margin + 1) {
            EXPECT_TRUE(waiting);
            EXPECT_TRUE(widget->mediaView()->thumbnail().isNull());
        }
    }
    EXPECT_LT(asked, clips / 4);

    constexpr int far = 30;
    long long const farStart = far * kMovieTicks;
    m_window->timelineController()->scrollToTime(farStart);
    VtEditorCocoaTest::settle();
    CocoaUnifiedMediaWidget* const farWidget = clipWidget(placed[far]);
    ASSERT_NE(farWidget, nullptr);
    CocoaMediaView* farView = farWidget->mediaView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !farView->thumbnail().isNull(); }, 20000)) << "no thumbnail";
    CocoaUnifiedMediaWidget* const last = clipWidget(placed[clips - 1]);
    EXPECT_TRUE(!last || last->thumbnailer().isWaitingForView());
    VtEditorCocoaTest::settle();
    QImage const shot = grab();
    QRect const place = viewRect(farWidget);
    EXPECT_NEAR(place.left(), xOfTime(farStart), 1);
    ASSERT_GE(place.left(), 0);
    ASSERT_LT(place.left() + 12, windowWidth);
    int const thumbY = place.top() + static_cast<int>(farView->thumbnailRect().center().y());
    EXPECT_TRUE(isWhite(shot.pixelColor(place.left() + 12, thumbY)))
        << shot.pixelColor(place.left() + 12, thumbY).name().toStdString();
    EXPECT_FALSE(isWhite(shot.pixelColor(place.left() + 9, thumbY)));
}

// Seen whole, a long timeline's clips stand at their least width, each under the next but for a few
// columns: the lane draws their boxes, and the last one's widget has no room for a thumbnail past the
// inset it starts at: none asks. Zoomed in, the clips that now have room and stand in view get
// widgets and ask, those past the view do not, and the first shows the movie's white bar.
TEST_F(ClipDrawingOnScreenTest, ClipsTooNarrowForAThumbnailAskOnceAZoomWidensThem) {
    constexpr int clips = 20;
    std::vector<std::shared_ptr<VtMediaLib::Media>> placed{m_clip};
    for (int clip = 1; clip < clips; ++clip)
        placed.push_back(placeMovie(clip * kMovieTicks));
    open(0.0);
    for (int clip = 0; clip < clips; ++clip) {
        SCOPED_TRACE(clip);
        CocoaUnifiedMediaWidget* const widget = clipWidget(placed[clip]);
        if (clip + 1 < clips) {
            EXPECT_TRUE(!widget || widget->isDrawnByLane());
            EXPECT_TRUE(laneDraws(0, placed[clip]));
            continue;
        }
        ASSERT_NE(widget, nullptr);
        ASSERT_LE(CocoaMediaView::thumbnailRoomFor(viewRect(widget).width()), 0.0);
        EXPECT_TRUE(widget->thumbnailer().isWaitingForView());
    }

    m_window->timelineController()->zoom(kDefaultZoom);
    VtEditorCocoaTest::settle();
    std::vector<CocoaUnifiedMediaWidget*> widgets;
    for (auto const& clip : placed)
        widgets.push_back(clipWidget(clip));
    ASSERT_NE(widgets[0], nullptr);
    ASSERT_NE(widgets[clips - 1], nullptr);
    EXPECT_FALSE(laneDraws(0, placed[0]));
    CocoaMediaView* first = widgets[0]->mediaView();
    EXPECT_FALSE(widgets[0]->thumbnailer().isWaitingForView());
    EXPECT_TRUE(widgets[clips - 1]->thumbnailer().isWaitingForView());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->thumbnail().isNull(); }, 20000)) << "no thumbnail";
    VtEditorCocoaTest::settle();
    QImage const shot = grab();
    QRect const place = viewRect(widgets[0]);
    EXPECT_NEAR(place.left(), xOfTime(0), 1);
    int const thumbY = place.top() + static_cast<int>(first->thumbnailRect().center().y());
    EXPECT_TRUE(isWhite(shot.pixelColor(place.left() + 12, thumbY)))
        << shot.pixelColor(place.left() + 12, thumbY).name().toStdString();
}

// One-tick clips seen whole stand many to a column at their least width, each under the next but
// for a few columns. Only the last clip has a view; the lane draws the others' boxes, and looks as if
// each had one: at every column over the clips the clip on top, through the view Qt finds there or
// else the lane's box, is the last clip's whose box holds that column, and a box's line shows
// exactly in the first and last columns of the box on top. Zoomed in step by step until a tick is a
// widget's least width, the clips a step uncovers get views under the later clips' views made
// before them, and the same holds at every step.
TEST_F(ClipDrawingOnScreenTest, ShortClipsManyToAColumnShowTheLastOnTopSeenWholeAndAsZoomsUncoverThem) {
    constexpr int clips = 40;
    constexpr long long first = 30000;
    std::vector<std::shared_ptr<VtMediaLib::Media>> placed;
    for (int clip = 0; clip < clips; ++clip)
        placed.push_back(m_project.placeOnUnified(VtTest::ClipKind::Video, 1, first + clip, 1));
    open();
    VtEditor::TimelineController& timeline = *m_window->timelineController();
    auto const withViews = [&] {
        int made = 0;
        for (auto const& clip : placed)
            made += mediaView(clip) ? 1 : 0;
        return made;
    };
    int const seenWhole = withViews();
    EXPECT_GT(seenWhole, 0);
    EXPECT_EQ(seenWhole, 1) << "the lane draws all but the last";

    auto const expectLastOnTop = [&](std::string const& step) {
        SCOPED_TRACE(step);
        VtEditorCocoaTest::settle();
        CocoaMediaView* const last = mediaView(placed.back());
        ASSERT_NE(last, nullptr);
        QRect const lastBox(last->mapTo(m_qtWindow.get(), QPoint(0, 0)), last->size());
        // Between the rounded corners, above anything drawn inside the box.
        int const y = lastBox.top() + lastBox.height() / 3;
        // A box's columns in its lane, as its view's frame rounds them, and the lane's place in the
        // window from the last clip's view.
        double const width =
            std::max<double>(VtEditor::MediaWidget::minimumWidth, timeline.lengthForDuration(1, 2));
        std::vector<std::pair<int, int>> boxes;
        for (int clip = 0; clip < clips; ++clip) {
            double const left = timeline.lengthForDuration(first + clip, 0);
            boxes.emplace_back(static_cast<int>(std::lround(left)),
                               static_cast<int>(std::lround(left + width)));
        }
        int const lane = lastBox.left() - boxes.back().first;
        for (auto& [left, right] : boxes) {
            left += lane;
            right += lane;
        }
        EXPECT_NEAR(lastBox.left(), xOfTime(first + clips - 1), 1);
        EXPECT_EQ(lastBox.right() + 1, boxes.back().second);
        QImage const shot = grab();
        QColor const line = shot.pixelColor(lastBox.left(), y);
        ASSERT_NE(line, shot.pixelColor(lastBox.left() + lastBox.width() / 2, y));
        for (int x = boxes.front().first; x < boxes.back().second; ++x) {
            int top = -1;
            for (int clip = 0; clip < clips; ++clip)
                if (boxes[clip].first <= x && x < boxes[clip].second)
                    top = clip;
            ASSERT_GE(top, 0);
            CocoaMediaView* view = nullptr;
            for (QWidget* hit = m_qtWindow->childAt(x, y); hit && !view; hit = hit->parentWidget())
                view = dynamic_cast<CocoaMediaView*>(hit);
            std::shared_ptr<VtMediaLib::Media const> const onTop =
                view ? view->mediaWidget()->media() : laneBoxOnTopAt(1, x - lane);
            ASSERT_NE(onTop, nullptr) << "at x " << x;
            auto const shown = std::find(placed.begin(), placed.end(), onTop);
            EXPECT_EQ(shown - placed.begin(), top) << "at x " << x;
            bool const lineExpected = x == boxes[top].first || x == boxes[top].second - 1;
            EXPECT_EQ(shot.pixelColor(x, y) == line, lineExpected)
                << "at x " << x << ": " << shot.pixelColor(x, y).name().toStdString() << ", the line "
                << line.name().toStdString();
        }
    };
    expectLastOnTop("seen whole");
    int steps = 0;
    int made = seenWhole;
    while (timeline.lengthForDuration(1, 0) < VtEditor::MediaWidget::minimumWidth && steps < 40) {
        ++steps;
        timeline.playheadData()->setPlayheadTime(first - timeline.durationForLength(40));
        timeline.zoomIn();
        timeline.scrollToTime(first - timeline.durationForLength(100));
        expectLastOnTop("zoomed in " + std::to_string(steps));
        EXPECT_GE(withViews(), made);
        made = withViews();
    }
    EXPECT_EQ(made, clips);
}

} // namespace

// A press on a box the lane draws selects that clip, as a press on its view would: the clip's view
// comes out to take it, and the box's line turns the selected colour at once. A select all shows the
// lane's boxes in the selected colours too, and clearing it takes them back.
TEST_F(ClipDrawingOnScreenTest, APressOnABoxTheLaneDrawsSelectsItsClipAndTheLaneShowsSelections) {
    constexpr int clips = 40;
    constexpr long long first = 30000;
    std::vector<std::shared_ptr<VtMediaLib::Media>> placed;
    for (int clip = 0; clip < clips; ++clip)
        placed.push_back(m_project.placeOnUnified(VtTest::ClipKind::Video, 1, first + clip, 1));
    open();
    VtEditor::TimelineController& timeline = *m_window->timelineController();
    VtEditor::MediaController& controller = *timeline.mediaController();
    auto* const laneWidget = dynamic_cast<CocoaWidget*>(lane(1));
    ASSERT_NE(laneWidget, nullptr);
    QWidget* const laneView = laneWidget->view();
    QPoint const origin = laneView->mapTo(m_qtWindow.get(), QPoint(0, 0));
    // Between the rounded corners of the boxes.
    int const y = lane(1)->mediaYPositionInTrack() + lane(1)->mediaHeight() / 3;
    // The first column where the lane's own drawing is on top: a box's left line.
    std::shared_ptr<VtMediaLib::Media const> boxClip;
    QPoint at;
    for (int x = 0; x < laneView->width() && !boxClip; ++x) {
        at = origin + QPoint(x, y);
        if (m_qtWindow->childAt(at) == laneView)
            boxClip = laneBoxOnTopAt(1, x);
    }
    ASSERT_NE(boxClip, nullptr) << "the lane draws no box";
    ASSERT_EQ(mediaView(std::const_pointer_cast<VtMediaLib::Media>(boxClip)), nullptr);
    auto const lineAt = [&] { return grab().pixelColor(at).rgb(); };
    EXPECT_EQ(lineAt(), CocoaMediaView::boxBorderColor().rgb());

    timeline.selectAll();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(lineAt(), CocoaMediaView::boxSelectedBorderColor().rgb()) << "after a select all";
    controller.deselectAll();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(lineAt(), CocoaMediaView::boxBorderColor().rgb()) << "after the selection is cleared";

    QWidget* const pressed = m_qtWindow->childAt(at);
    ASSERT_EQ(pressed, laneView);
    QTest::mouseClick(pressed, Qt::LeftButton, Qt::NoModifier, pressed->mapFrom(m_qtWindow.get(), at));
    VtEditorCocoaTest::settle();
    int selected = 0;
    for (auto const& clip : placed)
        selected += controller.isMediaSelected(clip) ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(controller.isMediaSelected(boxClip));
    EXPECT_NE(mediaView(std::const_pointer_cast<VtMediaLib::Media>(boxClip)), nullptr);
    EXPECT_EQ(lineAt(), CocoaMediaView::boxSelectedBorderColor().rgb()) << "after the press";
}

// A zoom onto a long run of clips that makes each wide enough for a view of its own uncovers more
// than a step makes views for before the window is drawn again: in the first frame every clip in
// view shows its box's left line at its place, those still waiting for their views drawn by the
// lane, and the event loop's next turns give every one its view, each line where it was.
TEST_F(ClipDrawingOnScreenTest, AZoomUncoveringHundredsOfClipsDrawsThemAllAtOnceAndTheirViewsFollow) {
    constexpr int clips = 400;
    constexpr long long ticks = 10;
    std::vector<std::shared_ptr<VtMediaLib::Media>> placed;
    for (int clip = 0; clip < clips; ++clip)
        placed.push_back(m_project.placeOnUnified(VtTest::ClipKind::Video, 1, clip * ticks, ticks));
    open(0.0);
    VtEditor::TimelineController& timeline = *m_window->timelineController();
    VtEditor::MediaController& controller = *timeline.mediaController();
    ASSERT_FALSE(controller.widgetsDue());
    // Zoomed in step by step, the clips stand at their least width, each under the next, until the
    // step that makes them wider: then a hundred or more in view need views at once.
    int steps = 0;
    while (!controller.widgetsDue() && steps < 40) {
        ++steps;
        VtEditorCocoaTest::settle();
        timeline.zoomIn();
        timeline.scrollToTime(0);
    }
    ASSERT_TRUE(controller.widgetsDue());
    EXPECT_GE(timeline.lengthForDuration(ticks, 0), VtEditor::MediaWidget::minimumWidth);

    auto const* const laneWidget = dynamic_cast<CocoaWidget*>(lane(1));
    ASSERT_NE(laneWidget, nullptr);
    QWidget* const laneView = laneWidget->view();
    QPoint const origin = laneView->mapTo(m_qtWindow.get(), QPoint(0, 0));
    // Between the rounded corners of the boxes.
    int const y =
        origin.y() + static_cast<int>(lane(1)->mediaYPositionInTrack() + lane(1)->mediaHeight() / 3);
    // The lane's columns the window shows.
    VtEditor::Rect const shownColumns = lane(1)->visibleRect();
    int const left = origin.x() + static_cast<int>(std::ceil(shownColumns.left()));
    int const right =
        std::min(m_qtWindow->width(), origin.x() + static_cast<int>(std::floor(shownColumns.right())));
    auto const expectEveryLineInPlace = [&](std::string const& when) {
        SCOPED_TRACE(when);
        QImage const shot = grab();
        int shown = 0;
        int withViews = 0;
        for (int clip = 0; clip < clips; ++clip) {
            int const x =
                origin.x() + static_cast<int>(std::lround(timeline.lengthForDuration(clip * ticks, 0)));
            if (x < left || x >= right - 1)
                continue;
            ++shown;
            withViews += mediaView(placed[clip]) ? 1 : 0;
            EXPECT_EQ(shot.pixelColor(x, y).rgb(), CocoaMediaView::boxBorderColor().rgb())
                << "clip " << clip << " at x " << x << ": " << shot.pixelColor(x, y).name().toStdString();
        }
        EXPECT_GE(shown, 100);
        return std::make_pair(shown, withViews);
    };
    auto const [shown, withViews] = expectEveryLineInPlace("in the first frame");
    EXPECT_LT(withViews, shown) << "the lane draws those waiting for their views";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.widgetsDue(); }, 10000));
    VtEditorCocoaTest::settle();
    auto const after = expectEveryLineInPlace("after the event loop's turns");
    EXPECT_EQ(after.second, after.first) << "every clip in view has its view";
}

// --- markers and captions on the timeline

namespace {

// The widget's view's place in the window.
QRect rectInWindow(VtEditor::Widget* widget, QWidget* window) {
    QWidget* view = dynamic_cast<CocoaWidget*>(widget)->view();
    return QRect(view->mapTo(window, QPoint(0, 0)), view->size());
}

// A caption's block in the strip: grey within the compliance limits, red outside them.
bool isCaptionGrey(QColor const& c) {
    return std::abs(c.red() - c.blue()) < 10 && c.red() > 55;
}

bool isComplianceRed(QColor const& c) {
    return c.red() > 90 && c.green() < 30;
}

} // namespace

// The marker rail slides open over the ruler; a timeline marker at tick 90 stands there as a green
// diamond over its tick, its line runs down across the tracks at the same x, and its entry shows the
// frame at its time, rendered by the window's render queue (the movie's white and cyan bars).
TEST_F(ClipDrawingOnScreenTest, AMarkerShowsOnTheOpenRailAsItsDiamondLineAndThumbnail) {
    m_project.addMarker(90, "Intro");
    open();
    m_window->toggleTOC();
    VtEditor::TOCController* toc = m_window->timelineController()->tocController();
    ASSERT_NE(toc, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toc->tocWidget()->geometry().y() == 0; }, 5000))
        << "the rail did not open";
    VtEditorCocoaTest::settle();
    ASSERT_EQ(toc->timelineEntryGroups().size(), 1u);
    auto const& group = *toc->timelineEntryGroups().begin()->second;
    auto* entry = dynamic_cast<VtEditor::CocoaTOCEntryWidget*>(group.entry);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entry->entryView()->thumbnail().isNull(); }, 20000))
        << "no thumbnail";
    // The marker's line fades in with the rail.
    ASSERT_NE(group.line, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return dynamic_cast<CocoaWidget*>(group.line)->opacity() > 0.999; }, 5000))
        << "the marker's line did not fade in";
    VtEditorCocoaTest::settle();
    QImage const shot = grab();
    if (char const* keep = std::getenv("VT_MARKER_SHOT"))
        shot.save(keep);
    int const x = xOfTime(90);

    QRect const marker = rectInWindow(group.marker, m_qtWindow.get());
    EXPECT_NEAR(marker.center().x(), x, 1);
    QColor const diamond = shot.pixelColor(marker.center().x(), marker.center().y());
    EXPECT_TRUE(diamond.green() > 150 && diamond.red() < 100) << diamond.name().toStdString();

    ASSERT_NE(group.line, nullptr);
    QRect const line = rectInWindow(group.line, m_qtWindow.get());
    EXPECT_NEAR(line.x(), x, 1);
    QRect const firstClip = viewRect(clipWidget(m_clip));
    QColor const crossing = shot.pixelColor(line.x(), firstClip.top() - 30);
    EXPECT_GT(crossing.green(), crossing.red() + 30) << crossing.name().toStdString();
    EXPECT_GT(crossing.green(), crossing.blue() + 30) << crossing.name().toStdString();

    // The thumbnail inside the entry's frame, 6 pixels down: white and cyan from the bars.
    QRect const place = rectInWindow(entry, m_qtWindow.get());
    QImage const& thumbnail = entry->entryView()->thumbnail();
    int const left = place.x() + (entry->entryView()->thumbnailRect().width() - thumbnail.width()) / 2;
    int whites = 0;
    int cyans = 0;
    for (int dx = 0; dx < thumbnail.width(); ++dx) {
        QColor const c = shot.pixelColor(left + dx, place.y() + 6 + thumbnail.height() / 2);
        whites += isWhite(c) ? 1 : 0;
        cyans += isCyan(c) ? 1 : 0;
    }
    EXPECT_GT(whites, 3);
    EXPECT_GT(cyans, 3);
}

// Moving a caption's boundary redraws the lane at once, the same lane widget over the same stretch:
// the block between the old and the new place takes the colour of the caption that now covers it,
// and undo brings the old one back.
TEST_F(ClipDrawingOnScreenTest, AMovedCaptionBoundaryShowsInTheStripAtOnce) {
    std::shared_ptr<VtMediaLib::Media> caption;
    VtEditor::CaptionTimelineEditor* captions = openStripOverThreeCaptions(caption);
    ASSERT_NE(captions, nullptr);
    ASSERT_EQ(captions->rangeWidgets().size(), 1u);
    VtEditor::MediaCaptionRangeWidget* const lane = captions->rangeWidgets().begin()->second.front();
    int const y = rectInWindow(lane, m_qtWindow.get()).y() + 17;
    auto const grey = isCaptionGrey;
    auto const red = isComplianceRed;
    int const x = xOfTime(105);
    ASSERT_TRUE(red(grab().pixelColor(x, y))) << grab().pixelColor(x, y).name().toStdString();

    using CaptionParameter = VtMediaLib::LeftParameter<VtMediaLib::CaptionData>;
    auto const captioned = std::dynamic_pointer_cast<VtMediaLib::CaptionableMedia const>(caption);
    ASSERT_NE(captioned, nullptr);
    m_project.zu->execute(VtEditor::MoveParameterKeyFrameCmd<CaptionParameter>::create(
        captioned, captioned->captions(), VtMediaLib::SafeRational(90), VtMediaLib::SafeRational(120)));
    VtEditorCocoaTest::settle();
    ASSERT_EQ(captions->rangeWidgets().begin()->second.size(), 1u);
    EXPECT_EQ(captions->rangeWidgets().begin()->second.front(), lane);
    EXPECT_EQ(lane->mediaCaptionRange().duration(), 300);
    QColor moved = grab().pixelColor(x, y);
    EXPECT_TRUE(grey(moved)) << moved.name().toStdString();

    m_project.zu->undo();
    VtEditorCocoaTest::settle();
    moved = grab().pixelColor(x, y);
    EXPECT_TRUE(red(moved)) << moved.name().toStdString();
}

// Closing the rail takes a marker's diamond down to the top edge of the playhead track, over its
// tick, half of it showing; opening it again brings it back onto the rail at the same x.
TEST_F(ClipDrawingOnScreenTest, AMarkerGoesUnderTheRulerWhenTheRailClosesAndBackWhenItOpens) {
    m_project.addMarker(90, "Intro");
    open();
    VtEditor::TimelineController* timeline = m_window->timelineController();
    auto const isGreen = [](QColor const& c) { return c.green() > 150 && c.red() < 100; };
    auto const railShows = [&](bool open) {
        VtEditor::TOCController* toc = timeline->tocController();
        return toc && toc->tocWidget()->geometry().y() == (open ? 0 : -toc->tocWidget()->height());
    };
    m_window->toggleTOC();
    ASSERT_TRUE(QTest::qWaitFor([&] { return railShows(true); }, 5000)) << "the rail did not open";
    VtEditor::TOCController* toc = timeline->tocController();
    ASSERT_EQ(toc->timelineEntryGroups().size(), 1u);
    auto const& group = *toc->timelineEntryGroups().begin()->second;
    ASSERT_NE(group.marker, nullptr);
    VtEditor::Widget* const playheadTrack = timeline->playheadController()->playheadTrackWidget();
    m_window->toggleTOC();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return railShows(false) && group.marker->parent() == playheadTrack; }, 5000))
        << "the rail did not close";
    VtEditorCocoaTest::settle();
    EXPECT_EQ(dynamic_cast<CocoaWidget*>(group.marker)->view()->parentWidget(),
              dynamic_cast<CocoaWidget*>(playheadTrack)->view());
    int const x = xOfTime(90);
    QRect const closed = rectInWindow(group.marker, m_qtWindow.get());
    EXPECT_NEAR(closed.center().x(), x, 1);
    QRect const track = rectInWindow(playheadTrack, m_qtWindow.get());
    EXPECT_NEAR(closed.center().y(), track.top(), 1);
    QImage shot = grab();
    QColor const lowerHalf = shot.pixelColor(closed.center().x(), track.top() + 3);
    EXPECT_TRUE(isGreen(lowerHalf)) << lowerHalf.name().toStdString();

    m_window->toggleTOC();
    auto* const rail = static_cast<VtEditor::Widget*>(toc->markerRail());
    ASSERT_TRUE(QTest::qWaitFor([&] { return railShows(true) && group.marker->parent() == rail; }, 5000))
        << "the rail did not open again";
    VtEditorCocoaTest::settle();
    QRect const opened = rectInWindow(group.marker, m_qtWindow.get());
    EXPECT_NEAR(opened.center().x(), x, 1);
    shot = grab();
    QColor const diamond = shot.pixelColor(opened.center().x(), opened.center().y());
    EXPECT_TRUE(isGreen(diamond)) << diamond.name().toStdString();
}

// The markers' lines stand in one layer over the tracks that the mouse passes through: a marker added
// while the rail is open gets its line at its time, drawn across the clip, and a press on the line
// reaches the clip beneath it.
TEST_F(ClipDrawingOnScreenTest, AMarkerAddedOnTheOpenRailDrawsItsLineAcrossTheClipAndPressesReachTheClip) {
    open();
    VtEditor::TOCController* toc = openMarkerRail();
    ASSERT_NE(toc, nullptr);
    m_project.addMarker(150, "Later");
    ASSERT_EQ(toc->timelineEntryGroups().size(), 1u);
    auto const& group = *toc->timelineEntryGroups().begin()->second;
    ASSERT_TRUE(lineFadedIn(group.line)) << "the marker's line did not fade in";
    VtEditorCocoaTest::settle();
    QImage const shot = grab();
    QRect const line = rectInWindow(group.line, m_qtWindow.get());
    EXPECT_NEAR(line.x(), xOfTime(150), 1);
    QRect const clip = viewRect(clipWidget(m_clip));
    int const y = clip.center().y();
    ASSERT_TRUE(clip.contains(line.x(), y));
    QColor const crossing = shot.pixelColor(line.x(), y);
    EXPECT_GT(crossing.green(), crossing.red() + 30) << crossing.name().toStdString();
    EXPECT_GT(crossing.green(), crossing.blue() + 30) << crossing.name().toStdString();
    QColor const beside = shot.pixelColor(line.x() + 3, y);
    EXPECT_NE(beside, crossing) << "the line is one pixel wide";

    m_window->selection()->deselectAll();
    ASSERT_FALSE(m_window->selection()->isMediaSelected(m_clip));
    QTest::mouseClick(m_qtWindow->windowHandle(), Qt::LeftButton, {}, QPoint(line.x(), y));
    VtEditorCocoaTest::settle();
    EXPECT_TRUE(m_window->selection()->isMediaSelected(m_clip)) << "the press stopped at the line";
}

// A timeline marker dragged along the open rail with the mouse moves to the time it is let go at, and
// its line goes with it: drawn across the clip at the new time, gone from the old one.
TEST_F(ClipDrawingOnScreenTest, AMarkerDraggedAlongTheOpenRailTakesItsLineAcrossTheClipAlong) {
    m_project.addMarker(90, "Intro");
    open();
    VtEditor::TOCController* toc = openMarkerRail();
    ASSERT_NE(toc, nullptr);
    ASSERT_EQ(toc->timelineEntryGroups().size(), 1u);
    auto const& group = *toc->timelineEntryGroups().begin()->second;
    ASSERT_NE(group.marker, nullptr);
    ASSERT_TRUE(lineFadedIn(group.line)) << "the marker's line did not fade in";
    VtEditorCocoaTest::settle();
    auto const isLine = [](QColor const& c) { return c.green() > c.red() + 30 && c.green() > c.blue() + 30; };
    QRect const clip = viewRect(clipWidget(m_clip));
    int const y = clip.center().y();
    int const from = xOfTime(90);
    int const to = xOfTime(240);
    ASSERT_GT(to, from + 20);
    ASSERT_TRUE(isLine(grab().pixelColor(from, y)));

    QWindow* const window = m_qtWindow->windowHandle();
    QPoint const press = rectInWindow(group.marker, m_qtWindow.get()).center();
    QTest::mousePress(window, Qt::LeftButton, {}, press);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window, QPoint(press.x() + (to - press.x()) * step / 4, press.y()));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(to, press.y()));
    VtEditorCocoaTest::settle();

    std::vector<long long> const ticks = m_project.markerTicks();
    ASSERT_EQ(ticks.size(), 1u);
    // The marker went as far as the pointer did, to the pixel.
    EXPECT_NEAR(xOfTime(ticks.front()), from + (to - press.x()), 1);
    ASSERT_EQ(toc->timelineEntryGroups().size(), 1u);
    auto const& moved = *toc->timelineEntryGroups().begin()->second;
    ASSERT_NE(moved.line, nullptr);
    QRect const line = rectInWindow(moved.line, m_qtWindow.get());
    EXPECT_NEAR(line.x(), xOfTime(ticks.front()), 1);
    QImage const shot = grab();
    EXPECT_TRUE(isLine(shot.pixelColor(line.x(), y))) << shot.pixelColor(line.x(), y).name().toStdString();
    EXPECT_FALSE(isLine(shot.pixelColor(from, y))) << "the line stayed at the old time";
}

// A clip's marker on the open rail stands on its clip's marker rail, inside the tracks' scroll area,
// whose views are under the application's style and no style sheet (a sheet would work out every clip
// view's look again each time it is shown), as a turquoise diamond centred on its time. It asks
// nothing of the style: its view, polished without it, draws the same pixels after the style has
// polished it too.
TEST_F(ClipDrawingOnScreenTest, AClipsMarkerOnTheOpenRailIsATurquoiseDiamondThatTheStyleLeavesAlone) {
    open();
    VtEditor::TOCController* toc = openMarkerRail();
    ASSERT_NE(toc, nullptr);
    auto const parameter = std::as_const(dynamic_cast<VtMediaLib::MediaFaces const&>(*m_clip)).toc();
    ASSERT_TRUE(
        m_project.zu->execute(VtMediaLib::AddParameterKeyFrameCmd<VtMediaLib::Parameter<std::string>>::create(
            m_clip, parameter, VtMediaLib::SafeRational(120), "Clip", 0)));
    ASSERT_EQ(toc->allEntryGroups().size(), 1u);
    auto const& group = *toc->allEntryGroups().begin()->second;
    ASSERT_NE(group.marker, nullptr);
    ASSERT_TRUE(group.marker->isMediaTOCMarker());
    ASSERT_EQ(group.marker->parent(), clipWidget(m_clip)->tocMarkerRailWidget());
    VtEditorCocoaTest::settle();
    QWidget* const view = dynamic_cast<CocoaWidget*>(group.marker)->view();
    ASSERT_TRUE(view->isVisible());
    EXPECT_STRNE(view->style()->metaObject()->className(), "QStyleSheetStyle") << "under a style sheet";
    EXPECT_TRUE(view->testAttribute(Qt::WA_WState_Polished));

    QRect const marker = rectInWindow(group.marker, m_qtWindow.get());
    EXPECT_NEAR(marker.center().x(), xOfTime(120), 1);
    QImage const shot = grab();
    QColor const diamond = shot.pixelColor(marker.center());
    EXPECT_TRUE(diamond.green() > 150 && diamond.blue() > 150 && diamond.red() < 100)
        << diamond.name().toStdString();

    view->style()->polish(view);
    view->update();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(grab().copy(marker), shot.copy(marker));
}

// The caption strip slides open over the ruler: a caption clip's lane stands where the clip's time
// puts it, its 59-tick caption in the compliance red between two grey ones; the clip's own box on its
// track is titled "Captions".
TEST_F(ClipDrawingOnScreenTest, ACaptionClipsCaptionsShowInTheCaptionStripInTheirColours) {
    std::shared_ptr<VtMediaLib::Media> caption;
    VtEditor::CaptionTimelineEditor* captions = openStripOverThreeCaptions(caption);
    ASSERT_NE(captions, nullptr);
    ASSERT_EQ(captions->rangeWidgets().size(), 1u);
    auto const& lanes = captions->rangeWidgets().begin()->second;
    ASSERT_EQ(lanes.size(), 1u);
    QRect const lane = rectInWindow(lanes.front(), m_qtWindow.get());
    EXPECT_NEAR(lane.x(), xOfTime(0), 1);
    QImage const shot = grab();
    if (char const* keep = std::getenv("VT_CAPTION_SHOT"))
        shot.save(keep);
    int const y = lane.y() + 17;
    auto const grey = isCaptionGrey;
    auto const red = isComplianceRed;
    EXPECT_TRUE(grey(shot.pixelColor(xOfTime(45), y)))
        << shot.pixelColor(xOfTime(45), y).name().toStdString();
    EXPECT_TRUE(red(shot.pixelColor(xOfTime(120), y)))
        << shot.pixelColor(xOfTime(120), y).name().toStdString();
    EXPECT_TRUE(grey(shot.pixelColor(xOfTime(250), y)))
        << shot.pixelColor(xOfTime(250), y).name().toStdString();
    // The caption clip itself on its track, titled "Captions".
    auto* clip = dynamic_cast<VtEditor::CocoaMultiCaptionWidget*>(
        m_window->timelineController()->mediaWidgetForMedia(caption));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->label(), "Captions");
}
