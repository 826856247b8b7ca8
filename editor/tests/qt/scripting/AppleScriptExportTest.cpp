// The scripted export through a real private session bus and the real VtExporter: the call returns at
// once, a second export meanwhile is Busy, the movie lands under the name with its colons made
// hyphens, at the canvas size truncated to whole pixels, as H.264 and AAC (read back with ffprobe), and
// the outcome stays readable.
#include "AppleScriptBusTestSupport.h"
#include "actionlib/ZuProject.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/timeline/Timeline.h"
#include "support/TestProcess.h"

#include <QDBusArgument>
#include <QTest>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

using AppleScriptBusTest::errorName;
using AppleScriptBusTest::ScriptClient;

std::string probeStreams(std::string const& movie) {
    std::string output;
    KryCaptureTest::runProgram({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,width,height",
                                "-of", "csv=p=0", movie},
                               {}, &output);
    return output;
}

class AppleScriptExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_SCRIPTING_BUS();
        if (!KryCaptureTest::programExists("ffprobe"))
            GTEST_SKIP() << "no ffprobe to read the movie back";
        project = AppleScriptBusTest::documentProject(640.5f, 480.9f, 1);
        scriptable = VtEditor::AppleScriptProject::create(project, nullptr);
        path = scriptable->objectPath();
        std::string const movie = scratch.file("movie.mov");
        VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30, 160, 120, 30, "libx264"}},
                                   {VtMediaLibTest::AudioShape{44100, 44100, 2, "aac"}});
        QDBusMessage const added = client.command(path, "Project", "addMedia",
                                                  {{"file", QString::fromStdString(movie)}, {"atTime", 0}});
        ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
        clip = AppleScriptBusTest::pathOf(added);
    }

    bool waitForTheEnd() {
        return QTest::qWaitFor([&] { return !client.get(path, "Project", "isExporting").toBool(); }, 180000);
    }

    VtMediaLibTest::ScratchFolder scratch;
    std::shared_ptr<ZuMediaLib::ZuProject> project;
    std::shared_ptr<VtEditor::AppleScriptProject> scriptable;
    QString path;
    QString clip;
    ScriptClient client;
};

TEST_F(AppleScriptExportTest, AnExportWritesAnH264AacMovieAtTheTruncatedCanvasSizeUnderAHyphenatedName) {
    EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), -1);
    QString const target = QString::fromStdString(scratch.file("part:one.mp4"));
    QDBusMessage const started = client.command(path, "Project", "exportToFile", {{"file", target}});
    ASSERT_EQ(started.type(), QDBusMessage::ReplyMessage) << started.errorMessage().toStdString();
    EXPECT_TRUE(client.get(path, "Project", "isExporting").toBool());
    EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), 0);

    // One export at a time.
    QDBusMessage const second = client.command(path, "Project", "exportToFile",
                                               {{"file", QString::fromStdString(scratch.file("other.mp4"))}});
    EXPECT_EQ(errorName(second), "org.veltrano.Veltrano.Error.Busy");

    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), 1);
    std::string const written = scratch.file("part-one.mp4");
    ASSERT_TRUE(std::filesystem::exists(written));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("other.mp4")));
    std::string const streams = probeStreams(written);
    EXPECT_NE(streams.find("h264,640,480"), std::string::npos) << streams;
    EXPECT_NE(streams.find("aac"), std::string::npos) << streams;

    // After the end a new export starts.
    QDBusMessage const again = client.command(path, "Project", "exportToFile",
                                              {{"file", QString::fromStdString(scratch.file("again.mp4"))}});
    ASSERT_EQ(again.type(), QDBusMessage::ReplyMessage) << again.errorMessage().toStdString();
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_TRUE(std::filesystem::exists(scratch.file("again.mp4")));
}

// Every canvas size a script may set exports: an odd side as the even size below it, as VtExporter
// exports the saved package.
TEST_F(AppleScriptExportTest, ACanvasOfOddSidesExportsAtTheEvenSizeBelowIt) {
    struct Case {
        int width, height;
        char const* streams;
    };
    for (Case const c :
         {Case{641, 480, "h264,640,480"}, Case{640, 481, "h264,640,480"}, Case{9, 9, "h264,8,8"}}) {
        std::string const name = std::to_string(c.width) + "x" + std::to_string(c.height) + ".mp4";
        SCOPED_TRACE(name);
        ASSERT_EQ(client.set(path, "Project", "width", c.width).type(), QDBusMessage::ReplyMessage);
        ASSERT_EQ(client.set(path, "Project", "height", c.height).type(), QDBusMessage::ReplyMessage);
        QDBusMessage const started = client.command(path, "Project", "exportToFile",
                                                    {{"file", QString::fromStdString(scratch.file(name))}});
        ASSERT_EQ(started.type(), QDBusMessage::ReplyMessage) << started.errorMessage().toStdString();
        ASSERT_TRUE(waitForTheEnd()) << "the export did not end";
        EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), 1)
            << client.get(path, "Project", "exportError").toString().toStdString();
        std::string const streams = probeStreams(scratch.file(name));
        EXPECT_NE(streams.find(c.streams), std::string::npos) << streams;
    }
}

// A drop shadow's colour a script sets is the colour the exported movie shows where the shadow falls
// beside the clip over the black canvas (within the movie's coding), not a colour scaled twice.
TEST_F(AppleScriptExportTest, AScriptedShadowColourIsTheColourTheMovieShowsAtTheShadow) {
    QString const shadow = AppleScriptBusTest::pathOf(
        client.command(clip, "Media", "addFilter", {{"name", QString("DropShadow")}}));
    ASSERT_FALSE(shadow.isEmpty());
    QDBusArgument colour;
    colour.beginStructure();
    colour << 128 / 255.0 << 64 / 255.0 << 32 / 255.0 << 1.0;
    colour.endStructure();
    ASSERT_EQ(client.set(shadow, "DropShadow", "color", QVariant::fromValue(colour)).type(),
              QDBusMessage::ReplyMessage);
    ASSERT_EQ(client.set(shadow, "DropShadow", "blur", 0.0).type(), QDBusMessage::ReplyMessage);
    // The clip's 160 x 120 at the middle of 640 x 480; its shadow 100 away down and right.
    ASSERT_EQ(client.set(shadow, "DropShadow", "offset", 100.0).type(), QDBusMessage::ReplyMessage);
    std::string const movie = scratch.file("shadow.mp4");
    QDBusMessage const started =
        client.command(path, "Project", "exportToFile", {{"file", QString::fromStdString(movie)}});
    ASSERT_EQ(started.type(), QDBusMessage::ReplyMessage) << started.errorMessage().toStdString();
    ASSERT_TRUE(waitForTheEnd()) << "the export did not end";
    ASSERT_EQ(client.get(path, "Project", "exportStatus").toInt(), 1)
        << client.get(path, "Project", "exportError").toString().toStdString();
    std::string const frame = scratch.file("frame.rgb");
    VtMediaLibTest::runFfmpeg(std::vector<std::string>{"-i", movie, "-frames:v", "1", "-f", "rawvideo",
                                                       "-pix_fmt", "rgb24", frame});
    std::ifstream in(frame, std::ios::binary);
    std::vector<unsigned char> const rgb{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    ASSERT_EQ(rgb.size(), 640u * 480u * 3u);
    // The mean of a patch, each channel.
    auto const patch = [&](int left, int top) {
        std::array<double, 3> sum{};
        for (int y = top; y < top + 10; ++y)
            for (int x = left; x < left + 10; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[c] += rgb[(static_cast<std::size_t>(y) * 640 + x) * 3 + c] / 100.0;
        return sum;
    };
    // Right of the clip, below its bottom edge: the shadow alone.
    std::array<double, 3> const atShadow = patch(430, 320);
    int const expected[] = {128, 64, 32};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(atShadow[c], expected[c], 6.0) << "channel " << c;
    // Far from both, the canvas.
    std::array<double, 3> const atCanvas = patch(20, 20);
    for (int c = 0; c < 3; ++c)
        EXPECT_LT(atCanvas[c], 8.0) << "channel " << c;
}

// A file already under the movie's name (or under the name its colons become), or a link there, is
// refused at once and left as it is, unless the script says to replace it.
TEST_F(AppleScriptExportTest, AFileAtTheMoviesNameIsReplacedOnlyWhenTheScriptSaysSo) {
    std::string const kept = "a movie of the user's";
    std::ofstream(scratch.file("taken.mp4")) << kept;
    std::ofstream(scratch.file("part-two.mp4")) << kept;
    std::filesystem::create_symlink(scratch.file("nowhere.mp4"), scratch.file("link.mp4"));
    struct Case {
        std::string file, refused;
    };
    for (Case const& c : {Case{scratch.file("taken.mp4"), scratch.file("taken.mp4")},
                          Case{scratch.file("part:two.mp4"), scratch.file("part-two.mp4")},
                          Case{scratch.file("link.mp4"), scratch.file("link.mp4")}}) {
        QDBusMessage const reply =
            client.command(path, "Project", "exportToFile", {{"file", QString::fromStdString(c.file)}});
        EXPECT_EQ(errorName(reply), "org.veltrano.Veltrano.Error.CannotWriteFile") << c.file;
        EXPECT_EQ(reply.errorMessage().toStdString(),
                  c.refused + " already exists: give replacing true to replace it, or another file");
        EXPECT_FALSE(client.get(path, "Project", "isExporting").toBool()) << c.file;
    }
    EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), -1);
    std::ifstream in(scratch.file("taken.mp4"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
    EXPECT_FALSE(std::filesystem::exists(scratch.file("nowhere.mp4")));

    QDBusMessage const replaced =
        client.command(path, "Project", "exportToFile",
                       {{"file", QString::fromStdString(scratch.file("taken.mp4"))}, {"replacing", true}});
    ASSERT_EQ(replaced.type(), QDBusMessage::ReplyMessage) << replaced.errorMessage().toStdString();
    ASSERT_TRUE(waitForTheEnd()) << "the export did not end";
    EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), 1)
        << client.get(path, "Project", "exportError").toString().toStdString();
    EXPECT_NE(probeStreams(scratch.file("taken.mp4")).find("h264,640,480"), std::string::npos);
}

// A media file the project uses that went (or that no longer reads) fails the export, named in
// exportError, and no movie is written with its clips left out.
TEST_F(AppleScriptExportTest, AnExportOverMediaThatWentFailsNamingEachFile) {
    struct Case {
        char const* name;
        std::function<void(std::string const&)> damage;
        char const* why;
    };
    std::vector<Case> const cases = {
        {"gone", [](std::string const& file) { std::filesystem::remove(file); }, "the file is missing"},
        {"damaged", [](std::string const& file) { std::ofstream(file) << std::string(4096, 'Z'); },
         "the file is damaged or is not a movie, sound or picture"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const other = scratch.file(std::string(c.name) + ".mov");
        VtMediaLibTest::writeMedia(other, {VtMediaLibTest::VideoShape{30, 160, 120, 30, "libx264"}}, {});
        QDBusMessage const added = client.command(path, "Project", "addMedia",
                                                  {{"file", QString::fromStdString(other)}, {"atTime", 30}});
        ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
        c.damage(other);
        std::string const movie = scratch.file(std::string(c.name) + ".mp4");
        QDBusMessage const started =
            client.command(path, "Project", "exportToFile", {{"file", QString::fromStdString(movie)}});
        ASSERT_EQ(started.type(), QDBusMessage::ReplyMessage) << started.errorMessage().toStdString();
        ASSERT_TRUE(waitForTheEnd()) << "the export did not end";
        EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), 3);
        std::string const why = client.get(path, "Project", "exportError").toString().toStdString();
        EXPECT_NE(why.find(movie + " was not written"), std::string::npos) << why;
        EXPECT_NE(why.find("media file not available: " + other + ": " + c.why), std::string::npos) << why;
        EXPECT_FALSE(std::filesystem::exists(movie));
        // The next case's project holds this file too: it comes back whole.
        VtMediaLibTest::writeMedia(other, {VtMediaLibTest::VideoShape{30, 160, 120, 30, "libx264"}}, {});
    }
}

TEST_F(AppleScriptExportTest, AnExportWithoutAFileOrItsPresetsStartsNothing) {
    EXPECT_EQ(errorName(client.command(path, "Project", "exportToFile", {})),
              "org.veltrano.Veltrano.Error.InvalidArgument");
    EXPECT_FALSE(client.get(path, "Project", "isExporting").toBool());

    // Resources without the presets: the script hears why, and nothing runs.
    ::setenv("VELTRANO_RESOURCES", scratch.path().c_str(), 1);
    QDBusMessage const reply = client.command(path, "Project", "exportToFile",
                                              {{"file", QString::fromStdString(scratch.file("none.mp4"))}});
    ::unsetenv("VELTRANO_RESOURCES");
    EXPECT_EQ(errorName(reply), "org.veltrano.Veltrano.Error.ModelError");
    EXPECT_NE(reply.errorMessage().indexOf("h264.30fps.SinglePass.KFrate150.highQuality.frameReordering"), -1)
        << reply.errorMessage().toStdString();
    EXPECT_FALSE(client.get(path, "Project", "isExporting").toBool());
    EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), -1);
    EXPECT_FALSE(std::filesystem::exists(scratch.file("none.mp4")));
}

// A movie that cannot be written is refused at once, saying why, and no export runs: its folder is
// missing, it is a file and no folder, no file can be made in it, or a folder has the movie's name.
TEST_F(AppleScriptExportTest, AMovieThatCannotBeWrittenIsRefusedAtOnceSayingWhy) {
    std::filesystem::create_directories(scratch.file("taken.mp4"));
    std::ofstream(scratch.file("plain")) << "a file";
    struct Case {
        std::string file;
        char const* says;
    };
    std::vector<Case> const cases = {
        {scratch.file("missing") + "/out.mp4", "there is no folder"},
        {scratch.file("plain") + "/out.mp4", "there is no folder"},
        {"/proc/out.mp4", "cannot be written"},
        {scratch.file("taken.mp4"), "is a folder"},
    };
    for (Case const& c : cases) {
        QDBusMessage const reply =
            client.command(path, "Project", "exportToFile", {{"file", QString::fromStdString(c.file)}});
        EXPECT_EQ(errorName(reply), "org.veltrano.Veltrano.Error.CannotWriteFile") << c.file;
        EXPECT_NE(reply.errorMessage().indexOf(c.says), -1)
            << c.file << ": " << reply.errorMessage().toStdString();
        EXPECT_FALSE(client.get(path, "Project", "isExporting").toBool()) << c.file;
        EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), -1) << c.file;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.file("missing")));
}

// The export writes an MP4 file: a name that says another kind (or none) is refused at once naming the
// extensions it takes, and nothing runs; either of them, in capitals too, starts the export.
TEST_F(AppleScriptExportTest, AMovieNamedAsAnotherKindOfFileIsRefusedNamingTheExtensionsItTakes) {
    for (char const* name : {"x.notacontainer", "x.mov", "x.mkv", "x", "x.mp4.txt"}) {
        QDBusMessage const reply = client.command(path, "Project", "exportToFile",
                                                  {{"file", QString::fromStdString(scratch.file(name))}});
        EXPECT_EQ(errorName(reply), "org.veltrano.Veltrano.Error.InvalidArgument") << name;
        EXPECT_EQ(reply.errorMessage().toStdString(),
                  std::string("the movie is written as MP4: its name ends in .mp4 or .m4v, not ") + name);
        EXPECT_FALSE(client.get(path, "Project", "isExporting").toBool()) << name;
        EXPECT_FALSE(std::filesystem::exists(scratch.file(name))) << name;
    }
    EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), -1);
    QDBusMessage const started = client.command(path, "Project", "exportToFile",
                                                {{"file", QString::fromStdString(scratch.file("X.M4V"))}});
    ASSERT_EQ(started.type(), QDBusMessage::ReplyMessage) << started.errorMessage().toStdString();
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), 1);
    EXPECT_NE(probeStreams(scratch.file("X.M4V")).find("h264,640,480"), std::string::npos);
}

// A canvas the exporter cannot write a movie of (a project written with an empty canvas) is refused at
// once, saying so and how big the canvas is, and no exporter starts.
TEST_F(AppleScriptExportTest, ACanvasTooSmallToExportIsRefusedAtOnceSayingWhy) {
    project->execute(
        VtMediaLib::SetAttributeValueCmd<float>::create(project->timeline()->attributeWidth(), 0.0f));
    QDBusMessage const reply = client.command(path, "Project", "exportToFile",
                                              {{"file", QString::fromStdString(scratch.file("small.mp4"))}});
    EXPECT_EQ(errorName(reply), "org.veltrano.Veltrano.Error.ModelError");
    EXPECT_NE(reply.errorMessage().indexOf("the canvas is 0 x 480 pixels"), -1)
        << reply.errorMessage().toStdString();
    EXPECT_FALSE(client.get(path, "Project", "isExporting").toBool());
    EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), -1);
    EXPECT_FALSE(std::filesystem::exists(scratch.file("small.mp4")));
}

// An export that fails says why in the project's exportError, and a later one that succeeds clears it.
TEST_F(AppleScriptExportTest, AFailedExportSaysWhyInItsError) {
    EXPECT_EQ(client.get(path, "Project", "exportError").toString(), "");
    // An installation without its exporter program.
    ::setenv("VT_EXPORTER", scratch.file("no-exporter").c_str(), 1);
    QString const target = QString::fromStdString(scratch.file("failed.mp4"));
    QDBusMessage const started = client.command(path, "Project", "exportToFile", {{"file", target}});
    ::unsetenv("VT_EXPORTER");
    ASSERT_EQ(started.type(), QDBusMessage::ReplyMessage) << started.errorMessage().toStdString();
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), 3);
    QString const why = client.get(path, "Project", "exportError").toString();
    EXPECT_NE(why.indexOf("could not be started"), -1) << why.toStdString();
    EXPECT_NE(why.indexOf(target), -1) << why.toStdString();

    QDBusMessage const again = client.command(path, "Project", "exportToFile",
                                              {{"file", QString::fromStdString(scratch.file("again.mp4"))}});
    ASSERT_EQ(again.type(), QDBusMessage::ReplyMessage) << again.errorMessage().toStdString();
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(client.get(path, "Project", "exportStatus").toInt(), 1);
    EXPECT_EQ(client.get(path, "Project", "exportError").toString(), "");
}

} // namespace
