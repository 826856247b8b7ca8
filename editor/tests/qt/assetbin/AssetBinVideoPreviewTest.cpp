// The asset bin's movie pane on the private X server with a movie written by FFmpeg whose red level
// climbs with its time (3.4 a picture, 25 pictures a second, 3 s): the pane plays it and starts again
// from zero at its end, the picture shown always the one the progress bar stands at; the real
// pointer over the progress bar or over a scrubbable movie shows the picture under it; a file the
// rendering library cannot open, or an object that is no path, leaves the pane empty; switching to
// another application stops playing.
#include "AssetBinDisplay.h"
#include "actionlib/LumrecStatsLoader.h"
#include "editor/qt/assetBin/AssetBinVideoPreviewController.h"
#include "editor/qt/assetBin/GenericAssetDescriptor.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMixer.h"
#include "qt/support/CocoaTestWidgets.h"
#include "rendering/movie/QuicktimeMovie.h"
#include "support/FunctionCommand.h"

#include <QCursor>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using VtEditor::AssetBinVideoPreviewController;

namespace {

// The filter sets red to T*85, and a picture lasts 1/25 s, so red climbs by 85/25 = 3.4 from one
// picture to the next. The last of the 75 pictures, number 74, has 251.6, so the cap of 255 in the
// filter is not reached.
constexpr double kRedPerPicture = 3.4;
constexpr int kPicturesPerSecond = 25;

// Writes the climbing movie before each test and turns what the pane paints back into numbers: red
// gives the picture, blue pixels give the bar. SetUp makes no pane, so a test must call show()
// before it touches pane or host.
class AssetBinVideoPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_ASSET_BIN_DISPLAY();
        movie = folder.file("climb.mov");
        // Raw RGB video keeps the levels exact. A lossy codec would shift them, and a red level
        // could then no longer be traced back to one picture.
        VtMediaLibTest::runFfmpeg(
            {"-f", "lavfi", "-i",
             "color=c=black:s=160x120:r=25:d=3,format=gbrp,geq=r='min(255,T*85)':g=0:b=0", "-c:v", "rawvideo",
             "-pix_fmt", "rgb24", movie});
        // The pointer must start outside the place where show() puts the window, or the new pane
        // would find it hovering there and scrub instead of play.
        parkPointer();
    }
    void TearDown() override {
        // The layout in show() made the host the Qt parent of the pane's view, so the view goes
        // with the host and the controller follows. The test that builds two panes in a loop keeps
        // the same order.
        host.reset();
        pane.reset();
        VtEditorCocoaTest::settle();
    }
    // The pane in a window of its own at the screen's top left.
    void show(bool scrubbable) {
        pane = std::make_unique<AssetBinVideoPreviewController>();
        pane->setScrubbable(scrubbable);
        host = std::make_unique<QWidget>();
        host->setWindowFlag(Qt::FramelessWindowHint);
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pane->view());
        host->setGeometry(40, 40, 300, 260);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get(), 10000));
        // Activation is asked for but not insisted on: the result of the wait below is dropped, so
        // a test goes on after 5 s even if the window never became active.
        host->activateWindow();
        (void)QTest::qWaitForWindowActive(host.get(), 5000);
        VtEditorCocoaTest::settle();
    }
    void parkPointer() {
        // The window covers 300 by 260 pixels from (40, 40), so (700, 700) is well clear of it.
        VtEditorCocoaTest::xtestPointer().moveTo(700, 700);
        VtEditorCocoaTest::xtestPointer().sync();
    }
    void pointAt(QWidget* view, QPoint const& local) {
        QPoint const global = view->mapToGlobal(local);
        VtEditorCocoaTest::xtestPointer().moveTo(global.x(), global.y());
        VtEditorCocoaTest::xtestPointer().sync();
    }
    // The red level at the middle of the movie view, as the screen shows it.
    int redShown() {
        // grab() has the widget paint itself and its children into a pixmap, so the result does
        // not depend on other windows lying over it.
        QWidget* view = pane->imageView();
        return view->grab().toImage().pixelColor(view->width() / 2, view->height() / 2).red();
    }
    // Whether the shown red is that of the picture at the time (seconds).
    static bool redFits(int red, double seconds) {
        // Red belongs to a whole picture, so the time is first cut down to a picture number: 1.5 s
        // gives 37.5, picture 37, red 125.8. The 1e-6 keeps a time that rounding left just under a
        // picture's start from counting as the picture before.
        double const expected =
            std::min(255.0, kRedPerPicture * std::floor(seconds * kPicturesPerSecond + 1e-6));
        // Allows one picture either way plus one level for rounding, 4.4 in all. A time of exactly
        // 3 s expects 255 and so still fits the last picture's 251.6.
        return std::abs(red - expected) <= kRedPerPicture + 1;
    }
    // How far the bar's blue reaches, in pixels from its left.
    int barFilled() {
        QWidget* bar = pane->progressView();
        QImage const image = bar->grab().toImage();
        // Walks the middle row from the left and stops at the first pixel that is not blue, so an
        // empty bar gives 0 and a full one the whole width.
        int filled = 0;
        while (filled < image.width()) {
            QColor const c = image.pixelColor(filled, image.height() / 2);
            if (!(c.blue() > 150 && c.red() < 120))
                break;
            ++filled;
        }
        return filled;
    }
    double movieSeconds() const {
        // The length is read from the file itself on each call, as time value over time scale, so
        // that expected times follow the length the rendering library reports and not the nominal
        // 3 s.
        VtRenderLib::QuicktimeMovie movieFile(movie);
        VtRenderLib::QTTime const d = movieFile.duration();
        return static_cast<double>(d.timeValue) / d.timeScale;
    }

    // Declared first and therefore destroyed last, so the movie files outlive the pane that may
    // have them open.
    VtMediaLibTest::ScratchFolder folder;
    std::string movie;
    std::unique_ptr<AssetBinVideoPreviewController> pane;
    std::unique_ptr<QWidget> host;
};

TEST_F(AssetBinVideoPreviewTest, PlaysWithThePictureWhereTheBarStandsAndStartsAgainAtTheEnd) {
    show(false);
    pane->setPreviewObject(QString::fromStdString(movie));
    ASSERT_TRUE(pane->playing());
    int const barWidth = pane->progressView()->width();
    int checks = 0;
    int misfits = 0;
    double highest = 0;
    bool looped = false;
    // Every look at the screen: the picture is the one at the bar's time, and the bar is filled so far.
    auto look = [&] {
        // The progress and both grabs are taken in one call, without going back to the event loop
        // in between, so a play tick cannot slip between the bar's time and the picture compared
        // with it.
        double const progress = pane->progressView()->progress();
        ++checks;
        if (!redFits(redShown(), progress * 3.0))
            ++misfits;
        // At progress 0.5 a bar 300 pixels wide should be blue for 150, give or take 2.
        if (std::abs(barFilled() - progress * barWidth) > 2)
            ++misfits;
        highest = std::max(highest, progress);
        // Only a restart takes progress from above 0.9 to below 0.2, for example from 0.97 to
        // 0.01. Ending the wait here means the looks cover the whole movie and the jump back.
        if (highest > 0.9 && progress < 0.2)
            looped = true;
        return looped;
    };
    // One pass takes 3 s, so 8 s leave room for a slow start. Misfits are counted instead of
    // asserted inside the lambda, which keeps the wait running and gives one total at the end.
    EXPECT_TRUE(QTest::qWaitFor(look, 8000)) << "highest progress " << highest;
    EXPECT_GT(highest, 0.9);
    EXPECT_EQ(misfits, 0) << "of " << checks << " looks";
    EXPECT_TRUE(pane->playing());
}

TEST_F(AssetBinVideoPreviewTest, AScrubWhilePlayingStopsPlayingAndKeepsTheScrubbedPicture) {
    show(false);
    pane->setPreviewObject(QString::fromStdString(movie));
    ASSERT_TRUE(pane->playing());
    pane->setScrubFraction(0.5f);
    EXPECT_FALSE(pane->playing());
    double const seconds = 0.5 * movieSeconds();
    // The wait is meant to time out: it returns true as soon as the picture leaves the scrubbed
    // one. In 300 ms a movie still playing would advance about 7 pictures, some 25 levels of red,
    // far beyond the 4.4 allowed.
    EXPECT_TRUE(redFits(redShown(), seconds)) << "red " << redShown();
    // Play ticks come every 25 ms; none may move the movie on from the scrubbed picture.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !redFits(redShown(), seconds); }, 300)) << "red " << redShown();
    EXPECT_NEAR(pane->progressView()->progress(), 0.5, 0.01);
}

TEST_F(AssetBinVideoPreviewTest, ThePointerOverTheBarShowsThePictureUnderItAndLeavingPlaysOn) {
    show(false);
    pane->setPreviewObject(QString::fromStdString(movie));
    QWidget* bar = pane->progressView();
    double const length = movieSeconds();
    struct Case {
        char const* where;
        int x;
    };
    // The right edge has to stay last, because the checks after the loop start from the pointer
    // resting there.
    Case const cases[] = {{"middle", bar->width() / 2}, {"left edge", 0}, {"right edge", bar->width() - 1}};
    for (Case const& c : cases) {
        // The pane sees this move only once its events are handled, so the check below waits for
        // playing to stop and the picture to fit together. Halfway along a 3 s movie that is 1.5
        // s, picture 37, red about 126.
        pointAt(bar, QPoint(c.x, bar->height() / 2));
        // The time in the movie's own scale, as the fraction under the pointer gives it.
        double const seconds =
            std::trunc(static_cast<float>(double(c.x) / bar->width()) * length * 1e6) / 1e6;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pane->playing() && redFits(redShown(), seconds); }, 5000))
            << c.where << ": red " << redShown() << " for " << seconds << " s";
        EXPECT_FALSE(pane->playing()) << c.where;
        EXPECT_NEAR(barFilled(), bar->width() * (seconds / length), 2) << c.where;
    }
    // 0.01 s before the end is 2.99 s, which falls in picture 74, the last one.
    EXPECT_TRUE(redFits(redShown(), length - 0.01)) << "the right edge shows the end";
    parkPointer();
    // Moving the pointer off the bar is all that happens here; the pane has to resume by itself.
    // The two limits of the next wait agree: progress 0.3 is 0.9 s, picture 22, red 74.8, just
    // under 80.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane->playing(); }, 5000));
    // It plays on from the end and so starts again from zero.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return pane->progressView()->progress() < 0.3 && redShown() < 80; }, 5000));
}

TEST_F(AssetBinVideoPreviewTest, OnlyAScrubbablePaneFollowsThePointerOverTheMovie) {
    for (bool const scrubbable : {true, false}) {
        show(scrubbable);
        pane->setPreviewObject(QString::fromStdString(movie));
        QWidget* view = pane->imageView();
        // Three quarters of the way across is 2.25 s, picture 56, red about 190. The quarter tried
        // later is 0.75 s, picture 18, red about 61, so the two places cannot be mistaken for each
        // other.
        pointAt(view, QPoint(view->width() * 3 / 4, view->height() / 2));
        VtEditorCocoaTest::settle();
        if (scrubbable) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !pane->playing() && redFits(redShown(), 0.75 * movieSeconds()); }, 5000))
                << "red " << redShown();
            EXPECT_FALSE(pane->playing());
            pointAt(view, QPoint(view->width() / 4, view->height() / 2));
            EXPECT_TRUE(QTest::qWaitFor([&] { return redFits(redShown(), 0.25 * movieSeconds()); }, 5000))
                << "red " << redShown();
            parkPointer();
            EXPECT_TRUE(QTest::qWaitFor([&] { return pane->playing(); }, 5000));
        } else {
            // The pointer is resting on the movie at this point, and the pane must take no notice
            // of it.
            EXPECT_TRUE(pane->playing());
            // Still playing: the picture moves on from where it was.
            int const before = redShown();
            EXPECT_TRUE(QTest::qWaitFor([&] { return redShown() != before; }, 5000));
        }
        // The next pane opens at the same place on screen, so the pointer has to be gone before it
        // appears.
        parkPointer();
        host.reset();
        pane.reset();
    }
}

TEST_F(AssetBinVideoPreviewTest, AFileThatIsNoMovieOrAnObjectThatIsNoPathLeavesThePaneEmpty) {
    std::string const broken = folder.file("broken.mov");
    std::ofstream(broken) << "not a movie";
    show(false);
    pane->setPreviewObject(QString::fromStdString(movie));
    // Waits until the movie has visibly moved on, which proves that the pane does show something
    // before the cases below expect it to be empty.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return redShown() > 0 || pane->progressView()->progress() > 0; }, 5000));
    struct Case {
        char const* what;
        QVariant object;
    };
    Case const cases[] = {{"a file that is no movie", QString::fromStdString(broken)},
                          {"a missing file", QString::fromStdString(folder.file("missing.mov"))},
                          {"an image", QImage(16, 16, QImage::Format_RGB32)},
                          {"nothing", QVariant()}};
    for (Case const& c : cases) {
        // The good movie is loaded again before each case, so every bad object has to clear a
        // filled pane and cannot pass on the emptiness left by the case before.
        pane->setPreviewObject(QString::fromStdString(movie));
        pane->setPreviewObject(c.object);
        VtEditorCocoaTest::settle();
        EXPECT_FALSE(pane->playing()) << c.what;
        EXPECT_TRUE(pane->image().isNull()) << c.what;
        EXPECT_EQ(pane->progressView()->progress(), 0) << c.what;
        QColor const middle = pane->imageView()->grab().toImage().pixelColor(pane->imageView()->width() / 2,
                                                                             pane->imageView()->height() / 2);
        // With no picture, the middle of the view must show the plain window colour of its own
        // palette, so a last frame left standing would be noticed.
        EXPECT_EQ(middle, pane->imageView()->palette().color(QPalette::Window)) << c.what;
        EXPECT_EQ(barFilled(), 0) << c.what;
    }
}

TEST_F(AssetBinVideoPreviewTest, SwitchingToAnotherApplicationStopsPlayingAndComingBackDoesNotRestart) {
    show(false);
    pane->setPreviewObject(QString::fromStdString(movie));
    ASSERT_TRUE(pane->playing());
    auto& x = VtEditorCocoaTest::xtestPointer();
    // The other window starts at (400, 400), beyond the pane's right and lower edges, so the pane
    // loses activation without being covered. The parked pointer is over neither window.
    unsigned long const other = x.createWindow(400, 400, 100, 100, true);
    ASSERT_TRUE(x.activate(other));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pane->playing(); }, 5000));
    x.destroyWindow(other);
    host->activateWindow();
    (void)QTest::qWaitForWindowActive(host.get(), 5000);
    // Gives the activation time to be handled before the last check; checked at once, a pane that
    // restarts on activation could still look stopped.
    VtEditorCocoaTest::settle();
    EXPECT_FALSE(pane->playing());
}

// What the asset bin is asked to drag; the bin's own answer runs a native drag of the window system.
struct NotedDrags : VtEditor::AssetBinDragControllerProtocol {
    struct Drag {
        VtEditor::AssetPtr asset;
        QImage image;
        QWidget* view;
        QPoint point;
    };
    std::vector<Drag> drags;
    // Notes the request and returns at once. A native drag would hold control until the button is
    // released, and here the test itself has to release it afterwards.
    void dragAsset(VtEditor::AssetPtr const& asset, QImage const& image, QWidget* view,
                   QPoint const& point) override {
        drags.push_back({asset, image, view, point});
    }
};

TEST_F(AssetBinVideoPreviewTest, APressDraggedOverTheMovieOrTheBarDragsTheShownAssetWithHalfThePicture) {
    show(true);
    NotedDrags noted;
    pane->setDragController(&noted);
    auto asset = VtEditor::GenericAssetDescriptor::initWithName("Climb", QImage(), QImage(), QImage(),
                                                                nullptr, "scrubbableVideo", 4,
                                                                QString::fromStdString(movie), false);
    // The pane is given the asset and not just its movie path, because the drag has to hand this
    // same asset on to the controller.
    pane->setAsset(asset);
    for (QWidget* view : {pane->imageView(), static_cast<QWidget*>(pane->progressView())}) {
        std::size_t const before = noted.drags.size();
        auto& x = VtEditorCocoaTest::xtestPointer();
        pointAt(view, QPoint(view->width() / 2, view->height() / 2));
        // Lets the pane handle the hover before the button goes down, so that the press lands at
        // the middle of the view.
        VtEditorCocoaTest::settle();
        x.buttonDown(1);
        x.sync();
        VtEditorCocoaTest::settle();
        // Moves 20 pixels with the button held, twice Qt's default drag distance of 10.
        pointAt(view, QPoint(view->width() / 2 + 20, view->height() / 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return noted.drags.size() > before; }, 5000));
        x.buttonUp(1);
        x.sync();
        NotedDrags::Drag const& drag = noted.drags.back();
        EXPECT_EQ(drag.asset, asset);
        EXPECT_EQ(drag.view, view);
        // The point is the place of the press, halved like the picture: pressed at (150, 100), it
        // is (75, 50). Taken from where the pointer was dragged to, x would be 10 more.
        EXPECT_EQ(drag.point, QPoint(view->width() / 4, view->height() / 4));
        ASSERT_FALSE(drag.image.isNull());
        // The lower bound of 1 matters for a very flat view: half of a height of 1 is 0 in whole
        // numbers, yet a picture that is not null has at least one pixel each way.
        EXPECT_LE(drag.image.width(), std::max(1, view->width() / 2));
        EXPECT_LE(drag.image.height(), std::max(1, view->height() / 2));
        // The picture dragged is the movie's, dark red at the start and brighter later.
        EXPECT_EQ(drag.image.pixelColor(drag.image.width() / 2, drag.image.height() / 2).green(), 0);
        parkPointer();
        VtEditorCocoaTest::settle();
    }
}

// A recording bundle as the recorder lays it out: its movies (a screen movie whose red climbs, a
// camera movie of 1 s whose blue climbs by 8 a picture) and the recorder's project placing each on a
// track of its own.
std::string writePreviewBundle(VtMediaLibTest::ScratchFolder const& folder, std::string const& name,
                               bool withScreen) {
    using namespace VtMediaLib;
    // Registration passes the loader's address, so the loader is static and stays alive for later
    // tests. The static flag beside it makes the registration run once, however many bundles are
    // written.
    static LumrecStatsLoader bundles;
    static bool const registered = (MediaFileStats::addStatsLoader(&bundles), true);
    (void)registered;
    std::string const bundle = folder.file(name + ".vlrec");
    std::filesystem::create_directories(bundle);
    std::vector<std::string> movies;
    if (withScreen) {
        movies.push_back(bundle + "/screen.mov");
        VtMediaLibTest::runFfmpeg(
            {"-f", "lavfi", "-i",
             "color=c=black:s=160x120:r=25:d=3,format=gbrp,geq=r='min(255,T*85)':g=0:b=0", "-c:v", "rawvideo",
             "-pix_fmt", "rgb24", movies.back()});
    }
    // The camera comes after the screen, if there is one. This order carries over to the tracks,
    // since movie i is laid on track i.
    movies.push_back(bundle + "/camera.mov");
    VtMediaLibTest::runFfmpeg({"-f", "lavfi", "-i",
                               "color=c=black:s=80x60:r=25:d=1,format=gbrp,geq=r=0:g=0:b='min(255,T*200)'",
                               "-c:v", "rawvideo", "-pix_fmt", "rgb24", movies.back()});
    // At 25 ticks a second one tick is one picture, which is why the ranges below can be given as
    // 75 for the 3 s screen movie and 25 for the 1 s camera.
    auto const recording = InternalProject::create(ProjectEditRate::EditRate(25, 1));
    std::vector<std::shared_ptr<AbstractVisualTrack const>> tracks;
    // The tracks are made in a command of their own and kept in the vector, because the loop below
    // needs them as targets.
    recording->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
        h.newVisualMixer(160.f, 120.f);
        for (std::size_t i = 0; i < movies.size(); ++i)
            tracks.push_back(h.newVisualTrack(-1));
    }));
    for (std::size_t i = 0; i < movies.size(); ++i) {
        auto const load = LoadSourceCmd::create(movies[i]);
        recording->execute(load);
        // A function that returns a value cannot use ASSERT_TRUE, so a failed load throws, which
        // ends the test with the movie's path in the message.
        if (!load->source())
            throw std::runtime_error("the bundle's movie did not load: " + movies[i]);
        long long const ticks = movies[i].find("screen") != std::string::npos ? 75 : 25;
        auto const own = load->source()->timeline()->visualMixer()->trackAtIndex(0);
        auto const lay = AddSourceCmd::create(load->source(), 0, Range<long long>(0, ticks));
        // Maps the first visual track of the loaded movie to this movie's track in the bundle, so
        // screen and camera do not end up on the same one.
        lay->addTrackMap<AbstractVisualTrack>(std::dynamic_pointer_cast<AbstractVisualTrack const>(own),
                                              tracks[i]);
        recording->execute(lay);
    }
    std::ofstream document(bundle + "/project.xml", std::ios::trunc);
    recording->toXML(document);
    return bundle;
}

TEST_F(AssetBinVideoPreviewTest, ARecordingBundleShowsItsCameraInThePictureInPictureInStepWithTheScreen) {
    show(false);
    pane->setPreviewObject(QString::fromStdString(writePreviewBundle(folder, "both", true)));
    ASSERT_TRUE(pane->playing());
    // Playing is stopped so that from here on only setScrubFraction moves the pictures.
    pane->stopPlay();
    // Reads the small picture out of a grab of the main view, which works because its geometry is
    // given in that view's coordinates.
    auto pipBlue = [&] {
        QImage const shown = pane->imageView()->grab().toImage();
        QRect const pip = pane->pipImageView()->geometry();
        return shown.pixelColor(pip.center()).blue();
    };
    ASSERT_TRUE(pane->pipImageView()->isVisible());
    // Within the camera's second both move together; past it the camera stays on its last picture.
    struct Case {
        float fraction;
        int red;
        int blue;
    };
    // Fractions are of the screen's 3 s. 0.2 is 0.6 s, picture 15: red 15*3.4 = 51, blue 15*8 =
    // 120. 0.75 is 2.25 s, red about 190, while the camera stands at its last picture, 24*8 = 192.
    // The tolerances of 5 and 9 are a little more than one picture's step in each colour.
    for (Case const c : {Case{0.2f, 51, 120}, Case{0.3f, 76, 176}, Case{0.75f, 190, 192}}) {
        pane->setScrubFraction(c.fraction);
        VtEditorCocoaTest::settle();
        EXPECT_NEAR(redShown(), c.red, 5) << c.fraction;
        EXPECT_NEAR(pipBlue(), c.blue, 9) << c.fraction;
    }

    // A bundle with only a camera shows it in the main view and nothing in the picture in the picture.
    pane->setPreviewObject(QString::fromStdString(writePreviewBundle(folder, "camera", false)));
    EXPECT_FALSE(pane->pipImageView()->isVisible());
    pane->stopPlay();
    // The fraction now counts over the camera's own second: 0.6 s is picture 15, blue 120.
    // Measured against 3 s it would lie past the camera's end and show 192.
    pane->setScrubFraction(0.6f);
    VtEditorCocoaTest::settle();
    QColor const middle = pane->imageView()->grab().toImage().pixelColor(pane->imageView()->width() / 2,
                                                                         pane->imageView()->height() / 2);
    EXPECT_NEAR(middle.blue(), 120, 9);
    EXPECT_EQ(middle.red(), 0);
}

TEST_F(AssetBinVideoPreviewTest, ASmallMovieShowsAtItsOwnSizeAndALargeOneFittedWithItsShape) {
    show(false);
    struct Case {
        char const* size;
        int width;
        int height;
    };
    // Zeros mark the movie that must be scaled down; its expected size depends on the view's width
    // and is worked out in the loop.
    for (Case const c : {Case{"160x120", 160, 120}, Case{"1200x300", 0, 0}}) {
        std::string const path = folder.file(std::string("white") + c.size + ".mov");
        VtMediaLibTest::runFfmpeg({"-f", "lavfi", "-i", std::string("color=c=white:r=25:d=1:s=") + c.size,
                                   "-c:v", "rawvideo", "-pix_fmt", "rgb24", path});
        pane->setPreviewObject(QString::fromStdString(path));
        QWidget* view = pane->imageView();
        int expectedWidth = c.width;
        int expectedHeight = c.height;
        // 1200 by 300 is 4 to 1, so a view 300 pixels wide should show it 300 by 75.
        if (expectedWidth == 0) {
            // Four times as wide as high, filling the width.
            expectedWidth = view->width();
            expectedHeight = view->width() / 4;
        }
        // Counts the white pixels along the middle row or column, which is the picture's width or
        // height as long as the ground around it is darker than 250. Blended pixels at a scaled
        // edge may drop out, hence the 2 pixels allowed below.
        auto whiteRun = [](QImage const& image, bool across) {
            int run = 0;
            int const length = across ? image.width() : image.height();
            for (int i = 0; i < length; ++i) {
                QColor const p =
                    across ? image.pixelColor(i, image.height() / 2) : image.pixelColor(image.width() / 2, i);
                run += p.red() > 250 && p.green() > 250 && p.blue() > 250;
            }
            return run;
        };
        // Every picture of these movies is plain white, so it does not matter which one is showing
        // when the size is measured, and the movie can keep playing.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QImage const shown = view->grab().toImage();
                return std::abs(whiteRun(shown, true) - expectedWidth) <= 2 &&
                       std::abs(whiteRun(shown, false) - expectedHeight) <= 2;
            },
            5000))
            << c.size << ": " << whiteRun(view->grab().toImage(), true) << " x "
            << whiteRun(view->grab().toImage(), false);
    }
}

} // namespace
