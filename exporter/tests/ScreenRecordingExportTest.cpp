// A project with a screen recording, produced by VtExporter: the exporter reads the recording's side
// files itself, so the recorded cursor appears in the movie where and when it was recorded.
#include "CLParser.h"
#include "ExportedMovie.h"
#include "ProgramRun.h"
#include "UnpicturedClips.h"
#include "actionlib/LumrecStatsLoader.h"
#include "export/MCExporterSettings.h"
#include "fixtures/MediaFixtures.h"
#include "krystreamdata/RecordingRegionFile.h"
#include "krystreamdata/StreamDataWriter.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/VisualMixer.h"
#include "screenmetadataloader/MacScreenMetaDataLoader.h"
#include "support/CursorFixtures.h"
#include "support/FunctionCommand.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

using namespace VtMediaLib;
using namespace VtExporterTest;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kTicks = 30;
// Where the recording region lay on the recorded screen.
constexpr float kRegionX = 100;
constexpr float kRegionY = 50;
Rgb const kCursorRed{255, 0, 0};

// A stream data file as the recorder writes it: the header with the start time, then the records.
template <typename T>
void writeStream(std::string const& path, double start, std::vector<std::pair<double, T>> const& records) {
    KryStreamData::StreamDataWriter<T> writer;
    ASSERT_TRUE(writer.open(path, start));
    for (auto const& [time, value] : records)
        ASSERT_TRUE(writer.append(time, value));
    writer.close();
}

class InstalledLoader {
public:
    InstalledLoader() { ScreenMetaData::setLazyLoader(&m_loader); }
    ~InstalledLoader() { ScreenMetaData::setLazyLoader(nullptr); }

private:
    ScreenMetaDataLoader_NS::MacScreenMetaDataLoader m_loader;
};

int runExporter(std::string const& project, std::string const& settings, std::string const& output,
                std::string* printed, std::string const& more = "") {
    // At the log's own threshold, whatever the developer's shell sets: what a user's run prints.
    std::string command = std::string("VT_LOG=warn '") + VT_EXPORTER_PATH + "' -p '" + project + "' -s '" +
                          settings + "' -o '" + output + "' " + more + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        printed->append(buffer.data(), n);
    int const status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Writes the project as a document at `path` that names the files inside `folder` relative to it, as
// the recorder and the editor write theirs; without a folder, every file by its absolute path.
void writeDocument(Project const& project, std::string const& path, std::string const& folder = {}) {
    std::ofstream document(path, std::ios::trunc);
    XMLOptions options(document);
    options.setRelativePath(folder);
    project.toXML(options, 0, std::string());
}

// A recording bundle as the recorder leaves it: the screen movie, its side files beside it and the
// recorder's project laying the movie out, which names them relative to the bundle as the recorder does
// when `relative`.
std::string writeRecordingBundle(std::filesystem::path const& folder, bool relative = false) {
    std::string const bundle = (folder / "take.vlrec").string();
    std::filesystem::create_directories(bundle);
    auto in = [&](char const* name) { return bundle + "/" + name; };
    std::string const movie = in("screen.mov");
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{kTicks, kWidth, kHeight, 30, "libx264"}},
                               {});
    EXPECT_TRUE(KryStreamData::writeRecordingRegionFile(in("recordingregion.dat"),
                                                        {kRegionX, kRegionY, float(kWidth), float(kHeight)}));
    // The cursor rests at (40, 30) of the picture for half a second, then at (120, 90).
    writeStream<KryStreamData::CGPoint>(
        in("cursorlocation.dat"), 1000.0,
        {{1000.0, {kRegionX + 40, kRegionY + 30}}, {1000.5, {kRegionX + 120, kRegionY + 90}}});
    writeStream<int32_t>(in("cursoraction.dat"), 1000.0, {});
    writeStream<KryStreamData::CGRect>(in("frontmost.dat"), 1000.0,
                                       {{1000.0, {kRegionX, kRegionY, 100, 80}}});
    writeStream<KryStreamData::DirtyRectArray>(in("dirtyrect.dat"), 1000.0, {});
    KryCursorDataTest::writeRedCursorFile(in("cursorImageData.dat"));

    auto const recording = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<AbstractVisualTrack const> track;
    recording->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
        h.newVisualMixer(float(kWidth), float(kHeight));
        track = h.newVisualTrack(-1);
    }));
    auto const load = LoadSourceCmd::create(movie);
    recording->execute(load);
    auto const own = load->source()->timeline()->visualMixer()->trackAtIndex(0);
    auto const lay = AddSourceCmd::create(load->source(), 0, Range<long long>(0, kTicks));
    lay->addTrackMap<AbstractVisualTrack>(std::dynamic_pointer_cast<AbstractVisualTrack const>(own), track);
    recording->execute(lay);
    writeDocument(*recording, in("project.xml"), relative ? bundle : std::string());
    return bundle;
}

std::string writeRecordingBundle(VtMediaLibTest::ScratchFolder const& folder) {
    return writeRecordingBundle(folder.path());
}

// A project holding the bundle's screen clip, built as the editor builds it, reading the same bundle
// and side files; written as `folder`'s project.xml (beside the bundle, or in the package holding it),
// naming the bundle relative to the folder when `relative`, as the editor writes a package.
std::string writeProjectOfBundle(std::filesystem::path const& folder, std::string const& bundle,
                                 bool relative = false) {
    InstalledLoader installed;
    static LumrecStatsLoader bundles;
    static bool const registered = (MediaFileStats::addStatsLoader(&bundles), true);
    (void)registered;
    auto const project = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    std::shared_ptr<Track const> track;
    project->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
        h.newVisualMixer(float(kWidth), float(kHeight));
        h.newAudioMixer(44100, 16, 2);
        track = h.newTrack(h.newMixer("clips"), -1);
    }));
    auto const load = LoadSourceCmd::create(bundle);
    project->execute(load);
    EXPECT_TRUE(load->source());
    auto const screen = load->source() ? load->source()->mediaForTrackNumber(0) : nullptr;
    EXPECT_TRUE(std::dynamic_pointer_cast<ScreenVMFile const>(screen)) << "the bundle's screen track";
    if (!screen)
        return {};
    auto const clip = TrackMediaOps::sharedCopy(*screen);
    project->execute(
        std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) { h.addMedia(track, clip, 0); }));

    std::string const projectPath = (folder / "project.xml").string();
    writeDocument(*project, projectPath, relative ? folder.string() : std::string());
    return projectPath;
}

std::string writeProjectOfBundle(VtMediaLibTest::ScratchFolder const& folder, std::string const& bundle) {
    return writeProjectOfBundle(folder.path(), bundle);
}

} // namespace

TEST(ScreenRecordingExportTest, TheRecordedCursorIsDrawnWhereItWasRecorded) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const bundle = writeRecordingBundle(folder);
    std::string const projectPath = writeProjectOfBundle(folder, bundle);
    ASSERT_FALSE(projectPath.empty());
    InstalledLoader installed;
    std::string const settingsPath = folder.file("settings.plist");
    VtRenderLib::MCExporterSettings(kWidth, kHeight).saveToFile(settingsPath);
    std::string const output = folder.file("out.mp4");
    std::string printed;
    ASSERT_EQ(runExporter(projectPath, settingsPath, output, &printed), 0) << printed;

    std::vector<Picture> const pictures = decodePictures(output);
    ASSERT_EQ(pictures.size(), std::size_t(kTicks));
    ASSERT_EQ(pictures[0].width, kWidth);
    struct Probe {
        int frame, x, y;
        bool cursor;
    };
    std::vector<Probe> const probes = {
        {2, 40, 30, true},   {2, 120, 90, false}, {12, 40, 30, true},
        {20, 120, 90, true}, {20, 40, 30, false}, {28, 120, 90, true},
    };
    for (Probe const& p : probes) {
        Rgb const colour = pictures[std::size_t(p.frame)].at(p.x, p.y);
        if (p.cursor)
            EXPECT_TRUE(near(colour, kCursorRed, 60))
                << "frame " << p.frame << " at " << p.x << ", " << p.y << ": " << describe(colour);
        else
            EXPECT_TRUE(grey(colour))
                << "frame " << p.frame << " at " << p.x << ", " << p.y << ": " << describe(colour);
    }
}

// A recording whose screen movie is gone or empty (a recording that failed at its start), exported by
// itself or inside a project: the export is refused naming the movie and why, or, when offline media
// are asked for, made at the recording's size with nothing drawn where the movie was.
TEST(ScreenRecordingExportTest, ARecordingWithoutItsScreenMovieIsRefusedOrExportedOfflineAsAsked) {
    std::string const settingsName = "settings.plist";
    struct Damage {
        char const* name;
        void (*damage)(std::string const& movie);
        char const* why;
    };
    for (Damage const& d :
         {Damage{"gone", [](std::string const& movie) { std::filesystem::remove(movie); },
                 "the file is missing"},
          Damage{"empty", [](std::string const& movie) { VtMediaLibTest::writeText(movie, ""); },
                 "the file is empty"}}) {
        SCOPED_TRACE(d.name);
        VtMediaLibTest::ScratchFolder folder;
        std::string const bundle = writeRecordingBundle(folder);
        std::string const projectPath = writeProjectOfBundle(folder, bundle);
        ASSERT_FALSE(projectPath.empty());
        d.damage(bundle + "/screen.mov");
        std::string const settingsPath = folder.file(settingsName);
        VtRenderLib::MCExporterSettings(kWidth, kHeight).saveToFile(settingsPath);

        struct Case {
            char const* name;
            std::string project;
        };
        for (Case const& c : {Case{"the bundle", bundle}, Case{"a project holding it", projectPath}}) {
            SCOPED_TRACE(c.name);
            std::string const output = folder.file("out.mp4");
            std::string printed;
            EXPECT_EQ(runExporter(c.project, settingsPath, output, &printed), 1) << printed;
            EXPECT_NE(
                printed.find("error: media file not available: " + bundle + "/screen.mov: " + d.why + "\n"),
                std::string::npos)
                << printed;
            EXPECT_EQ(printed.find("exception"), std::string::npos) << printed;
            // The sentence stands alone: FFmpeg's own words for the file it could not read are not
            // repeated around it.
            EXPECT_EQ(printed.find("FFmpeg"), std::string::npos) << printed;
            EXPECT_FALSE(std::filesystem::exists(output));

            printed.clear();
            ASSERT_EQ(runExporter(c.project, settingsPath, output, &printed, "--allowOfflineMedia"), 0)
                << printed;
            EXPECT_EQ(printed.find("FFmpeg"), std::string::npos) << printed;
            std::vector<Picture> const pictures = decodePictures(output);
            ASSERT_EQ(pictures.size(), std::size_t(kTicks));
            EXPECT_EQ(pictures[0].width, kWidth);
            EXPECT_EQ(pictures[0].height, kHeight);
            for (int frame : {2, 20})
                for (auto [x, y] : {std::pair{40, 30}, std::pair{120, 90}})
                    EXPECT_TRUE(near(pictures[std::size_t(frame)].at(x, y), Rgb{0, 0, 0}, 24))
                        << "frame " << frame << " at " << x << ", " << y << ": "
                        << describe(pictures[std::size_t(frame)].at(x, y));
            std::filesystem::remove(output);
        }
    }
}

// A recording whose recorder stopped before its first picture: the bundle's document lays out no clip
// and its screen movie is empty. Offline or not, there is nothing of a length or a size to export: the
// refusal names the movie and says why.
TEST(ScreenRecordingExportTest, ARecordingThatNeverStartedIsRefusedNamingItsEmptyMovie) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const bundle = writeRecordingBundle(folder);
    auto const unrecorded = InternalProject::create(ProjectEditRate::EditRate(30, 1));
    unrecorded->execute(std::make_shared<VtTest::FunctionCommand>([&](CommandHandler& h) {
        h.newVisualMixer(0.0f, 0.0f);
        h.newAudioMixer(44100, 32, 2);
    }));
    {
        std::ofstream document(bundle + "/project.xml", std::ios::trunc);
        unrecorded->toXML(document);
    }
    VtMediaLibTest::writeText(bundle + "/screen.mov", "");
    std::string const settingsPath = folder.file("settings.plist");
    VtRenderLib::MCExporterSettings(kWidth, kHeight).saveToFile(settingsPath);
    for (char const* more : {"", "--allowOfflineMedia"}) {
        SCOPED_TRACE(more);
        std::string const output = folder.file("out.mp4");
        std::string printed;
        EXPECT_EQ(runExporter(bundle, settingsPath, output, &printed, more), 1) << printed;
        EXPECT_NE(printed.find("error: the recording " + bundle +
                               " holds nothing to export: its screen movie " + bundle +
                               "/screen.mov is empty and its project lays out no clip, as when the "
                               "recorder stopped before it recorded a picture; nothing was exported "
                               "(record it again)\n"),
                  std::string::npos)
            << printed;
        EXPECT_EQ(printed.find("exception"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("FFmpeg"), std::string::npos) << printed;
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

// A package the editor saved, holding a recording: its document names the recording relative to the
// package, and the recording's document names its screen movie relative to the bundle. However the
// package's path is written, and from whichever working folder, the movie is the one the absolute path
// gives, the recording drawn in it.
TEST(ScreenRecordingExportTest, APackageGivenByAnyPathOfItExportsTheSameMovie) {
    VtMediaLibTest::ScratchFolder folder;
    std::filesystem::path const x = folder.path() / "x";
    std::filesystem::path const package = x / "rel.vlproj";
    std::filesystem::path const elsewhere = folder.path() / "w";
    std::filesystem::create_directories(package / "recordings");
    std::filesystem::create_directories(elsewhere);
    std::string const bundle = writeRecordingBundle(package / "recordings", true);
    ASSERT_FALSE(writeProjectOfBundle(package, bundle, true).empty());
    {
        std::ifstream document(package / "project.xml");
        std::string const text((std::istreambuf_iterator<char>(document)), std::istreambuf_iterator<char>());
        ASSERT_NE(text.find("src=\"./recordings/take.vlrec\""), std::string::npos) << text;
    }
    std::string const settingsPath = folder.file("settings.plist");
    VtRenderLib::MCExporterSettings(kWidth, kHeight).saveToFile(settingsPath);

    struct Case {
        char const* name;
        std::filesystem::path workingFolder;
        std::string project;
    };
    std::vector<Case> const cases = {
        {"the absolute path", elsewhere, package.string()},
        {"the package's name", x, "rel.vlproj"},
        {"the package's name after ./", x, "./rel.vlproj"},
        {"a path up and down again", elsewhere, "../x/rel.vlproj"},
        {"the document inside the package", x, "rel.vlproj/project.xml"},
        {"the package's name ending in /", x, "rel.vlproj/"},
    };
    std::vector<Picture> reference;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VtExporterTest::ProgramResult const r = VtExporterTest::runShellCommand(
            "cd " + VtExporterTest::shellQuote(c.workingFolder.string()) + " && " +
            VtExporterTest::commandLine(VT_EXPORTER_PATH,
                                        {"-p", c.project, "-s", settingsPath, "-o", "o.mp4"}, "2>&1"));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
        std::filesystem::path const movie = c.workingFolder / "o.mp4";
        std::vector<Picture> const pictures = decodePictures(movie.string());
        std::filesystem::remove(movie);
        ASSERT_EQ(pictures.size(), std::size_t(kTicks));
        if (reference.empty()) {
            // The recording itself: its picture and the recorded cursor, nowhere black.
            reference = pictures;
            EXPECT_TRUE(near(pictures[2].at(40, 30), kCursorRed, 60)) << describe(pictures[2].at(40, 30));
            for (int frame : {2, 20})
                EXPECT_FALSE(near(pictures[std::size_t(frame)].at(120, 90), Rgb{0, 0, 0}, 24))
                    << "frame " << frame << ": " << describe(pictures[std::size_t(frame)].at(120, 90));
            continue;
        }
        // The first frame that differs, if any, with what it shows where the recording is.
        std::size_t frame = 0;
        while (frame < pictures.size() && pictures[frame].luma == reference[frame].luma &&
               pictures[frame].blueDiff == reference[frame].blueDiff &&
               pictures[frame].redDiff == reference[frame].redDiff)
            ++frame;
        EXPECT_EQ(frame, pictures.size())
            << "frame " << frame << " differs from the absolute path's: "
            << (frame < pictures.size() ? describe(pictures[frame].at(120, 90)) + " at 120, 90 against " +
                                              describe(reference[frame].at(120, 90))
                                        : std::string());
    }
}

// A clip whose source gives it no picture although no file of it was reported (the recording's screen
// movie gone after the project was read, a source left offline without a word) would come out black in
// silence: each is named with its file, and the project is refused unless offline media are allowed,
// when the clip is rendered offline.
TEST(ScreenRecordingExportTest, AClipWithoutItsPicturesIsNamedAndRefusedUnlessOfflineMediaAreAllowed) {
    struct Case {
        char const* name;
        void (*lose)(Project& project, std::string const& bundle);
        char const* lacking;
        char const* why;
    };
    std::vector<Case> const cases = {
        {"the screen movie gone after the project was read",
         [](Project&, std::string const& bundle) { std::filesystem::remove(bundle + "/screen.mov"); },
         "/screen.mov", " is missing"},
        {"the recording left offline without a word",
         [](Project& project, std::string const&) {
             for (auto const& source : *project.sourceBin())
                 project.dropSourceOffline(source);
         },
         "", " cannot be read"},
    };
    for (Case const& c : cases) {
        for (bool const allowed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (allowed ? ", offline media allowed" : ""));
            VtMediaLibTest::ScratchFolder folder;
            std::string const bundle = writeRecordingBundle(folder);
            std::string const projectPath = writeProjectOfBundle(folder, bundle);
            ASSERT_FALSE(projectPath.empty());
            InstalledLoader installed;
            std::ostringstream said;
            VtExporter::CLParser parser(said);
            parser.setPathPrefix(folder.path().string());
            auto const project = parser.parseProject(projectPath);
            ASSERT_TRUE(project);
            ASSERT_TRUE(parser.offlineMedia().empty()) << said.str();
            c.lose(*project, bundle);

            bool const goesOn = VtExporter::settleClipsWithoutPictures(*project, parser, allowed, said);
            std::string const line = std::string(allowed ? "VtExporter: " : "error: ") +
                                     "the clip \"take\" at 0.00 s has no picture: " + bundle + c.lacking +
                                     c.why + "\n";
            EXPECT_NE(said.str().find(line), std::string::npos) << said.str();
            EXPECT_EQ(goesOn, allowed) << said.str();
            bool const refusal =
                said.str().find(
                    "error: a clip of the project would be exported without its pictures; nothing "
                    "was exported (--allowOfflineMedia renders it offline)\n") != std::string::npos;
            EXPECT_EQ(refusal, !allowed) << said.str();
            if (allowed)
                for (auto const& source : *project->sourceBin())
                    EXPECT_FALSE(source->isOnline()) << "rendered offline";
        }
    }
}
