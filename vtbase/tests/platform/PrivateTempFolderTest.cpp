/*
 * Creates temporary folders and files through PrivateTempFolder inside a scratch folder and checks
 * their paths and permission bits. A TempEnvironment first redirects $TMPDIR and hides
 * $XDG_RUNTIME_DIR, so the paths asked for depend on the test and not on the login it runs under.
 * The cases cover a folder that is already there, a link in its place, missing parents and the
 * choice of the temporary folder. That last test changes the scratch folder's own mode and sets it
 * back to 0700 at its end.
 */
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

// Uses lstat so that a link is judged by itself and not by what it leads to. When lstat fails, the
// zeroed struct gives 0, which equals none of the modes expected here. The mask drops the file
// type and the sticky bit.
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
    // A variable that is not set leaves the optional empty, and restore then removes it again
    // instead of setting it to an empty text.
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
    // Declared after the scratch folder and so destroyed before it: $TMPDIR no longer names that
    // folder when its destructor runs.
    TempEnvironment environment(folder.path());
    std::string const expected = (folder.path() / ("veltrano-" + std::to_string(::geteuid()))).string();
    EXPECT_EQ(PrivateTempFolder::userFolder(), expected);
    EXPECT_EQ(modeOf(expected), 0700u);

    ::chmod(expected.c_str(), 0755); // opened by someone: closed again
    // The second call finds the folder with mode 0755 and must bring it back to 0700, not merely
    // accept it because it exists.
    EXPECT_EQ(PrivateTempFolder::userFolder(), expected);
    EXPECT_EQ(modeOf(expected), 0700u);
}

TEST(PrivateTempFolderTest, ALinkInPlaceOfTheUserFolderIsRefused) {
    VtMediaLibTest::ScratchFolder folder;
    TempEnvironment environment(folder.path());
    fs::create_directory(folder.path() / "elsewhere");
    // The link leads to a real folder that the same user just created, so a check that followed
    // links would find nothing wrong with it.
    fs::create_directory_symlink(folder.path() / "elsewhere",
                                 folder.path() / ("veltrano-" + std::to_string(::geteuid())));
    EXPECT_THROW(PrivateTempFolder::userFolder(), KryException);
}

TEST(PrivateTempFolderTest, RunFoldersAndFilesAreNewAndPrivate) {
    VtMediaLibTest::ScratchFolder folder;
    TempEnvironment environment(folder.path());
    // The same template is used twice on purpose: the final X characters are replaced by fresh
    // ones, so the two paths must differ.
    std::string const run = PrivateTempFolder::makeRunFolder("run.XXXXXX");
    std::string const other = PrivateTempFolder::makeRunFolder("run.XXXXXX");
    EXPECT_NE(run, other);
    EXPECT_EQ(fs::path(run).parent_path().string(), PrivateTempFolder::userFolder());
    EXPECT_EQ(modeOf(run), 0700u);

    std::string const file = PrivateTempFolder::makeFile(run, "tempXXXXXX");
    EXPECT_EQ(fs::path(file).parent_path().string(), run);
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(modeOf(file), 0600u);

    // A missing parent is reported by an exception for folders and files alike; it is not created
    // on the way.
    EXPECT_THROW(PrivateTempFolder::makeFolder((folder.path() / "missing").string(), "x.XXXXXX"),
                 KryException);
    EXPECT_THROW(PrivateTempFolder::makeFile((folder.path() / "missing").string(), "tempXXXXXX"),
                 KryException);
}

TEST(PrivateTempFolderTest, TheTemporaryFolderIsTmpdirOnlyWhenNobodyElseMayEnterIt) {
    VtMediaLibTest::ScratchFolder folder;
    TempEnvironment environment(folder.path());
    // The answer expected whenever $TMPDIR names the scratch folder while others may enter or read
    // it: the user's own folder inside it.
    std::string const own = (folder.path() / ("veltrano-" + std::to_string(::geteuid()))).string();
    fs::path const closed = folder.path() / "closed";
    fs::create_directory(closed);
    ::chmod(closed.c_str(), 0700);
    fs::create_directory_symlink(closed, folder.path() / "link");
    struct Row {
        char const* name;
        std::string tmpdir;
        mode_t mode;
        std::string expected;
    };
    Row const rows[] = {
        {"closed to others", closed.string(), 0700, closed.string()},
        {"with a final slash", closed.string() + "/", 0700, closed.string()},
        {"every login writes it", folder.path().string(), 01777, own},
        {"others may read it", folder.path().string(), 0755, own},
        // A link is no folder of the user's own: what it leads to may change.
        {"a link to a closed folder", (folder.path() / "link").string(), 0700,
         (folder.path() / "link" / ("veltrano-" + std::to_string(::geteuid()))).string()},
    };
    // The row's mode goes to the scratch folder, not to what $TMPDIR names. In the first row that
    // is 0700 while "closed" keeps the 0700 it got above; in the 01777 and 0755 rows $TMPDIR is
    // the scratch folder itself, so the mode decides the answer.
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        ::chmod(folder.path().c_str(), row.mode);
        ::setenv("TMPDIR", row.tmpdir.c_str(), 1);
        EXPECT_EQ(PrivateTempFolder::temporaryFolder(), row.expected);
    }
    ::chmod(folder.path().c_str(), 0700);
    // With a runtime folder, that one's own folder rather than one in the shared folder.
    ::setenv("TMPDIR", folder.path().c_str(), 1);
    ::chmod(folder.path().c_str(), 01777);
    // The shared folder is at 01777 here, which gave the folder named by user id in the table
    // above. With $XDG_RUNTIME_DIR set the result moves to the runtime folder, without the id in
    // its name. The environment object undoes this variable too.
    fs::path const runtime = folder.path() / "run";
    fs::create_directory(runtime);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_EQ(PrivateTempFolder::temporaryFolder(), (runtime / "veltrano").string());
    ::chmod(folder.path().c_str(), 0700);
}
