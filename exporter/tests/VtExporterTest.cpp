// VtExporter as the runner starts it: a process with a command line, judged by what it prints and
// its exit status.
#include "ExportedMovie.h"
#include "ProgramRun.h"
#include "export/MCExporterSettings.h"
#include "export/QTExporterSettings.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/RefusedPaths.h"
#include "medialib/commands/NewAudioMixerCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/commands/NewVisualTrackCmd.h"
#include "medialib/project/InternalProject.h"
#include "medialib/project/Project.h"
#include "moviewriter/CompressionSettings.h"
#include "support/MovieProject.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

using Result = VtExporterTest::ProgramResult;

// Runs the exporter with the arguments; `prefix` is put before it in the shell (limits).
Result runExporter(std::vector<std::string> const& args, std::string const& prefix = "") {
    // The redirect throws the program's error stream away, so the output the tests look at is what
    // it prints on standard output, its refusals included. The prefix is joined on as it stands
    // and has to end with a space, or it would run into the program's path.
    return VtExporterTest::runShellCommand(
        prefix + VtExporterTest::commandLine(VT_EXPORTER_PATH, args, "2>/dev/null"));
}

// A project of mixers and tracks without media: what this reader takes of every project.
std::shared_ptr<VtMediaLib::Project> emptyProject() {
    // The commands run directly on the project, so the document can be written straight after. The
    // canvas is 64 x 48, the same size the fixture gives its settings file, and a test that leaves
    // -s out gets its size from here.
    auto project = VtMediaLib::Project::create(30, 1);
    project->execute(VtMediaLib::NewVisualMixerCmd::create(64.0f, 48.0f));
    project->execute(VtMediaLib::NewAudioMixerCmd::create(44100, 16, 2));
    project->execute(VtMediaLib::NewVisualTrackCmd::create(-1));
    return project;
}

// Gives the text the library itself writes for a project. The tests save it, cut it or change it
// before the separate exporter process reads it back.
std::string projectDocument(VtMediaLib::Project const& project) {
    std::ostringstream text;
    project.toXML(text);
    return text.str();
}

// Gives each test a folder of its own with a readable project, a settings file of the same size
// and a free place for the movie. A test then spoils one part, and a refusal can be put down to
// that part.
struct ExporterFixture : ::testing::Test {
    ExporterFixture() {
        projectPath = folder.file("project.xml");
        // The project is already built here, because member initializers run before the
        // constructor's body. Tests that need another document write over this file or name one of
        // their own.
        VtMediaLibTest::writeText(projectPath, projectDocument(*project));
        settingsPath = folder.file("settings.plist");
        VtRenderLib::MCExporterSettings(64, 48).saveToFile(settingsPath);
        // Only the path is made. No file may stand there when a test starts, since the exporter
        // refuses a movie that already exists.
        outputPath = folder.file("out.mp4");
    }
    // A complete command line that exports when nothing else is wrong. The movie's path has to
    // stay the last element: the test of unwritable folders replaces it through args.back().
    std::vector<std::string> required() const {
        return {"--project", projectPath, "--combinedSettings", settingsPath, "--outputFile", outputPath};
    }
    // Looks for the name anywhere in each entry, so a partial file such as out.mp4.tmp counts as
    // well as the movie itself. Folders inside the scratch folder are not searched, and an empty
    // folder gives true.
    bool nothingAtTheOutput() const {
        for (auto const& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().find("out.mp4") != std::string::npos)
                return false;
        return true;
    }
    // Declared before the other members, so it is made first and removed last. The constructor
    // takes all its paths from it.
    VtMediaLibTest::ScratchFolder folder;
    // Kept after its document has been written, so that tests can serialize it again and derive
    // damaged or wrapped texts from it.
    std::shared_ptr<VtMediaLib::Project> project = emptyProject();
    std::string projectPath, settingsPath, outputPath;
};

// An exact, case-sensitive search. The parts the tests look for carry their own line breaks where
// the beginning or the end of a line matters.
bool contains(std::string const& text, std::string const& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// The help's line of the component option, which both the help and a refusal print.
constexpr char const* kComponentLine = "  -c [ --component ] plug-in     load a further codec plug-in \n";

// Asks for the help twice, alone and at the end of a command line that could export. The second
// run shows that the help wins over the export: it ends with status 0 and leaves no movie.
TEST_F(ExporterFixture, HelpSaysWhatTheProgramDoesAndEndsWithoutAnError) {
    // The presets lie among the resources beside the program.
    std::string const presets = (std::filesystem::path(VT_EXPORTER_PATH).parent_path().parent_path() /
                                 "share/veltrano/ExporterSettings")
                                    .string();
    // The loop variable is a copy, because the elements of a braced list are constant and the
    // second one still has to grow. The bare call has one argument and stays as it is; the full
    // one has six and gets --help as its seventh.
    for (auto args : {std::vector<std::string>{"--help"}, required()}) {
        if (args.size() > 1)
            args.push_back("--help");
        // The help only prints: a home folder of its own stays as empty as it was given.
        VtMediaLibTest::ScratchFolder home;
        // The XDG variables are taken out of the environment because they take precedence over
        // HOME. Were one set where the tests run, a file written by the help would land there and
        // the check of the empty home would not notice it.
        Result r = runExporter(args, "env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME=" +
                                         VtExporterTest::shellQuote(home.path().string()) + " ");
        EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "the help wrote into the home folder";
        EXPECT_EQ(r.status, 0) << r.output;
        // A search from the back that may start no later than position 0 can match only at the
        // very beginning, so this is a test of what the output starts with.
        EXPECT_EQ(r.output.rfind("VtExporter: exports a Veltrano project to one movie", 0), 0u) << r.output;
        EXPECT_TRUE(contains(r.output, "\nusage: VtExporter -p <project> [-s <settings.plist>] -o <movie>"))
            << r.output;
        EXPECT_TRUE(contains(r.output, "\nAllowed options:\n")) << r.output;
        EXPECT_TRUE(contains(r.output, kComponentLine)) << r.output;
        // The longest option stands alone with its text below, two spaces or more from every other's;
        // each value is named for what it is.
        EXPECT_TRUE(contains(r.output, "\n  -i [ --progressIdentifier ] name\n    ")) << r.output;
        // What -p takes, where the settings come from and which one serves without -s.
        for (char const* part :
             {"a project package (a folder whose name ends in .vlproj), the project.xml",
              "a recording bundle (a folder whose name ends in .vlrec)",
              "A recording bundle is exported as the editor opens it into a new project",
              "by default\n"
              "half the width and half the height of the primary screen of the display ($DISPLAY), or the\n"
              "fixed size they name. With no display to take a share of, the bundle is exported at the\n"
              "recording's own size.\n",
              "\n    MP4.plist   ", "\n    MP4-1080p.plist   ", "\n    MP4-720p.plist   ",
              "\n    MOV.plist   ", "Without -s, MP4.plist is taken.",
              "The movie (-o) is named with the extension of the kind the settings write (.mp4 for the MP4\n"
              "presets, .mov for MOV.plist), in a folder that exists."})
            EXPECT_TRUE(contains(r.output, part)) << part << "\n" << r.output;
        // The expected folder is worked out from the program's own path, two levels up and then
        // into share. A program at /opt/v/bin/VtExporter has its presets in
        // /opt/v/share/veltrano/ExporterSettings.
        EXPECT_TRUE(contains(r.output, "\n  " + presets + ":\n")) << r.output;
        // The sample project installed with the program, to try it on.
        EXPECT_TRUE(contains(
            r.output, "\n  VtExporter -p " +
                          (std::filesystem::path(presets).parent_path() / "sample/sample.vlproj").string() +
                          " -o sample.mp4\n"))
            << r.output;
        // The developers' options are accepted but not offered.
        for (char const* internal : {"Shader", "debugAttach", "Modelviewproj"})
            EXPECT_FALSE(contains(r.output, internal)) << internal << "\n" << r.output;
        EXPECT_FALSE(contains(r.output, "error:")) << r.output;
        // Matters in the second pass, where the arguments would be enough for an export.
        EXPECT_TRUE(nothingAtTheOutput());
    }
}

// Leaves out the required options singly and together. The settings are not among them: a run
// without -s must never name --combinedSettings as missing.
TEST_F(ExporterFixture, CommandLinesWithoutARequiredOptionPrintTheOptionsAndNameWhatIsMissing) {
    // The missing text is the complete list as the program prints it, in the program's order and
    // with its commas.
    struct Case {
        char const* name;
        std::vector<std::string> args;
        char const* missing;
    };
    // The last case leaves out both the project and the settings but expects only --project, which
    // shows that the settings are optional. It also uses the short -o, so the short spelling has
    // to count as the required option.
    std::vector<Case> cases = {
        {"nothing", {}, "--project, --outputFile"},
        {"no output", {"--project", projectPath, "--combinedSettings", settingsPath}, "--outputFile"},
        {"no project", {"--outputFile", outputPath, "--combinedSettings", settingsPath}, "--project"},
        {"no project and no settings", {"-o", outputPath}, "--project"},
    };
    for (auto const& c : cases) {
        Result r = runExporter(c.args);
        EXPECT_EQ(r.status, 1) << c.name;
        // The list of options has to open the output, with nothing printed before it.
        EXPECT_EQ(r.output.rfind("Allowed options:\n", 0), 0u) << c.name << "\n" << r.output;
        EXPECT_TRUE(contains(r.output, kComponentLine)) << r.output;
        // The line break at the end pins the list's last name. Without it, an expected "--project"
        // would also be found in "--project, --outputFile". The two breaks in front ask for an
        // empty line between the options and the error.
        EXPECT_TRUE(contains(
            r.output, "\n\nerror: parsing command line arguments. Missing: " + std::string(c.missing) + "\n"))
            << c.name << "\n"
            << r.output;
        EXPECT_TRUE(nothingAtTheOutput()) << c.name;
    }
}

// A package, or any folder that holds a project.xml, stands for that document; without a settings
// file the MP4 preset exports at the project's canvas size.
TEST(VtExporterPackageTest, APackageExportsWithTheDefaultPresetAtTheCanvasSize) {
    // Uses a scratch folder directly and not the fixture, since the project here needs a real
    // movie and no settings file may play a part.
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("click.mp4");
    VtMediaLibTest::writeClickMovie(movie, 10);
    std::filesystem::path const package = folder.path() / "take.vlproj";
    std::filesystem::create_directories(package);
    // The canvas is 96 x 64 while the movie's own pictures are 64 x 48, so a movie of 96 x 64 can
    // only have taken its size from the canvas.
    VtMediaLibTest::writeText((package / "project.xml").string(),
                              projectDocument(*VtTest::projectOfMovie(movie, 96, 64)));
    struct Case {
        char const* name;
        std::string project;
    };
    // Three spellings of one project. The trailing slash is a case of its own because a path that
    // ends in one has an empty file name, which a check of the folder's extension could trip over.
    for (Case const& c :
         {Case{"the package", package.string()}, Case{"the package with a slash", package.string() + "/"},
          Case{"its document", (package / "project.xml").string()}}) {
        SCOPED_TRACE(c.name);
        std::string const output = folder.file("out.mp4");
        // The three runs share one output path, and the exporter refuses a movie that already
        // exists. Without this the second pass would end with status 1. Removing a file that is
        // not there is no error, so the first pass is fine too.
        std::filesystem::remove(output);
        Result const r = runExporter({"-p", c.project, "-o", output});
        // Stops the test here, because decoding below needs the finished movie.
        ASSERT_EQ(r.status, 0) << r.output;
        std::vector<VtExporterTest::Picture> const pictures = VtExporterTest::decodePictures(output);
        ASSERT_FALSE(pictures.empty());
        // The first decoded picture is measured, so the size is the one in the movie's stream and
        // not one the program merely reports.
        EXPECT_EQ(pictures.front().width, 96);
        EXPECT_EQ(pictures.front().height, 64);
    }
}

// One table of command lines that must all end with status 1 and leave nothing behind. The files
// the cases refer to are made first, then each case runs the program once.
TEST_F(ExporterFixture, RefusalsPrintTheirOwnLines) {
    // The line only has to occur in the output. Some cases give just its beginning, because the
    // reader's own words about the damage follow.
    struct Case {
        char const* name;
        std::vector<std::string> args;
        std::string line;
    };
    // The Timeline element is still open when Project is closed, so this text is broken in its
    // structure, while the truncated one below simply ends halfway.
    VtMediaLibTest::writeText(folder.file("garbage.xml"), "<Project version=\"2.0\"><Timeline></Project>");
    std::string whole = projectDocument(*project);
    VtMediaLibTest::writeText(folder.file("truncated.xml"), whole.substr(0, whole.size() / 2));
    // Two steps of reading the settings are told apart: this file is no property list at all, the
    // next one is a proper list whose dictionary is empty, so it is refused for the missing common
    // settings.
    VtMediaLibTest::writeText(folder.file("bad.plist"), "not a property list");
    VtMediaLibTest::writeText(
        folder.file("empty.plist"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict/></plist>\n");
    // Serves twice: as a project folder that holds no project.xml, and as an output path that is a
    // folder. It has to stay empty, which the loop at the end checks.
    std::filesystem::create_directory(folder.file("movies"));
    // A canvas a document holds but no movie takes, and one with a side no document holds.
    for (auto const& [name, height] :
         {std::pair{"nocanvas.xml", 5.0f}, std::pair{"negativecanvas.xml", -5.0f}}) {
        // Both canvases are 0 wide. With height 5 the document reads and the export refuses it for
        // its size; with height -5 the reader already refuses the document, since a side runs from
        // 0 to 65535.
        auto canvasless = VtMediaLib::Project::create(30, 1);
        canvasless->execute(VtMediaLib::NewVisualMixerCmd::create(0.0f, height));
        canvasless->execute(VtMediaLib::NewAudioMixerCmd::create(44100, 16, 2));
        canvasless->execute(VtMediaLib::NewVisualTrackCmd::create(-1));
        VtMediaLibTest::writeText(folder.file(name), projectDocument(*canvasless));
    }
    // Only the width of 4 is under the smallest side of 8, so the canvas of the project, 64 x 48,
    // is not what gets refused.
    VtRenderLib::MCExporterSettings(4, 48).saveToFile(folder.file("tiny.plist"));
    // The settings files installed with the program are found from the program's path, so the
    // cases use the same files a user would pick.
    std::filesystem::path const resources =
        std::filesystem::path(VT_EXPORTER_PATH).parent_path().parent_path() / "share/veltrano";
    // Builds the sentence shared by two cases, which differ only in the installed file they name.
    // It points to the presets folder, so the expected text follows wherever the program was
    // built.
    auto editorsOwn = [&](char const* file) {
        return "error: unable to read the export settings file. " + (resources / file).string() +
               ": it holds the editor's own export options, not a whole export's settings; the presets in " +
               (resources / "ExporterSettings").string() + " are export settings files\n";
    };
    // A case is meant to have one thing wrong, with valid paths around it. The first one also
    // lacks --project, and still the unknown option has to be named. The canvas cases leave -s out
    // so that the size comes from the project, and the case with -p at the very end leaves the
    // option nothing to take as its value.
    std::vector<Case> cases = {
        {"an option not in the table",
         {"--outputFile", outputPath, "--colour", "red"},
         "error: --colour is not an option of VtExporter; nothing was exported (VtExporter --help lists the "
         "options)\n"},
        {"a malformed number",
         {"--project", projectPath, "--combinedSettings", settingsPath, "--outputFile", outputPath,
          "--debugAttachSleepSeconds", "soon"},
         "error: the value given to --debugAttachSleepSeconds is not a whole number; nothing was exported "
         "(give "
         "a whole number)\n"},
        {"an option given twice",
         {"-p", projectPath, "-s", settingsPath, "-o", outputPath, "-o", folder.file("other.mp4")},
         "error: -o (--outputFile) was given more than once; nothing was exported (give it once)\n"},
        {"an option without its value",
         {"-s", settingsPath, "-o", outputPath, "-p"},
         "error: -p (--project) needs a value; nothing was exported (write its value after it; VtExporter "
         "--help lists the options)\n"},
        {"a project that cannot be opened",
         {"--project", folder.file("none.xml"), "--combinedSettings", settingsPath, "--outputFile",
          outputPath},
         "error: unable to open project path. " + folder.file("none.xml") + ": No such file or directory\n"},
        {"a project that is a folder without a document",
         {"--project", folder.file("movies"), "--combinedSettings", settingsPath, "--outputFile", outputPath},
         "error: unable to open project path. " + folder.file("movies") +
             ": it is a folder that holds no project.xml\n"},
        {"a corrupt project",
         {"--project", folder.file("garbage.xml"), "--combinedSettings", settingsPath, "--outputFile",
          outputPath},
         "error: the project document " + folder.file("garbage.xml") + " cannot be read: "},
        {"a truncated project",
         {"--project", folder.file("truncated.xml"), "--combinedSettings", settingsPath, "--outputFile",
          outputPath},
         "error: the project document " + folder.file("truncated.xml") + " cannot be read: "},
        {"a bad settings file",
         {"--project", projectPath, "--combinedSettings", folder.file("bad.plist"), "--outputFile",
          outputPath},
         "error: unable to read the export settings file. " + folder.file("bad.plist") +
             ": not a property list with a dictionary at its root\n"},
        {"a settings file that is not there",
         {"--project", projectPath, "--combinedSettings", folder.file("none.plist"), "--outputFile",
          outputPath},
         "error: unable to read the export settings file. " + folder.file("none.plist") +
             ": No such file or directory\n"},
        {"a settings file without common settings",
         {"--project", projectPath, "--combinedSettings", folder.file("empty.plist"), "--outputFile",
          outputPath},
         "error: unable to read the export settings file. " + folder.file("empty.plist") +
             ": no \"commonSettings\" dictionary\n"},
        {"the MP4 method's own options",
         {"-p", projectPath, "-s", (resources / "Default_Export_Settings_Mainconcept.plist").string(), "-o",
          outputPath},
         editorsOwn("Default_Export_Settings_Mainconcept.plist")},
        {"a movie export component's session",
         {"-p", projectPath, "-s", (resources / "Default_Export_Settings_mpeg4.plist").string(), "-o",
          outputPath},
         editorsOwn("Default_Export_Settings_mpeg4.plist")},
        {"an output path that is a folder",
         {"--project", projectPath, "--combinedSettings", settingsPath, "--outputFile",
          folder.file("movies")},
         "error: the movie's path " + folder.file("movies") +
             " is a folder; nothing was exported (give the movie a file name, such as " +
             folder.file("movies/movie.mp4") + ")\n"},
        {"an output folder that is not there",
         {"-p", projectPath, "-s", settingsPath, "-o", folder.file("none/out.mp4")},
         "error: the folder " + folder.file("none") +
             " for the movie does not exist; nothing was exported (make the folder first, or give -o a path "
             "in "
             "a folder that exists)\n"},
        {"a word that belongs to no option",
         {"--project", projectPath, "--combinedSettings", settingsPath, "--outputFile", outputPath,
          "other.mp4"},
         "error: the argument \"other.mp4\" belongs to no option; nothing was exported (see VtExporter "
         "--help)\n"},
        {"an empty movie path",
         {"--project", projectPath, "--combinedSettings", settingsPath, "--outputFile", ""},
         "error: the movie's path (-o) is empty; nothing was exported\n"},
        {"an MP4 file named as another kind of movie",
         {"--project", projectPath, "--combinedSettings", settingsPath, "--outputFile",
          folder.file("out.avi")},
         "error: the settings write an MP4 file (.mp4), but " + folder.file("out.avi") +
             " is named as another kind of file; nothing was exported (name it " + outputPath + ")\n"},
        {"an MP4 file named as text",
         {"-p", projectPath, "-s", settingsPath, "-o", folder.file("out.txt")},
         "error: the settings write an MP4 file (.mp4), but " + folder.file("out.txt") +
             " is named with the extension .txt; nothing was exported (name it " + outputPath + ")\n"},
        {"an MP4 file named without an extension",
         {"-p", projectPath, "-o", folder.file("out")},
         "error: the settings write an MP4 file (.mp4), but " + folder.file("out") +
             " is named without an extension; nothing was exported (name it " + outputPath + ")\n"},
        {"a QuickTime movie named as an MP4 file",
         {"--project", projectPath, "--combinedSettings", (resources / "ExporterSettings/MOV.plist").string(),
          "--outputFile", outputPath},
         "error: the settings write a QuickTime movie (.mov), but " + outputPath +
             " is named as an MP4 file (.mp4); nothing was exported (name it " + folder.file("out.mov") +
             ")\n"},
        {"a codec plug-in that is not there",
         {"--project", projectPath, "--combinedSettings", settingsPath, "--outputFile", outputPath, "-c",
          folder.file("missing.component")},
         "Error -50 registering component at " + folder.file("missing.component") +
             "\nerror: a codec plug-in given with -c could not be loaded; nothing was exported\n"},
        {"a codec plug-in that is no plug-in",
         {"--project", projectPath, "--combinedSettings", settingsPath, "--outputFile", outputPath, "-c",
          folder.file("garbage.xml")},
         "error: a codec plug-in given with -c could not be loaded; nothing was exported\n"},
        {"a movie named only by its extension",
         {"-p", projectPath, "-s", settingsPath, "-o", folder.file(".mp4")},
         "error: the movie's name .mp4 is only an extension; nothing was exported (give it a name before the "
         "extension, such as " +
             folder.file("movie.mp4") + ")\n"},
        {"a progress identifier that is a path",
         {"-p", projectPath, "-s", settingsPath, "-o", outputPath, "-i", "/../../x"},
         "error: the progress identifier (-i) \"/../../x\" cannot name a shared-memory block: it holds a "
         "\"/\" after its first character; nothing was exported (give a plain name, such as export1)\n"},
        {"a progress identifier longer than a name",
         {"-p", projectPath, "-s", settingsPath, "-o", outputPath, "-i", std::string(300, 'p')},
         "error: the progress identifier (-i) \"" + std::string(300, 'p') +
             "\" cannot name a shared-memory block: it is 300 bytes long, and a name is at most 255; nothing "
             "was exported (give a plain name, such as export1)\n"},
        {"a canvas of no size",
         {"-p", folder.file("nocanvas.xml"), "-o", outputPath},
         "error: the project's canvas is 0 x 5 pixels, and a movie needs at least 8 each way; nothing was "
         "exported (give the project a canvas of at least 8 x 8)\n"},
        {"a canvas of a negative side",
         {"-p", folder.file("negativecanvas.xml"), "-o", outputPath},
         "error: the project document " + folder.file("negativecanvas.xml") +
             " cannot be read: The canvas's height \"-5\" is past what a canvas holds: 0 to 65535 pixels"},
        {"settings of a movie too small",
         {"-p", projectPath, "-s", folder.file("tiny.plist"), "-o", outputPath},
         "error: the settings make a movie of 4 x 48 pixels, and a movie needs at least 8 each way; nothing "
         "was exported (give settings of a larger size)\n"},
        {"an output folder that takes no files",
         {"--project", projectPath, "--combinedSettings", settingsPath, "--outputFile", "/proc/out.mp4"},
         "error: the export stopped: Can't write into the folder /proc: the folder takes no new files (No "
         "such "
         "file or directory); no movie was written\n"},
    };
    for (auto const& c : cases) {
        Result r = runExporter(c.args);
        // The same status for every kind of refusal, from a misspelt option to an export that
        // stopped at its output folder.
        EXPECT_EQ(r.status, 1) << c.name;
        // A search and not a comparison, because a case may print more than its line: the missing
        // plug-in, for one, is announced before its error.
        EXPECT_TRUE(contains(r.output, c.line)) << c.name << "\n" << r.output;
        // Every refusal is the program's own sentence, never a C++ exception's text.
        EXPECT_FALSE(contains(r.output, "exception")) << c.name << "\n" << r.output;
        // Covers the fixture's own movie path, which many cases give. The names below cover the
        // other paths the cases ask for or the program suggests, since a refused run must not
        // correct a name by itself and write there.
        EXPECT_TRUE(nothingAtTheOutput()) << c.name;
        for (char const* other : {"other.mp4", "out.txt", "out", "out.mov", "out.avi", ".mp4"})
            EXPECT_FALSE(std::filesystem::exists(folder.file(other))) << c.name << ": " << other;
        // Catches a movie put inside the folder, such as the movies/movie.mp4 that the message
        // suggests.
        EXPECT_TRUE(std::filesystem::is_empty(folder.file("movies"))) << c.name;
    }
}

// A file already at the movie's path, or a link there even to nothing, is left as it is and the export
// refused, unless the command line says to replace it.
TEST_F(ExporterFixture, AnExistingMovieIsReplacedOnlyWhenTheCommandLineSaysSo) {
    // Its text is compared after the refused run, so a file that was emptied or rewritten is
    // noticed as well as one that was removed.
    std::string const kept = "a movie of the user's";
    // The function puts the obstacle at the movie's path. It runs inside the loop, after the path
    // has been cleared, and not when the table is built.
    struct Case {
        char const* name;
        std::function<void()> make;
    };
    std::vector<Case> const cases = {
        {"a file", [&] { VtMediaLibTest::writeText(outputPath, kept); }},
        {"a link to nothing",
         [&] { std::filesystem::create_symlink(folder.file("nowhere.mp4"), outputPath); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left. For a link this removes the link itself and not what
        // it points to, and a path with nothing there is no error.
        std::filesystem::remove(outputPath);
        c.make();
        // The command line is complete and lacks only the option to replace, so the existing entry
        // is the one reason to refuse.
        Result const refused = runExporter(required());
        EXPECT_EQ(refused.status, 1) << refused.output;
        EXPECT_TRUE(contains(refused.output, "error: the movie " + outputPath +
                                                 " already exists; nothing was exported (give "
                                                 "--replaceOutputFile to replace it, or another -o)\n"))
            << refused.output;
        // The status is taken of the link itself. A plain exists() follows links and would say
        // that a link to nothing is not there, though it was left alone.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(outputPath)));
        // Follows the link, so the case of the link to nothing gives false and skips the
        // comparison of the contents.
        if (std::filesystem::is_regular_file(outputPath)) {
            std::ifstream in(outputPath);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
        }
        // The link's target must not appear: a program that opened the movie's path for writing
        // would have created the file through the link.
        EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere.mp4")));
    }
    // Either spelling of the option replaces it with the movie.
    for (char const* option : {"--replaceOutputFile", "-y"}) {
        SCOPED_TRACE(option);
        VtMediaLibTest::writeText(outputPath, kept);
        std::vector<std::string> args = required();
        args.push_back(option);
        Result const replaced = runExporter(args);
        // The movie is read below, so a failed export ends the test here with the program's
        // output.
        ASSERT_EQ(replaced.status, 0) << replaced.output;
        std::ifstream in(outputPath, std::ios::binary);
        std::string const written(std::istreambuf_iterator<char>(in), {});
        // An MP4 file starts with a box: four bytes of length, then its four-letter type, which is
        // ftyp for the first one. Had the old text been left in place, the same four bytes would
        // read "vie " from "a movie of the user's".
        EXPECT_EQ(written.substr(4, 4), "ftyp") << "an MP4 file stands where the user's file was";
    }
}

// A failed plug-in does not stop the next one from being tried. The user learns of both in one
// run, and only then is the export refused.
TEST_F(ExporterFixture, ComponentsAreAnnouncedInOrderAndOneThatCannotBeLoadedRefusesTheExport) {
    auto args = required();
    // Mixes the long and the short spelling to show that both feed one list in the order given.
    // The two developers' options come along to show that they are accepted and print nothing
    // here.
    args.insert(args.end(), {"--component", folder.file("A.component"), "-c", folder.file("B.component"),
                             "--fragmentShaderFile", "x.fs", "--debugAttachSleepSeconds", "0"});
    Result r = runExporter(args);
    // No space stands between "component" and the path in the announcement, while the error line
    // has one. The closing refusal comes once, after both plug-ins.
    std::string expected = "Registering component" + folder.file("A.component") + "\n" +
                           "Error -50 registering component at " + folder.file("A.component") + "\n" +
                           "Registering component" + folder.file("B.component") + "\n" +
                           "Error -50 registering component at " + folder.file("B.component") + "\n" +
                           "error: a codec plug-in given with -c could not be loaded; nothing was exported\n";
    // Compares the whole output and not a part of it, so the order, the repetition and the absence
    // of any further line are all held fast.
    EXPECT_EQ(r.output, expected);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(nothingAtTheOutput());
}

// Puts the project one level down, inside another root element. The reader has to find the Project
// element by itself and must not stumble over the closing tag that follows it.
TEST_F(ExporterFixture, AProjectInsideAWrapperIsReadFromItsProjectElement) {
    std::string wrapped =
        "<?xml version=\"1.0\"?>\n<ActionProject>\n" + projectDocument(*project) + "\n</ActionProject>\n";
    // Writes over the fixture's document, so the usual command line can be used unchanged.
    VtMediaLibTest::writeText(projectPath, wrapped);
    Result r = runExporter(required());
    // It gets as far as the export itself.
    EXPECT_FALSE(contains(r.output, "error: parsing")) << r.output;
    EXPECT_FALSE(contains(r.output, "Unexpected")) << r.output;
}

// A folder that takes no movie is refused before the export, naming it and why: a file where the
// folder should be (which stops the superuser too), and a folder the user may only read.
TEST_F(ExporterFixture, AnUnwritableOutputFolderFailsWithNothingWritten) {
    // An ordinary file used as if it were a folder. No process can make an entry under it,
    // whatever its rights.
    std::string const notAFolder = folder.file("plain");
    VtMediaLibTest::writeText(notAFolder, "x");
    std::filesystem::path const readOnly = folder.path() / "read-only";
    std::filesystem::create_directory(readOnly);
    // Replaces the folder's whole mode. Without the write bit no entry can be added, while the
    // read bit that stays lets the test list the folder afterwards.
    std::filesystem::permissions(readOnly,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The flag marks a case that depends on permission bits, which the superuser passes over. Such
    // a case has to run under a prefix that binds the exporter to them.
    struct Case {
        char const* name;
        std::string output;
        std::string line;
        bool heldToPermissions = false;
    };
    std::vector<Case> const cases = {
        {"a file", notAFolder + "/out.mp4",
         "error: " + notAFolder +
             " is a file, not a folder, so the movie cannot be written in it; nothing was exported (give -o "
             "a "
             "path in a folder)\n"},
        {"a read-only folder", (readOnly / "out.mp4").string(),
         "error: the movie cannot be written into the folder " + readOnly.string() +
             ": Permission denied; nothing was exported (give -o a path in a folder you may write to)\n",
         true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Three outcomes: an empty prefix when the case needs none, a shell prefix when the
        // exporter has to be held to permissions, and no value when that cannot be arranged here.
        // Only the last one skips the case.
        std::optional<std::string> const prefix =
            c.heldToPermissions ? VtMediaLibTest::heldToPermissionsShellPrefix() : std::string();
        if (!prefix)
            continue;
        auto args = required();
        // The movie's path is the last of the required arguments, so this swaps the output and
        // leaves the valid project and settings.
        args.back() = c.output;
        Result const r = runExporter(args, *prefix);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_TRUE(contains(r.output, c.line)) << r.output;
    }
    // The one byte written above is still the whole file.
    EXPECT_EQ(std::filesystem::file_size(notAFolder), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(readOnly));
    // Gives the owner full rights again before the fixture's folder is cleared away.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

// Starts with a block of the same name already in place. The run has to take the name over without
// an error and must not leave the block behind.
TEST_F(ExporterFixture, AProgressBlockLivesOnlyAsLongAsTheRun) {
    // The process id keeps two test runs on one machine from sharing a block, as these names are
    // valid for the whole system and not for one folder.
    std::string id = "vtExporterTest" + std::to_string(::getpid());
    // On Linux a POSIX shared-memory object shows up as a file under this folder, so the test can
    // place one and look for it with ordinary file calls.
    std::string block = "/dev/shm/" + id;
    VtMediaLibTest::writeText(block, "stale block of an earlier crash");
    auto args = required();
    args.insert(args.end(), {"--progressIdentifier", id});
    Result r = runExporter(args);
    // This text would mean that the leftover block got in the run's way.
    EXPECT_FALSE(contains(r.output, "Exception writing to shared memory")) << r.output;
    EXPECT_FALSE(std::filesystem::exists(block)) << "removed when the run ends, whatever its result";
}

// The MP4 pipeline loads the GL driver for the first frame it draws: a movie laid whole on a canvas of
// its own size goes to the encoder as decoded pictures and the run never loads it (nor asks a driver
// anything); the same movie on a larger canvas is drawn and loads it. The dynamic linker names every
// library loaded at run time.
TEST(VtExporterDriverTest, TheGLDriverIsLoadedOnlyWhenAFrameIsDrawn) {
    // Runs the same movie through two canvases and compares what the process loaded. Each run is a
    // new process, so a library loaded by the first cannot show up in the second.
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("click.mp4");
    VtMediaLibTest::writeClickMovie(movie, 30);
    // The flag tells whether the frames have to be drawn, and with it each expectation below: the
    // log line of undrawn frames has to be there when it is false, and the two libraries when it
    // is true.
    struct Case {
        int width, height;
        bool drawn;
    };
    // At 64 x 48 the canvas matches the movie and its decoded pictures can pass straight on. At
    // 128 x 96 the movie no longer covers the canvas at its own size, so every frame has to be
    // composed.
    for (Case const c : {Case{64, 48, false}, Case{128, 96, true}}) {
        SCOPED_TRACE(c.width);
        std::string const document = folder.file("project.xml");
        VtMediaLibTest::writeText(document,
                                  projectDocument(*VtTest::projectOfMovie(movie, c.width, c.height)));
        std::string const settings = folder.file("settings.plist");
        // The settings take the canvas's size, so no scaling between canvas and movie can be the
        // reason for drawing.
        ASSERT_TRUE(VtRenderLib::MCExporterSettings(c.width, c.height).saveToFile(settings));
        std::string const output = folder.file("out.mp4");
        // Both passes write to one path, and a movie left by the first would have the second
        // refused.
        std::filesystem::remove(output);
        // With LD_DEBUG=files the GNU dynamic linker reports each library on the error stream.
        // That is why this test does not use runExporter, which discards that stream, but joins it
        // to the output.
        Result const r = VtExporterTest::runShellCommand(
            "LD_DEBUG=files VT_LOG=info " +
            VtExporterTest::commandLine(VT_EXPORTER_PATH, {"-p", document, "-s", settings, "-o", output},
                                        "2>&1"));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_GT(std::filesystem::file_size(output), 0u);
        // Comparing two truth values checks both directions at once: the line has to be there when
        // nothing is drawn and has to be absent when something is.
        EXPECT_EQ(contains(r.output, "Export: 90 frames went to the encoder as decoded movie pictures"),
                  !c.drawn)
            << r.output;
        // Mesa's EGL vendor library comes with the display, before any driver.
        EXPECT_EQ(contains(r.output, "file=libEGL_mesa"), c.drawn) << r.output;
        // Mesa's drivers carry this ending in their file names, so it stands for the driver
        // itself, apart from the EGL library checked above.
        EXPECT_EQ(contains(r.output, "_dri.so"), c.drawn) << r.output;
        EXPECT_FALSE(contains(r.output, "Error querying")) << r.output;
    }
}

// A document that does not read is refused with what the reader found in it and where, not with the
// reading of an empty text.
TEST_F(ExporterFixture, ARefusedDocumentSaysWhatTheReaderFoundAndWhere) {
    // The damaged texts are made from a document that reads, so what the reader reports comes from
    // the damage alone.
    std::string const whole = projectDocument(*project);
    // Keeps five characters from where the tag begins, which is "<Time". The text thus ends in the
    // middle of a tag's name, with the elements around it still open.
    std::string const cut = whole.substr(0, whole.find("<Timeline") + 5);
    int const cutLine = int(std::count(cut.begin(), cut.end(), '\n')) + 1;
    // The pieces are searched for one by one, because the column and the reader's own wording
    // between them are not fixed by the test.
    struct Case {
        char const* name;
        std::string text;
        std::vector<std::string> lines;
    };
    std::string const path = folder.file("document.xml");
    // The words "hello, world" are 12 bytes, the number the message has to give. The declaration
    // in the last case takes up one line of its own and moves the cut down by one, so the reported
    // line has to count from the start of the file.
    std::vector<Case> const cases = {
        {"an empty document",
         "",
         {"error: the project document " + path + " holds no project: the file is empty\n"}},
        {"a document of words",
         "hello, world",
         {"error: the project document " + path +
          " holds no project: no <Project> element in its 12 bytes, which begin \"hello, world\"\n"}},
        {"a document cut short",
         cut,
         {"error: the project document " + path + " cannot be read: ",
          " at line " + std::to_string(cutLine) + ", column ",
          "; nothing was exported (a document cut short or damaged: save the project again from the "
          "editor)\n"}},
        {"a document cut short after a declaration",
         "<?xml version=\"1.0\"?>\n" + cut,
         {"error: the project document " + path + " cannot be read: ",
          " at line " + std::to_string(cutLine + 1) + ", column "}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VtMediaLibTest::writeText(path, c.text);
        Result const r = runExporter({"-p", path, "-s", settingsPath, "-o", outputPath});
        EXPECT_EQ(r.status, 1) << r.output;
        for (std::string const& line : c.lines)
            EXPECT_TRUE(contains(r.output, line)) << line << "\n" << r.output;
        // This would be the complaint of a reader that went on with an empty text and tried to
        // take values from it.
        EXPECT_FALSE(contains(r.output, "not a number")) << r.output;
        EXPECT_FALSE(contains(r.output, "exception")) << r.output;
        EXPECT_TRUE(nothingAtTheOutput());
    }
}

// A clip the document places before tick 0 (as an end time set over the bus once could) is no movie
// to export in silence: the run names the clip and its start and writes nothing. The same document with
// its clips at 0 exports.
TEST(VtExporterMediaTest, AClipBeforeTickZeroRefusesTheExportNamingTheClip) {
    // Exports one project twice, with its clips moved before tick 0 and as it was written. The
    // second run shows that the start alone caused the refusal.
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("take.mp4");
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30, 64, 48, 30}},
                               {VtMediaLibTest::AudioShape{}});
    std::string const settings = folder.file("settings.plist");
    ASSERT_TRUE(VtRenderLib::MCExporterSettings(64, 48).saveToFile(settings));
    // The untouched document is kept in memory, both to derive the early one and to write it again
    // at the end.
    std::string const written = projectDocument(*VtTest::projectOfMovie(movie, 64, 48));
    // Replaces every start of exactly 0 in the document, so each clip that began there now begins
    // at -60. Other starts do not match, because the closing quote is part of the pattern.
    std::string const early = std::regex_replace(written, std::regex(" start=\"0\""), " start=\"-60\"");
    // Makes sure that the pattern matched. If the document's way of writing a start changes, the
    // test stops here with a clear reason and does not go on with an unchanged project.
    ASSERT_NE(early, written);
    std::string const document = folder.file("project.xml");
    VtMediaLibTest::writeText(document, early);
    std::string const output = folder.file("early.mp4");
    Result const refused = runExporter({"-p", document, "-s", settings, "-o", output});
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_TRUE(contains(refused.output, "error: the project document " + document + " cannot be read: "))
        << refused.output;
    // A pattern, because the kind of clip, its number and its line depend on the document. The
    // start of -60 and the allowed range are fixed.
    EXPECT_TRUE(std::regex_search(
        refused.output, std::regex("[A-Za-z]+ [0-9]+ starts at tick -60, before tick 0: a clip lies "
                                   "within ticks 0 to 16777216 at line [0-9]+")))
        << refused.output;
    EXPECT_FALSE(std::filesystem::exists(output));

    // Same path, settings and output as before. The refused run wrote nothing, so the movie's path
    // is still free.
    VtMediaLibTest::writeText(document, written);
    Result const exported = runExporter({"-p", document, "-s", settings, "-o", output});
    EXPECT_EQ(exported.status, 0) << exported.output;
    EXPECT_TRUE(std::filesystem::exists(output));
}

// A movie that is gone, empty, damaged, in a folder the user may not enter or under a name longer than
// the file system allows is not silently exported as nothing: the run names each file with why and
// writes nothing, unless the command line asks for missing media to be rendered offline, as the editor
// shows them.
TEST(VtExporterMediaTest, MediaThatAreNotThereRefuseTheExportUnlessAskedToRenderThemOffline) {
    // Each case makes a good movie and a project of it, then spoils one thing and exports twice:
    // once to be refused, once with missing media allowed.
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("take.mp4");
    std::string const locked = folder.file("locked/take.mp4");
    // No file can be created under this name. The case therefore writes its movie under the
    // ordinary name and only changes the path inside the document.
    std::string const overlong = folder.file(VtMediaLibTest::overlongName(".mp4"));
    std::filesystem::create_directories(folder.path() / "locked");
    std::string const document = folder.file("project.xml");
    std::string const settings = folder.file("settings.plist");
    ASSERT_TRUE(VtRenderLib::MCExporterSettings(64, 48).saveToFile(settings));
    // Holds the locked folder from one case's damage to the end of its pass. It is declared after
    // the scratch folder and so is released before that folder is removed, even if the test ends
    // early.
    std::optional<VtMediaLibTest::LockedFolder> lock;
    // Where the movie is written and what the message names are separate fields, because in the
    // over-long case they differ. The damage runs after both the movie and the document have been
    // made.
    struct Case {
        char const* name;
        std::string written;
        std::function<void()> damage;
        std::string named;
        std::string why;
        bool heldToPermissions = false;
    };
    std::vector<Case> const cases = {
        {"gone", movie, [&] { std::filesystem::remove(movie); }, movie, "the file is missing"},
        {"empty", movie, [&] { VtMediaLibTest::writeText(movie, ""); }, movie, "the file is empty"},
        {"damaged", movie, [&] { VtMediaLibTest::writeText(movie, std::string(4096, 'Z')); }, movie,
         "the file is damaged or is not a movie, sound or picture"},
        {"in a locked folder", locked, [&] { lock.emplace(folder.path() / "locked"); }, locked,
         "Permission denied", true},
        {"under an over-long name", movie,
         [&] {
             // Reads the document into a string. The temporary stream is closed at the end of the
             // next statement, before the same file is written again.
             std::stringstream text;
             text << std::ifstream(document).rdbuf();
             std::string named = text.str();
             // Changes every mention of the movie's path. The search goes on behind the name just
             // put in, so the inserted text is never searched itself and the loop ends.
             for (auto at = named.find(movie); at != std::string::npos;
                  at = named.find(movie, at + overlong.size()))
                 named.replace(at, movie.size(), overlong);
             VtMediaLibTest::writeText(document, named);
         },
         overlong, "File name too long"},
    };
    std::string skipped;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the locked folder depends on permissions. Where the exporter cannot be held to
        // them, the case is noted and left out while the others still run.
        std::optional<std::string> const prefix =
            c.heldToPermissions ? VtMediaLibTest::heldToPermissionsShellPrefix() : std::string();
        if (!prefix) {
            skipped += std::string(" ") + c.name;
            continue;
        }
        // The movie is made anew for every case, since the one before may have removed, emptied or
        // overwritten it.
        VtMediaLibTest::writeMedia(c.written, {VtMediaLibTest::VideoShape{30, 64, 48, 30}},
                                   {VtMediaLibTest::AudioShape{}});
        VtMediaLibTest::writeText(document, projectDocument(*VtTest::projectOfMovie(c.written, 64, 48)));
        // Has to come after the document is written: the over-long case edits that document, and
        // writing it later would undo the change.
        c.damage();
        // Every case gets a movie name of its own. The offline run below leaves a movie behind,
        // and a shared path would have the next case refused for that and not for its media.
        std::string const output = folder.file(std::string(c.name) + ".mp4");
        Result const refused = runExporter({"-p", document, "-s", settings, "-o", output}, *prefix);
        EXPECT_EQ(refused.status, 1) << refused.output;
        EXPECT_TRUE(
            contains(refused.output, "error: media file not available: " + c.named + ": " + c.why + "\n"))
            << refused.output;
        EXPECT_FALSE(std::filesystem::exists(output));
        // The damage, and the lock if there is one, are still in place, so the added option is the
        // only difference from the refused run. The same output path also works only because that
        // run wrote nothing.
        Result const offline =
            runExporter({"-p", document, "-s", settings, "-o", output, "--allowOfflineMedia"}, *prefix);
        EXPECT_EQ(offline.status, 0) << offline.output;
        EXPECT_TRUE(std::filesystem::exists(output));
        // Opens the folder again before the next case. It does nothing in the cases that locked
        // nothing.
        lock.reset();
    }
    // Comes after the loop, so the cases that could run have been checked before the test reports
    // itself as skipped.
    if (!skipped.empty())
        GTEST_SKIP() << "without setpriv the superuser's exporter is not held to a folder's permissions:"
                     << skipped;
}

// A disk that fills up during the export: what the run prints names the cause, and nothing is left
// behind. The disk is a small file system of the run's own.
TEST(VtExporterMediaTest, AFullDiskIsNamedInWhatTheRunPrints) {
    // Mounting a file system takes the superuser's rights, and unshare keeps the mount away from
    // the rest of the machine. Without both there is no disk to fill.
    if (::geteuid() != 0 || VtExporterTest::runShellCommand("command -v unshare >/dev/null").status != 0)
        GTEST_SKIP() << "a small file system of its own needs unshare and the superuser";
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("take.mp4");
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{90, 320, 240, 30}},
                               {VtMediaLibTest::AudioShape{}});
    std::string const document = folder.file("project.xml");
    VtMediaLibTest::writeText(document, projectDocument(*VtTest::projectOfMovie(movie, 320, 240)));
    // An ordinary folder that serves as the mount point. The project, the movie and the settings
    // lie outside it, so they remain readable and take none of its space.
    std::string const disk = folder.file("disk");
    std::filesystem::create_directories(disk);
    // Full before the movie's first frames (4 KiB) or among them, in the H.264 encoder's output.
    struct Case {
        // Chooses the kind of movie, and with it the settings and the extension. The size is kept
        // as text because it goes into the mount command unchanged.
        bool quickTime;
        char const* size;
    };
    for (Case const c : {Case{false, "4k"}, Case{false, "24k"}, Case{true, "4k"}}) {
        bool const quickTime = c.quickTime;
        SCOPED_TRACE(std::string(quickTime ? "QuickTime, " : "MP4, ") + c.size);
        std::string const settings = folder.file("settings.plist");
        // The settings have to fit the extension chosen below, or the run would be refused for the
        // name before it wrote a byte. The test macros are made to stand in an if and else without
        // braces.
        if (quickTime)
            ASSERT_TRUE(VtRenderLib::QTExporterSettings(
                            320, 240,
                            VtRenderLib::makeCompressionSettings(VtRenderLib::VideoCompressionSettings{
                                VtRenderLib::fourCharCode("avc1"), 24, 1000, 1000, 30, 30}),
                            VtRenderLib::makeCompressionSettings(VtRenderLib::AudioCompressionSettings{}),
                            nullptr)
                            .saveToFile(settings));
        else
            ASSERT_TRUE(VtRenderLib::MCExporterSettings(320, 240).saveToFile(settings));
        std::string const output = disk + (quickTime ? "/out.mov" : "/out.mp4");
        // The path given to -t lies on the small disk too, so what the run puts there counts
        // against the same few kilobytes and shows in the listing if it stays.
        std::string const run = VtExporterTest::commandLine(
            VT_EXPORTER_PATH, {"-p", document, "-s", settings, "-o", output, "-t", disk + "/part"},
            "2>/dev/null");
        // The mount is private to the inner shell and gone when that ends, so the listing has to
        // be made there, right after the run. The status is saved first because echo would replace
        // it. The disk's path is quoted for the inner shell and the whole script once more for the
        // outer one. If the mount fails, nothing after it runs.
        Result const r = VtExporterTest::runShellCommand(
            "unshare -m sh -c " +
            VtExporterTest::shellQuote("mount -t tmpfs -o size=" + std::string(c.size) + " tmpfs " +
                                       VtExporterTest::shellQuote(disk) + " && { " + run +
                                       "; status=$?; echo \"left: $(ls -A " +
                                       VtExporterTest::shellQuote(disk) + ")\"; exit $status; }"));
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_TRUE(contains(r.output, "No space left on device")) << r.output;
        // An empty folder leaves nothing between the label and the line break. A forgotten file
        // would follow the label, as in "left: out.mp4". The listing includes hidden names, so a
        // temporary file with a leading dot is seen too.
        EXPECT_TRUE(contains(r.output, "left: \n")) << r.output;
    }
}

namespace {

// The export settings the editor's scripted export hands the exporter: H.264 pictures and PCM sound in
// a QuickTime movie, converted to MP4 with AAC sound afterwards, at the given size.
std::string scriptedExportSettings(VtMediaLibTest::ScratchFolder const& folder, int width, int height) {
    // The named parts of the settings are installed with the program, so the movie is made with
    // the installed files and not with copies of the test's own.
    std::filesystem::path const resources =
        std::filesystem::path(VT_EXPORTER_PATH).parent_path().parent_path() / "share/veltrano/ExportSettings";
    VtRenderLib::QTExporterSettings settings;
    settings.common().setWidth(width);
    settings.common().setHeight(height);
    // These checks let the function go on after a failure. The stopping kind returns without a
    // value and cannot be used in a function that gives back a string.
    EXPECT_TRUE(settings.loadVideoSettingsFromFile(
        (resources / "h264.30fps.SinglePass.KFrate150.highQuality.frameReordering").string()));
    EXPECT_TRUE(settings.loadAudioSettingsFromFile((resources / "PCM.32bit.float.44100.stereo").string()));
    EXPECT_TRUE(settings.loadPostProcessSettingsFromExportSessionFile(
        (resources / "MP4VideoPassThroughAACAudio96kb44kHz.plist").string()));
    // The size is part of the name, as in scripted-97x65.plist, so the settings for one canvas
    // never overwrite those for another in the shared folder.
    std::string const path =
        folder.file("scripted-" + std::to_string(width) + "x" + std::to_string(height) + ".plist");
    EXPECT_TRUE(settings.saveToFile(path));
    return path;
}

} // namespace

// A canvas with an odd side exports at the even size below it, whichever way the export is made: the
// MP4 preset, and the settings of the editor's scripted export.
TEST(VtExporterPackageTest, AnOddCanvasExportsAtTheEvenSizeBelowItWithEitherMethod) {
    // Exports each canvas with the preset and with the scripted settings, checks both sizes, then
    // compares the two movies' first pictures with each other.
    VtMediaLibTest::ScratchFolder folder;
    std::string const movie = folder.file("take.mp4");
    // At 160 x 120 the movie is larger than any of the canvases below.
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{10, 160, 120, 30}},
                               {VtMediaLibTest::AudioShape{}});
    struct Case {
        int width, height;
    };
    // Both sides odd, only the height odd, and 9 x 9, which comes down to 8 x 8, the smallest
    // movie the exporter makes.
    for (Case const c : {Case{97, 65}, Case{96, 65}, Case{9, 9}}) {
        // Empty at the start of every size, so a scripted movie is compared only with the preset's
        // movie of the same canvas.
        std::optional<VtExporterTest::Picture> preset;
        // The preset has to come first, since its picture is what the second pass is measured
        // against.
        for (bool const scripted : {false, true}) {
            std::string const name = std::to_string(c.width) + "x" + std::to_string(c.height);
            SCOPED_TRACE(name + (scripted ? ", scripted settings" : ", MP4 preset"));
            std::string const document = folder.file(name + ".xml");
            VtMediaLibTest::writeText(document,
                                      projectDocument(*VtTest::projectOfMovie(movie, c.width, c.height)));
            std::string const output = folder.file(name + (scripted ? "-scripted" : "") + ".mp4");
            // Without -s the program takes its MP4 preset and sizes it by the canvas. The scripted
            // pass adds a settings file that names the odd size itself, so there the rounding has
            // to happen to the settings.
            std::vector<std::string> args = {"-p", document, "-o", output};
            if (scripted)
                args.insert(args.end(), {"-s", scriptedExportSettings(folder, c.width, c.height)});
            Result const r = runExporter(args);
            ASSERT_EQ(r.status, 0) << r.output;
            std::vector<VtExporterTest::Picture> const pictures = VtExporterTest::decodePictures(output);
            ASSERT_FALSE(pictures.empty());
            VtExporterTest::Picture const& first = pictures.front();
            // Clearing the lowest bit gives the even number at or below a side: 97 becomes 96, 65
            // becomes 64, 9 becomes 8, and 96 stays. The test stops on a wrong size, because the
            // points compared below are taken from this picture's sides and have to lie in the
            // other one too.
            ASSERT_EQ(first.width, c.width & ~1);
            ASSERT_EQ(first.height, c.height & ~1);
            if (!preset) {
                // A copy, because the decoded pictures are gone at the end of this pass.
                preset = first;
                continue;
            }
            // Both show the same canvas: its corners and its centre alike.
            for (auto const& [x, y] : std::vector<std::pair<int, int>>{{0, 0},
                                                                       {first.width - 1, 0},
                                                                       {first.width / 2, first.height / 2},
                                                                       {0, first.height - 1},
                                                                       {first.width - 1, first.height - 1}}) {
                VtExporterTest::Rgb const wanted = preset->at(x, y);
                // Compares with a tolerance, since the two movies go through different settings
                // and compression does not keep colours exact.
                EXPECT_TRUE(VtExporterTest::near(first.at(x, y), wanted))
                    << x << ", " << y << ": " << first.at(x, y).r << " " << first.at(x, y).g << " "
                    << first.at(x, y).b << " where the MP4 preset shows " << wanted.r << " " << wanted.g
                    << " " << wanted.b;
            }
        }
    }
}
