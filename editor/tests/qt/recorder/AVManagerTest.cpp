// The editor's own camera and microphone session: a test camera (a lavfi graph) shown in the preview
// view, checked as pixels of the grabbed view against the same graph's own picture; the private
// PulseAudio's sine source as the microphone, its level and format and its volume; the errors it
// shows, and the recording flags.
#include "editor/qt/recorder/AVManager.h"

#include "editor/qt/recorder/RecorderErrorFile.h"
#include "editor/qt/recorder/RecorderProcess.h"
#include "qt/recorder/RecorderTestSupport.h"
#include "support/PulseServer.h"
#include "support/TestProcess.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace VtEditor;
using VtEditorCocoaTest::AlertAnswerer;
using VtEditorCocoaTest::qtApplication;

namespace {

// The name before the first "=" is the id the tests pass to setVideoDeviceId; the rest is the
// lavfi graph. That graph must stay the same as the one in referencePicture, or the pixel
// comparison means nothing.
constexpr char const* kTestCameras = "Test Camera=testsrc2=size=640x480:rate=30";

// The graph's own first picture as RGB bytes.
QImage referencePicture() {
    std::string bytes;
    KryCaptureTest::runProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=640x480:rate=30",
                                "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                               {}, &bytes);
    // Three bytes a pixel give 921600 bytes. Any other length, such as nothing from an ffmpeg that
    // failed, yields a null image, which stays null when scaled and so stops the calling test at
    // its isNull check.
    if (bytes.size() != 640u * 480u * 3u)
        return {};
    // This QImage only borrows the buffer of the local string, so the deep copy is needed before
    // the string is destroyed on return.
    return QImage(reinterpret_cast<uchar const*>(bytes.data()), 640, 480, 640 * 3, QImage::Format_RGB888)
        .copy();
}

TEST(AVManager, BeforeAnythingArrivesTheFormatIsZeroAndTheCameraFourByThree) {
    qtApplication();
    AVManager manager;
    EXPECT_EQ(manager.audioASBD(), AVManager::AudioStreamBasicDescription{});
    int width = 0, height = 0;
    // With no picture yet the result is a bare ratio, not a size; once frames arrive the same call
    // gives the picture's width and height in pixels.
    manager.aspectRatio(&width, &height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 3);
    EXPECT_FALSE(manager.hasVideo());
    EXPECT_FALSE(manager.hasAudio());
    EXPECT_EQ(manager.audioPeak(), 0.0f);
}

TEST(AVManager, ATestCameraIsShownInThePreviewAndGivesItsPictureSize) {
    ::setenv("VT_TEST_CAMERAS", kTestCameras, 1);
    qtApplication();
    AlertAnswerer answerer("Close");
    AVManager manager;
    CaptureView view;
    view.resize(320, 240);
    view.show();
    manager.addCaptureView(&view);
    ASSERT_TRUE(manager.setVideoDeviceId("Test Camera"));
    manager.startSession();
    EXPECT_TRUE(manager.isSessionRunning());
    // Frames arrive asynchronously. qWaitFor keeps the event loop running and returns as soon as
    // the view holds one, so the ten seconds are only an upper limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.frame().isNull(); }, 10000));
    int width = 0, height = 0;
    manager.aspectRatio(&width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(manager.videoDeviceId(), "Test Camera");
    // What the view shows is the graph's picture, scaled into it.
    QImage const shown = view.grab().toImage().convertToFormat(QImage::Format_RGB888);
    // Ignoring the aspect ratio distorts nothing here, since 640x480 and 320x240 are both 4:3. It
    // makes the reference exactly the view's size, so equal coordinates can be compared.
    QImage const reference =
        referencePicture().scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_FALSE(reference.isNull());
    double difference = 0;
    int samples = 0;
    // The grid stays 10 pixels or more off the edges: 11 rows (10 to 210) by 15 columns (10 to
    // 290) make 165 samples.
    for (int y = 10; y < 230; y += 20)
        for (int x = 10; x < 310; x += 20, ++samples) {
            QColor const a = shown.pixelColor(x, y), b = reference.pixelColor(x, y);
            difference +=
                std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        }
    // This is the mean difference per colour channel on the 0 to 255 scale: 165 samples make 495
    // channel values, so their sum must stay below 19800. The slack is needed because the graph
    // moves and the view may show a later frame than the reference's first, besides differences in
    // scaling.
    EXPECT_LT(difference / (3.0 * samples), 40.0);
    // No camera at all: removed without a word.
    EXPECT_TRUE(manager.setVideoDeviceId(""));
    EXPECT_FALSE(manager.hasVideo());
    // Covers the whole test: neither opening the camera nor removing it with an empty id may raise
    // an alert.
    EXPECT_TRUE(answerer.seen().empty());
    manager.stopSession();
    ::unsetenv("VT_TEST_CAMERAS");
}

TEST(AVManager, ACameraThatIsNotThereShowsThatTheVideoDeviceCouldNotBeOpened) {
    qtApplication();
    AlertAnswerer answerer("Close");
    AVManager manager;
    EXPECT_FALSE(manager.setVideoDeviceId("/dev/video63"));
    // Exactly one alert is expected, and the assertion must stop the test here, because the next
    // lines index the first entry.
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].message, "Could not open video device");
    EXPECT_EQ(answerer.seen()[0].informative, "Make sure the device is not in use");
    EXPECT_FALSE(manager.hasVideo());
}

TEST(AVManager, TheMicrophonesLevelAndFormatComeFromItsStreamAndItsVolumeFromTheServer) {
    VT_REQUIRE_PULSE();
    qtApplication();
    AVManager manager;
    ASSERT_TRUE(manager.setAudioDeviceAndSourceId("pulse", 0));
    manager.startSession();
    // The sample rate is zero until the stream has reported its format, so a positive rate marks
    // the moment the other fields can be read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.audioASBD().sampleRate > 0; }, 10000));
    AVManager::AudioStreamBasicDescription const format = manager.audioASBD();
    EXPECT_GT(format.channelsPerFrame, 0u);
    // Samples are 32 bits wide and a frame holds one for each channel, so stereo would give 4 * 2
    // = 8 bytes.
    EXPECT_EQ(format.bytesPerFrame, 4 * format.channelsPerFrame);
    EXPECT_EQ(format.bitsPerChannel, 32u);
    // The sine source is loud: well above silence, below full scale.
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.audioPeak() > 1.0f; }, 10000)) << manager.audioPeak();
    // The peak is not a fraction from 0 to 1: a loud source must read above 1 and may go up to
    // about 20.
    EXPECT_LE(manager.audioPeak(), 20.5f);
    // The setter takes a percentage while the getter returns a fraction, so 50 is read back as
    // 0.5, with a little room for rounding.
    manager.setMasterVolume(50);
    EXPECT_NEAR(manager.audioMasterVolume(), 0.5f, 0.02f);
    manager.setMasterVolume(100);
    EXPECT_NEAR(manager.audioMasterVolume(), 1.0f, 0.02f);
    manager.stopSession();
    EXPECT_FALSE(manager.hasAudio());
    // Without a microphone the volume reads as zero rather than the last value set, which was
    // full.
    EXPECT_EQ(manager.audioMasterVolume(), 0.0f);
}

TEST(AVManager, PausingWithOnlyAMicrophoneChangesNothing) {
    VT_REQUIRE_PULSE();
    qtApplication();
    AVManager manager;
    ASSERT_TRUE(manager.setAudioDeviceAndSourceId("pulse", 0));
    manager.startRecording();
    // With no video the pause request is ignored, not queued: the recording flag stays set and the
    // paused flag clear until stopRecording.
    manager.pauseRecording();
    EXPECT_TRUE(manager.isRecording());
    EXPECT_FALSE(manager.isPaused());
    manager.stopRecording();
    EXPECT_FALSE(manager.isRecording());
}

TEST(AVManager, ErrorsAreMadeFromTheirCodeAndTheGivenError) {
    using Error = AVManager::Error;
    // Joins both texts so that one comparison checks them. "none" stands for no error at all,
    // whereas an empty suggestion still leaves the separator, as in the 202 case at the end.
    auto texts = [](std::optional<Error> const& error) {
        return error ? (error->description + " | " + error->recoverySuggestion).toStdString()
                     : std::string("none");
    };
    // The device name is taken from between the quotes of this description, which is how "USB Cam"
    // gets into the expected suggestion.
    Error const disconnected{1203, "Recording stopped because the device \"USB Cam\" was turned off.", ""};
    EXPECT_EQ(texts(AVManager::generateErrorWithCode(1203, disconnected)),
              "Recording stopped | The USB Cam could not be recognized. Try turning on or reconnecting the "
              "device.");
    // Without a quoted name the general words "recording device" take its place.
    EXPECT_EQ(texts(AVManager::generateErrorWithCode(1203, Error{1203, "no quotes", ""})),
              "Recording stopped | The recording device could not be recognized. Try turning on or "
              "reconnecting the "
              "device.");
    EXPECT_EQ(texts(AVManager::generateErrorWithCode(1205, std::nullopt)),
              "An error occurred while recording. | Make sure your recording device is connected and check "
              "the disk "
              "space remaining.");
    // For this code the fixed texts win and the given description "full" is dropped.
    EXPECT_EQ(texts(AVManager::generateErrorWithCode(1206, Error{1206, "full", ""})),
              "Maximum recording file size | Start a new recording.");
    // The code passed as the argument decides, not the one inside the error: 1207 produces no
    // error even though a filled one is given.
    EXPECT_EQ(texts(AVManager::generateErrorWithCode(1207, disconnected)), "none");
    // A code without texts of its own passes the given description and suggestion through
    // unchanged.
    EXPECT_EQ(texts(AVManager::generateErrorWithCode(42, Error{42, "Odd", "Try again"})), "Odd | Try again");
    EXPECT_EQ(texts(AVManager::generateErrorWithCode(202, std::nullopt)),
              "Could not add audio device to session | ");
}

// The callback parent that the finished operation tells.
class FinishedLog : public AVManagerCallbackHandler {
public:
    void avManagerFinished(QString const& errorText) override { texts.push_back(errorText); }
    // Keeps one entry per call, so comparing the whole list also proves that the parent was told
    // exactly once.
    std::vector<QString> texts;
};

TEST(AVManager, AFinishedRecordingLeavesItsErrorAsTheRecorderErrorFileAndTellsItsText) {
    qtApplication();
    QString const path = RecorderProcess::recorderTemporaryFolder() + QStringLiteral("/recorderError.txt");
    // A file left by an earlier run would make the case without an error fail.
    QFile::remove(path);
    using Error = AVManager::Error;
    const struct {
        std::optional<Error> error;
        std::vector<QString> told;
        bool file;
    } cases[] = {
        {Error{1208, "An error occurred while recording.", "Check the disk space."},
         {"An error occurred while recording."},
         true},
        {std::nullopt, {""}, false},
    };
    for (auto const& k : cases) {
        AVManager manager;
        FinishedLog log;
        manager.setCallbackParent(&log);
        manager.startRecording();
        // Calls the end-of-recording handler directly, so no device or real recording is needed.
        // It must clear the recording flag, tell the parent and, only when given an error, write
        // the file.
        manager.qtkitFinished(k.error);
        EXPECT_FALSE(manager.isRecording());
        EXPECT_EQ(log.texts, k.told);
        QFile file(path);
        ASSERT_EQ(file.exists(), k.file);
        if (!k.file)
            continue;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::optional<QVariantMap> const dictionary = RecorderErrorFile::dictionaryOf(file.readAll());
        ASSERT_TRUE(dictionary);
        EXPECT_EQ(dictionary->value("errorCode").toLongLong(), k.error->code);
        EXPECT_EQ(dictionary->value("localizedError").toString(), k.error->description);
        EXPECT_EQ(dictionary->value("localizedRecovery").toString(), k.error->recoverySuggestion);
        file.close();
        // The next case expects no file, so this one must be gone before the loop goes round
        // again.
        QFile::remove(path);
    }
}

TEST(AVManager, TheErrorFileReplacesAnOlderOneAndIsNeverWrittenThroughALink) {
    qtApplication();
    QString const folder = RecorderProcess::recorderTemporaryFolder();
    QString const path = folder + QStringLiteral("/recorderError.txt");
    QFile::remove(path);
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // The old content is long so that a write that failed to truncate would leave trailing
        // bytes and break the exact comparison below. The enclosing block closes the file,
        // flushing it, before the new write.
        stale.write(QByteArray(4096, 'x'));
    }
    ASSERT_TRUE(RecorderErrorFile::write(folder, 7, "Short", "Brief"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray const bytes = file.readAll();
    EXPECT_EQ(bytes, RecorderErrorFile::bytesOf(7, "Short", "Brief"));
    file.close();
    // The path has to be free again, because a link cannot be created over an existing file.
    QFile::remove(path);

    QString const target = folder + QStringLiteral("/recorderErrorTarget.txt");
    QFile::remove(target);
    // The link at the error file's path points to a target that does not exist. A plain open for
    // writing would follow it and create the target, so the write must fail and the target must
    // still be absent afterwards.
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_FALSE(RecorderErrorFile::write(folder, 7, "Short", "Brief"));
    EXPECT_FALSE(QFile::exists(target));
    // Removes the link itself, so that later tests do not find it at the error file's path.
    QFile::remove(path);
}

} // namespace
