// The media tiles of a real project window, made from files written by the test (a movie with sound
// by FFmpeg, a sound, a still picture): what each tile and its preview show, as pixels; the tile of a
// source gone offline; and the drag of a tile's source from the preview pane onto the timeline with
// the real pointer, landing as one clip and one undo step.
#include "editor/qt/mediabin/MediaDescriptor.h"

#include "AssetBinWindow.h"
#include "editor/core/dragndrop/SourceDragObject.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/assetBin/AssetBinPreviewController.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/util/QuicktimeMovieUtil.h"
#include "medialib/clipbin/SourceBin.h"

#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VtEditor::MediaDescriptor;

namespace {

bool nearColour(QColor a, QColor b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class MediaDescriptorTest : public VtEditorCocoaTest::AssetBinWindow {
protected:
    std::shared_ptr<VtMediaLib::Source const> load(std::string const& path) { return loadSource(path); }
    // A blue 640 x 400 movie of one second with a tone.
    std::string blueMovie() {
        std::string const path = folder.file("blue.mov");
        VtMediaLibTest::runFfmpeg(
            std::vector<std::string>{"-f", "lavfi", "-i", "color=c=0x0000ff:s=640x400:r=30:d=1", "-f",
                                     "lavfi", "-i", "sine=frequency=440:duration=1", "-c:v", "libx264",
                                     "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", path});
        return path;
    }
    // A green 64 x 48 still.
    std::string greenPicture() {
        std::string const path = folder.file("green.png");
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(0, 200, 0));
        EXPECT_TRUE(picture.save(QString::fromStdString(path)));
        return path;
    }
    std::string sound() {
        std::string const path = folder.file("tone.wav");
        VtMediaLibTest::writeMedia(path, {}, {VtMediaLibTest::AudioShape{}});
        return path;
    }
};

TEST_F(MediaDescriptorTest, EachKindOfSourceShowsItsTileAndPreview) {
    struct Case {
        std::string path;
        QString name;
        QString previewType;
        bool hasAudio;
        QSize tileSize; // empty: the sound icon
        QColor tileColour;
    };
    std::vector<Case> const cases = {
        {blueMovie(), "blue", "scrubbableVideo", true, QSize(320, 200), QColor(0, 0, 255)},
        {greenPicture(), "green", "image", false, QSize(64, 48), QColor(0, 200, 0)},
        {sound(), "tone", "image", true, QSize(), QColor()},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.path);
        auto const source = load(test.path);
        ASSERT_TRUE(source);
        auto const descriptor = MediaDescriptor::initWithProject(bin().project(), source);
        EXPECT_EQ(descriptor->type(), VtEditor::AssetType::media);
        EXPECT_EQ(descriptor->name(), test.name);
        EXPECT_EQ(descriptor->fullPath().toStdString(), test.path);
        EXPECT_EQ(descriptor->previewType(), test.previewType);
        EXPECT_EQ(descriptor->hasAudio(), test.hasAudio);
        EXPECT_FALSE(descriptor->canBeAppliedToMultipleTimeLineObjects());
        QImage const tile = descriptor->image();
        ASSERT_FALSE(tile.isNull());
        QVariant const preview = descriptor->previewObject();
        if (test.tileSize.isEmpty()) {
            // A sound: the sound icon, and nothing to preview.
            EXPECT_EQ(tile, MediaDescriptor::audioImage());
            EXPECT_FALSE(preview.isValid());
            continue;
        }
        EXPECT_EQ(tile.size(), test.tileSize);
        EXPECT_TRUE(nearColour(tile.pixelColor(tile.width() / 2, tile.height() / 2), test.tileColour))
            << tile.pixelColor(tile.width() / 2, tile.height() / 2).name().toStdString();
        if (test.previewType == "scrubbableVideo") {
            EXPECT_EQ(preview.toString().toStdString(), test.path);
        } else {
            ASSERT_TRUE(preview.canConvert<QImage>());
            EXPECT_EQ(preview.value<QImage>(), tile);
        }
        // The source is the descriptor's object for its own project object only.
        EXPECT_EQ(descriptor->objectForProject(bin().project()), source);
        EXPECT_EQ(descriptor->objectForProject(nullptr), nullptr);
    }
}

// A movie's tile is its poster frame: the picture at the poster time its header names, here in its
// blue second, not the red one it starts with; fitted into 320 x 320 whatever the movie's own size.
TEST_F(MediaDescriptorTest, AMoviesTileIsThePictureAtItsPosterTime) {
    std::string const path = folder.file("poster.mov");
    VtMediaLibTest::runFfmpeg(std::vector<std::string>{
        "-f", "lavfi", "-i", "color=c=0xff0000:s=160x90:r=30:d=1", "-f", "lavfi", "-i",
        "color=c=0x0000ff:s=160x90:r=30:d=1", "-filter_complex", "[0:v][1:v]concat=n=2:v=1[v]", "-map", "[v]",
        "-c:v", "libx264", "-pix_fmt", "yuv420p", path});
    std::string const plain = folder.file("plain.mov");
    std::filesystem::copy_file(path, plain);
    VtMediaLibTest::setPosterTime(path, 1.5);
    auto const colourOfTile = [&](std::string const& movie) {
        auto const descriptor = MediaDescriptor::initWithProject(bin().project(), load(movie));
        QImage const tile = descriptor->image();
        EXPECT_EQ(tile.size(), QSize(320, 180));
        return tile.pixelColor(tile.width() / 2, tile.height() / 2);
    };
    QColor const atStart = colourOfTile(plain);
    EXPECT_TRUE(nearColour(atStart, QColor(255, 0, 0))) << atStart.name().toStdString();
    QImage const poster = VtEditor::QuicktimeMovieUtil::posterImageFromMoviePath(QString::fromStdString(path),
                                                                                 QSizeF(100, 100));
    EXPECT_EQ(poster.size(), QSize(100, 56));
    QColor const atPoster = colourOfTile(path);
    EXPECT_TRUE(nearColour(atPoster, QColor(0, 0, 255))) << atPoster.name().toStdString();
}

TEST_F(MediaDescriptorTest, ASourceGoneOfflineShowsTheMissingPictures) {
    auto const source = load(greenPicture());
    auto const descriptor = MediaDescriptor::initWithProject(bin().project(), source);
    ASSERT_TRUE(nearColour(descriptor->image().pixelColor(32, 24), QColor(0, 200, 0)));
    std::vector<std::string> heard;
    descriptor->addChangeHandler([&](std::string const& key) { heard.push_back(key); });
    ASSERT_TRUE(bin().project()->offlineSource(source));
    VtEditorCocoaTest::settle();
    ASSERT_FALSE(source->isOnline());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "image"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "name"), heard.end());
    EXPECT_EQ(descriptor->image(), MediaDescriptor::offlineImage());
    EXPECT_EQ(descriptor->previewType(), "image");
    EXPECT_EQ(descriptor->previewObject().value<QImage>(), MediaDescriptor::offlinePreviewImage());
    // The missing picture is not the green still: its middle is red.
    QImage const missing = MediaDescriptor::offlineImage();
    EXPECT_TRUE(
        nearColour(missing.pixelColor(missing.width() / 2, missing.height() / 2), QColor(220, 40, 40), 40));
}

TEST_F(MediaDescriptorTest, TheDragObjectCarriesTheSourceAndTheStillLengthInTicks) {
    auto const source = load(greenPicture());
    auto const descriptor = MediaDescriptor::initWithProject(bin().project(), source);
    auto const drag = std::dynamic_pointer_cast<VtEditor::SourceDragObject>(
        descriptor->dragObjectFromProject(bin().project()));
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->source(), source);
    auto const rate = project()->editRate();
    double const seconds = VtEditor::VeltranoZuPrefs::sharedPrefs().imageDuration();
    EXPECT_EQ(drag->defaultDuration(),
              static_cast<long long>(seconds * double(rate.numerator()) / double(rate.denominator())));
    EXPECT_GT(drag->defaultDuration(), 0);
    // No project object, no drag.
    EXPECT_ANY_THROW(descriptor->dragObjectFromProject(nullptr));
}

TEST_F(MediaDescriptorTest, AStillDraggedFromThePreviewLandsOnTheTimelineAsOneUndoStep) {
    auto const source = load(greenPicture());
    auto const descriptor = MediaDescriptor::initWithProject(bin().project(), source);
    bin().assetsSelected({descriptor});
    VtEditorCocoaTest::settle();
    ASSERT_EQ(bin().selectedPreviewIdentifier(), "image");
    QWidget* pane = bin().selectedPreviewController()->view();
    ASSERT_TRUE(pane && pane->isVisible());
    // The pane shows the still.
    QImage const shown = pane->grab().toImage();
    EXPECT_TRUE(nearColour(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0, 200, 0)));
    ASSERT_EQ(clipsOnTimeline(), 0);
    dragOnScreen(pane->mapToGlobal(QPoint(pane->width() / 2, pane->height() / 2)), timelineOnScreen(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipsOnTimeline() == 1; }, 5000));
    auto const clip = VtEditor::Veltrano::unifiedMixer(project())->trackAtIndex(0)->allMedias();
    ASSERT_EQ(clip.size(), 1u);
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(clipsOnTimeline(), 0);
    // The source stays in the bin.
    EXPECT_TRUE(project()->sourceBin()->containsSource(source));
}

} // namespace
