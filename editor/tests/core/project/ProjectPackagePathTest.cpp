// Every spelling of a package's path names the one package by its whole, normalised path; a path to
// nothing keeps its normalised spelling.
#include "editor/core/project/ProjectPackagePath.h"

#include "fixtures/MediaFixtures.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using VtEditor::ProjectPackagePath;
namespace fs = std::filesystem;

namespace {

// Works from a folder of the scratch folder, beside the package, for one test.
class ProjectPackagePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = fs::current_path();
        m_root = fs::canonical(m_scratch.path());
        m_package = m_root / "work" / "second.vlproj";
        fs::create_directories(m_package / "media");
        std::ofstream(m_package / "project.xml") << "<Project/>";
        fs::create_directories(m_root / "other" / "deeper");
        fs::current_path(m_root / "other" / "deeper");
    }
    void TearDown() override { fs::current_path(m_previous); }

    VtMediaLibTest::ScratchFolder m_scratch;
    fs::path m_previous;
    fs::path m_root;
    fs::path m_package;
};

} // namespace

TEST_F(ProjectPackagePathTest, EverySpellingOfAPackageNamesItsWholePath) {
    std::string const whole = m_package.string();
    for (std::string const& spelling :
         {whole, whole + "/", whole + "//", whole + "/project.xml", whole + "/./project.xml",
          std::string("../../work/second.vlproj"), std::string("../../work/second.vlproj/"),
          std::string("../../work/second.vlproj/project.xml"), std::string("./../../work/./second.vlproj"),
          std::string("../../other/../work/second.vlproj/project.xml"),
          (m_root / "other" / ".." / "work" / "second.vlproj").string()})
        EXPECT_EQ(ProjectPackagePath::normalised(spelling), whole) << spelling;
}

TEST_F(ProjectPackagePathTest, OtherPathsKeepTheirNormalisedSpelling) {
    struct Case {
        std::string given;
        fs::path expected;
    };
    for (Case const& c : {
             // Nothing there: the message names where the user pointed.
             Case{"../../work/missing.vlproj/", m_root / "work" / "missing.vlproj"},
             Case{"../../work/missing.vlproj/project.xml",
                  m_root / "work" / "missing.vlproj" / "project.xml"},
             // Another file of the package is no project document.
             Case{"../../work/second.vlproj/media", m_package / "media"},
             Case{"/", "/"},
         })
        EXPECT_EQ(ProjectPackagePath::normalised(c.given), c.expected.string()) << c.given;
    EXPECT_EQ(ProjectPackagePath::normalised(""), "");
}
