// The project read on a thread of its own at start: a real package (a movie written with FFmpeg,
// loaded and placed through commands, the project written into the package), read ahead and taken
// by the package's name. The model taken is the one opening reads with the editor's handlers,
// byte for byte as written; whatever opening would handle itself (autosaved changes, a missing or
// changed medium, a bad document, a document written since) leaves nothing to take.
#include "editor/core/project/ProjectReadAhead.h"

#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "editor/core/project/MissingFileHandlers.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "support/EditorProject.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

using namespace VtEditor;
namespace fs = std::filesystem;
using VtMediaLibTest::AudioShape;
using VtMediaLibTest::VideoShape;

namespace {

class ProjectReadAheadTest : public testing::Test {
public:
    ProjectReadAheadTest() {
        fs::create_directories(package());
        fs::create_directories(m_folder.path() / "outside");
        VtMediaLibTest::writeMedia(movie(), {VideoShape{30}}, {AudioShape{}});
        auto const load = VtMediaLib::LoadSourceCmd::create(movie());
        m_project.kinds.execute(load);
        m_project.movie(0, 0, 30);
        m_document = m_project.document();
        VtMediaLibTest::writeText(document().string(), m_document);
    }

    fs::path package() const { return m_folder.path() / "Demo.vlproj"; }
    fs::path document() const { return package() / "project.xml"; }
    std::string movie() const { return (m_folder.path() / "outside" / "clip.mov").string(); }

    // The project as opening reads it without a read-ahead, written out.
    std::string openedAsAlways() const {
        MacMissingFileHandler missing;
        MacChangedFileHandler changed;
        ZuMediaLib::ZuParser parser(&missing, &changed);
        parser.setPathPrefix(package().string());
        parser.setKeepsCommands(false);
        std::ifstream stream(document(), std::ios::binary);
        return written(parser.parseProject(stream));
    }
    static std::string written(std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
        if (!project)
            return {};
        std::ostringstream out;
        project->toXML(out);
        return out.str();
    }

    VtMediaLibTest::ScratchFolder m_folder;
    VtEditorTest::EditorProject m_project;
    std::string m_document;
};

TEST_F(ProjectReadAheadTest, TheModelTakenIsTheOneOpeningReadsAndIsTakenOnce) {
    std::string const expected = openedAsAlways();
    ASSERT_NE(expected.find("clip.mov"), std::string::npos);
    // The user's path, however written, names the package opening names by its absolute path.
    ProjectReadAhead readAhead((package() / ".." / "Demo.vlproj").string() + "/");
    EXPECT_EQ(ProjectReadAhead::take((m_folder.path() / "Other.vlproj").string()), nullptr);
    auto const project = ProjectReadAhead::take(package().string());
    ASSERT_TRUE(project);
    EXPECT_EQ(written(project), expected);
    EXPECT_EQ(ProjectReadAhead::take(package().string()), nullptr);
}

// Each case starts from the package the test above takes a model of.
struct ReadAheadCase {
    char const* what;
    std::function<void(ProjectReadAheadTest&)> before;
    // After the reading has ended, before the model is taken.
    std::function<void(ProjectReadAheadTest&, std::optional<ProjectReadAhead>&)> after;
};

void PrintTo(ReadAheadCase const& c, std::ostream* out) {
    *out << c.what;
}

class WhatOpeningHandles : public ProjectReadAheadTest, public testing::WithParamInterface<ReadAheadCase> {};

TEST_P(WhatOpeningHandles, LeavesNothingToTake) {
    ReadAheadCase const& c = GetParam();
    if (c.before)
        c.before(*this);
    std::optional<ProjectReadAhead> readAhead(std::in_place, package().string());
    readAhead->wait();
    if (c.after)
        c.after(*this, readAhead);
    EXPECT_EQ(ProjectReadAhead::take(package().string()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    ProjectReadAheadTest, WhatOpeningHandles,
    testing::Values(
        ReadAheadCase{"autosaved changes beside the document",
                      [](ProjectReadAheadTest& t) {
                          VtMediaLibTest::writeText((t.package() / "~project.xml").string(), t.m_document);
                      },
                      nullptr},
        ReadAheadCase{"a missing medium", [](ProjectReadAheadTest& t) { fs::remove(t.movie()); }, nullptr},
        ReadAheadCase{"a medium changed since",
                      [](ProjectReadAheadTest& t) {
                          VtMediaLibTest::writeMedia(t.movie(), {VideoShape{90}}, {AudioShape{}});
                          fs::last_write_time(t.movie(),
                                              fs::file_time_type::clock::now() + std::chrono::hours(1));
                      },
                      nullptr},
        ReadAheadCase{"a document that does not read",
                      [](ProjectReadAheadTest& t) {
                          VtMediaLibTest::writeText(t.document().string(),
                                                    t.m_document.substr(0, t.m_document.size() / 2));
                      },
                      nullptr},
        ReadAheadCase{"no document", [](ProjectReadAheadTest& t) { fs::remove(t.document()); }, nullptr},
        ReadAheadCase{"the document written again after the read", nullptr,
                      [](ProjectReadAheadTest& t, std::optional<ProjectReadAhead>&) {
                          VtMediaLibTest::writeText(t.document().string(), t.m_document);
                          fs::last_write_time(t.document(),
                                              fs::file_time_type::clock::now() + std::chrono::hours(1));
                      }},
        ReadAheadCase{
            "the read let go", nullptr,
            [](ProjectReadAheadTest&, std::optional<ProjectReadAhead>& readAhead) { readAhead.reset(); }}),
    [](testing::TestParamInfo<ReadAheadCase> const& info) {
        std::string name;
        for (char const* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

} // namespace
