// VtSampleProject as scripts/run and a user at a terminal start it: what each command line prints, its
// exit status, and what it leaves in the folder it was started in.
#include "ProgramRun.h"
#include "fixtures/MediaFixtures.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs the program in `folder` with its standard error joined to its output.
VtExporterTest::ProgramResult runSampleProject(std::filesystem::path const& folder,
                                               std::vector<std::string> const& args) {
    return VtExporterTest::runShellCommand("cd " + VtExporterTest::shellQuote(folder.string()) + " && " +
                                           VtExporterTest::commandLine(VT_SAMPLE_PROJECT_PATH, args, "2>&1"));
}

} // namespace

TEST(SampleProjectTest, CommandLinesThatMakeNoSampleLeaveNothingBehind) {
    struct Case {
        char const* name;
        std::vector<std::string> args;
        int status;
        char const* says;
    };
    std::vector<Case> const cases = {
        {"help", {"--help"}, 0, "VtSampleProject: makes the sample that scripts/run exports"},
        {"short help", {"-h"}, 0, "usage: VtSampleProject <folder>"},
        {"nothing", {}, 2, "usage: VtSampleProject <folder>"},
        {"an option it does not have", {"--folder"}, 2, "usage: VtSampleProject <folder>"},
        {"two folders", {"a", "b"}, 2, "usage: VtSampleProject <folder>"},
        {"an empty name", {""}, 2, "usage: VtSampleProject <folder>"},
    };
    for (Case const& c : cases) {
        VtMediaLibTest::ScratchFolder folder;
        VtExporterTest::ProgramResult const r = runSampleProject(folder.path(), c.args);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << "\n" << r.output;
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << c.name;
    }
}

TEST(SampleProjectTest, AFolderReceivesTheSampleAndItsDocumentsPathIsPrinted) {
    VtMediaLibTest::ScratchFolder folder;
    VtExporterTest::ProgramResult const r = runSampleProject(folder.path(), {"sample"});
    ASSERT_EQ(r.status, 0) << r.output;
    std::filesystem::path const sample = folder.path() / "sample";
    // The document's path is the last line; the encoder's statistics are no output of the program.
    std::string const last = (sample / "sample.xml").string() + "\n";
    ASSERT_GE(r.output.size(), last.size()) << r.output;
    EXPECT_EQ(r.output.substr(r.output.size() - last.size()), last) << r.output;
    EXPECT_EQ(r.output.find("x264"), std::string::npos) << r.output;
    for (char const* name : {"sample.xml", "sample-bars.mp4", "sample-mp4.plist"})
        EXPECT_TRUE(std::filesystem::exists(sample / name)) << name;
}

// The editor opens the sample as a package: its document names the movie inside the package relative
// to it, so the package can be moved whole.
TEST(SampleProjectTest, TheSampleIsAlsoAPackageHoldingItsMovie) {
    VtMediaLibTest::ScratchFolder folder;
    VtExporterTest::ProgramResult const r = runSampleProject(folder.path(), {"sample"});
    ASSERT_EQ(r.status, 0) << r.output;
    std::filesystem::path const package = folder.path() / "sample" / "sample.vlproj";
    ASSERT_TRUE(std::filesystem::is_regular_file(package / "project.xml"));
    EXPECT_TRUE(std::filesystem::is_directory(package / "recordings"));
    std::vector<std::filesystem::path> movies;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(package / "media"))
        if (entry.is_regular_file())
            movies.push_back(entry.path());
    ASSERT_EQ(movies.size(), 1u);
    EXPECT_EQ(movies.front().filename(), "sample-bars.mp4");
    EXPECT_EQ(std::filesystem::file_size(movies.front()),
              std::filesystem::file_size(folder.path() / "sample" / "sample-bars.mp4"));
    std::string const relative = "./" + std::filesystem::relative(movies.front(), package).generic_string();
    std::ifstream document(package / "project.xml");
    std::string const text((std::istreambuf_iterator<char>(document)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"" + relative + "\""), std::string::npos) << text;
    EXPECT_EQ(text.find(package.string()), std::string::npos) << text;
}
