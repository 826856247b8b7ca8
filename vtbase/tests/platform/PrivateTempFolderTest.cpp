#include "vtbase/platform/PrivateTempFolder.h"

#include "fixtures/MediaFixtures.h"
#include "vtbase/KryException.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using VtBase::KryException;
using VtBase::platform::PrivateTempFolder;
namespace fs = std::filesystem;

namespace {

mode_t modeOf(std::string const& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// Points $TMPDIR at the test's own folder and takes $XDG_RUNTIME_DIR away while it lives.
class TempEnvironment {
public:
    explicit TempEnvironment(fs::path const& tmp) {
        save("TMPDIR", m_tmp);
        save("XDG_RUNTIME_DIR", m_runtime);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    ~TempEnvironment() {
        restore("TMPDIR", m_tmp);
        restore("XDG_RUNTIME_DIR", m_runtime);
    }

private:
    static void save(char const* name, std::optional<std::string>& into) {
        if (char const* value = std::getenv(name))
            into = value;
    }
    static void restore(char const* name, std::optional<std::string> const& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> m_tmp;
    std::optional<std::string> m_runtime;
};

} // namespace

TEST(PrivateTempFolderTest, TheUserFolderIsThisUsersAlone) {
    VtMediaLibTest::ScratchFolder folder;
    TempEnvironment environment(folder.path());
    std::string const expected = (folder.path() / ("veltrano-" + std::to_string(::geteuid()))).string();
    EXPECT_EQ(PrivateTempFolder::userFolder(), expected);
    EXPECT_EQ(modeOf(expected), 0700u);

    ::chmod(expected.c_str(), 0755); // opened by someone: closed again
    EXPECT_EQ(PrivateTempFolder::userFolder(), expected);
    EXPECT_EQ(modeOf(expected), 0700u);
}

TEST(PrivateTempFolderTest, ALinkInPlaceOfTheUserFolderIsRefused) {
    VtMediaLibTest::ScratchFolder folder;
    TempEnvironment environment(folder.path());
    fs::create_directory(folder.path() / "elsewhere");
    fs::create_directory_symlink(folder.path() / "elsewhere",
                                 folder.path() / ("veltrano-" + std::to_string(::geteuid())));
    EXPECT_THROW(PrivateTempFolder::userFolder(), KryException);
}

TEST(PrivateTempFolderTest, RunFoldersAndFilesAreNewAndPrivate) {
    VtMediaLibTest::ScratchFolder folder;
    TempEnvironment environment(folder.path());
    std::string const run = PrivateTempFolder::makeRunFolder("run.XXXXXX");
    std::string const other = PrivateTempFolder::makeRunFolder("run.XXXXXX");
    EXPECT_NE(run, other);
    EXPECT_EQ(fs::path(run).parent_path().string(), PrivateTempFolder::userFolder());
    EXPECT_EQ(modeOf(run), 0700u);

    std::string const file = PrivateTempFolder::makeFile(run, "tempXXXXXX");
    EXPECT_EQ(fs::path(file).parent_path().string(), run);
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(modeOf(file), 0600u);

    EXPECT_THROW(PrivateTempFolder::makeFolder((folder.path() / "missing").string(), "x.XXXXXX"),
                 KryException);
    EXPECT_THROW(PrivateTempFolder::makeFile((folder.path() / "missing").string(), "tempXXXXXX"),
                 KryException);
}
