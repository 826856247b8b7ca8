/*
 * Saves a project holding one real movie into a package folder and checks what is left on disk and
 * what reads back. A save goes through writeOutXML, which returns 0 or an error code and writes
 * either the document or, for an autosave, a separate file beside it. The checks on reading take
 * the text from projectXML and hand it to verifyXMLPath as a file or to DocumentReadBack as a
 * stream. The fixture builds package, movie and project anew for each test, so tests may damage
 * them freely.
 */
#include "editor/core/project/ProjectDocumentFile.h"

#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "editor/core/project/DocumentReadBack.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "support/FileText.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace ProjectDocumentFile = VtEditor::ProjectDocumentFile;
namespace fs = std::filesystem;

namespace {

using VtEditorTest::readFile;

// The project is declared after the scratch folder, so it is destroyed first, while the folder
// object still exists.
class ProjectDocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Creating the movie's folder creates the package too. The movie has to be there before
        // the load command names it.
        fs::create_directories(media().parent_path());
        VtMediaLibTest::writeMedia(media().string(), {VtMediaLibTest::VideoShape{}}, {});
        project = ZuMediaLib::ZuProject::create(30, 1);
        project->execute(VtMediaLib::LoadSourceCmd::create(media().string()));
    }
    fs::path package() const { return m_scratch.path() / "Demo.vlproj"; }
    // The movie lies inside the package so that the document can name it by a path starting with
    // "./media".
    fs::path media() const { return package() / "media" / "4743417761480000000" / "clip.mov"; }
    // Everything in the package but its media.
    std::set<std::string> entries() const {
        // Only the top level is listed, and as a whole set, so a temporary file left behind by a
        // save makes the comparison fail.
        std::set<std::string> names;
        for (auto const& entry : fs::directory_iterator(package()))
            if (entry.path().filename() != "media")
                names.insert(entry.path().filename().string());
        return names;
    }

    VtMediaLibTest::ScratchFolder m_scratch;
    std::shared_ptr<ZuMediaLib::ZuProject> project;
};

TEST_F(ProjectDocumentFileTest, PackagePathsStayTheSameThroughRepeatedSaves) {
    ASSERT_EQ(ProjectDocumentFile::writeOutXML(*project, package().string(), false, true), 0);
    std::string const first = readFile(package() / "project.xml");
    EXPECT_NE(first.find("\"./media/4743417761480000000/clip.mov\""), std::string::npos) << first;
    EXPECT_EQ(entries(), (std::set<std::string>{"project.xml"}));

    // Read back and saved again, three times: the document does not change.
    for (int round = 0; round < 3; ++round) {
        // Each round parses with a new parser and saves the project just read, not the fixture's,
        // so a path that grew or turned absolute on the way would show. The prefix is set before
        // parsing because the document's media paths are relative to the package.
        ZuMediaLib::ZuParser parser(nullptr, nullptr);
        parser.setPathPrefix(package().string());
        std::ifstream in(package() / "project.xml", std::ios::binary);
        auto const read = parser.parseProject(in);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(ProjectDocumentFile::writeOutXML(*read, package().string(), false, true), 0);
        // The comparison is with the first save, not the previous round, so small changes cannot
        // add up unseen.
        EXPECT_EQ(readFile(package() / "project.xml"), first) << "round " << round;
    }
}

TEST_F(ProjectDocumentFileTest, AMediumChangedAfterItsDocumentWasWrittenStillReadsBack) {
    // The document names the file's date as the save found it; the file changes before the document is
    // read back (a recording still being written, a copy finishing).
    fs::create_directories(package());
    // The text is made once, before the loop, so in both rows it carries the date of the movie
    // that SetUp wrote.
    std::string const text = ProjectDocumentFile::projectXML(*project, package().string());
    struct Case {
        char const* what;
        VtMediaLibTest::VideoShape shape;
    };
    // The same tracks, the file only newer; then a movie two seconds longer, which reads back offline.
    Case const cases[] = {
        {"written again alike", VtMediaLibTest::VideoShape{}},
        {"two seconds longer", VtMediaLibTest::VideoShape{.frames = 70}},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.what);
        VtMediaLibTest::writeMedia(media().string(), {row.shape}, {});
        // Moving the date an hour on makes it differ even when the rewrite falls within the same
        // clock tick as the first write.
        fs::last_write_time(media(), fs::last_write_time(media()) + std::chrono::hours(1));
        // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
        // closed before the check opens the file.
        std::ofstream(package() / "written.xml", std::ios::trunc | std::ios::binary) << text;
        EXPECT_EQ(
            ProjectDocumentFile::verifyXMLPath((package() / "written.xml").string(), package().string()), 0);
        EXPECT_FALSE(fs::exists(package() / "ErrorProject.xml"));
        // The save's own check, reading while the document arrives.
        VtEditor::DocumentReadBack readBack(package().string());
        // The answer is asked for only after finish has marked the end of the document.
        readBack.stream() << text;
        readBack.finish();
        EXPECT_EQ(readBack.answer(), 0);
    }
}

TEST_F(ProjectDocumentFileTest, AutosaveWritesItsOwnFileAndLeavesTheDocument) {
    ASSERT_EQ(ProjectDocumentFile::writeOutXML(*project, package().string(), false, true), 0);
    std::string const saved = readFile(package() / "project.xml");
    // The added mixer makes the autosave differ from the saved document; otherwise a save into the
    // wrong file could go unnoticed.
    project->execute(VtMediaLib::NewMixerCmd::create("Second"));
    ASSERT_EQ(ProjectDocumentFile::writeOutXML(*project, package().string(), true, false), 0);
    EXPECT_EQ(readFile(package() / "project.xml"), saved);
    EXPECT_EQ(readFile(package() / "~project.xml"),
              ProjectDocumentFile::projectXML(*project, package().string()));
    EXPECT_NE(readFile(package() / "~project.xml"), saved);
    EXPECT_EQ(entries(), (std::set<std::string>{"project.xml", "~project.xml"}));
}

TEST_F(ProjectDocumentFileTest, AWriteThatFailsLeavesTheOldDocumentWhole) {
    ASSERT_EQ(ProjectDocumentFile::writeOutXML(*project, package().string(), false, true), 0);
    std::string const saved = readFile(package() / "project.xml");
    // Forty more mixers make the new document longer than the old one, whose size becomes the
    // limit, so the write has to break off partway.
    for (int i = 0; i < 40; ++i)
        project->execute(VtMediaLib::NewMixerCmd::create("Mixer " + std::to_string(i)));
    ASSERT_GT(ProjectDocumentFile::projectXML(*project, package().string()).size(), saved.size());

    // Writes past the old document's size fail as on a full disk.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // By default this signal ends the process. Ignored, it lets the write return an error that the
    // save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered, since an ordinary process could not raise a lowered hard
    // limit again.
    small.rlim_cur = saved.size();
    // The listing's own descriptor is counted both before and after, so it cancels out.
    auto const openFiles = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    auto const openBefore = openFiles();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The codes are kept and compared after the limit is restored, because it applies to every
    // file the process writes, a redirected test log included.
    int const code = ProjectDocumentFile::writeOutXML(*project, package().string(), false, true);
    int const autoCode = ProjectDocumentFile::writeOutXML(*project, package().string(), true, false);
    setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_EQ(code, -20);
    EXPECT_EQ(autoCode, -20);
    EXPECT_EQ(readFile(package() / "project.xml"), saved);
    // Neither the autosave file nor a temporary one remains after the two failures.
    EXPECT_EQ(entries(), (std::set<std::string>{"project.xml"}));
    // The failed temporary files are closed, not only removed.
    EXPECT_EQ(openFiles(), openBefore);
}

TEST_F(ProjectDocumentFileTest, ADocumentThatDoesNotReadBackIsKeptAsTheErrorProject) {
    fs::create_directories(package());
    struct Case {
        char const* what;
        std::string text;
        int code;
    };
    Case const cases[] = {
        {"the project's own document", ProjectDocumentFile::projectXML(*project, package().string()), 0},
        {"cut short", ProjectDocumentFile::projectXML(*project, package().string()).substr(0, 120), 237},
        {"not a project", "<NotAProject/>\n", 237},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.what);
        // Without this, a copy kept for the previous row could pass for this row's.
        fs::remove(package() / "ErrorProject.xml");
        std::ofstream(package() / "written.xml", std::ios::trunc | std::ios::binary) << row.text;
        EXPECT_EQ(
            ProjectDocumentFile::verifyXMLPath((package() / "written.xml").string(), package().string()),
            row.code);
        // The kept copy holds the refused text byte for byte, and a document that reads back
        // leaves none.
        if (row.code != 0)
            EXPECT_EQ(readFile(package() / "ErrorProject.xml"), row.text);
        else
            EXPECT_FALSE(fs::exists(package() / "ErrorProject.xml"));
    }
    // A missing document gets the same code as an unreadable one.
    EXPECT_EQ(ProjectDocumentFile::verifyXMLPath((package() / "none.xml").string(), package().string()), 237);
    // A package the document cannot be written into at all.
    std::ofstream(m_scratch.path() / "file") << "x";
    // The package path names a regular file, so nothing can be created below it, and the code
    // equals that of a write cut off by the size limit.
    EXPECT_EQ(ProjectDocumentFile::writeOutXML(*project, (m_scratch.path() / "file").string(), false, true),
              -20);
}

} // namespace
