// The four import sentries on real files written by FFmpeg: a picture format the editor does not take,
// files in the trash, an encrypted movie and a movie whose pictures nothing decodes are kept out of a
// real project's source bin; movies, sound files, truncated movies and non-media files pass the
// movie sentries.
#include "actionlib/ZuProject.h"
#include "editor/qt/sentries/DRMSentry.h"
#include "editor/qt/sentries/FileExtensionSentry.h"
#include "editor/qt/sentries/TrashSentry.h"
#include "editor/qt/sentries/UnsupportedSentry.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "support/EditorProject.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A movie whose picture track's format is renamed to a code no decoder knows.
void writeUndecodableMovie(std::string const& path) {
    // MOV names an MJPEG track's format "jpeg" in its sample description, which is the text the
    // search below depends on. Another codec or container would need another search string.
    VtMediaLibTest::runFfmpeg(
        {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10", "-t", "1", "-c:v", "mjpeg", path});
    std::string bytes;
    {
        // The inner block closes the input stream before the same path is opened again for
        // writing.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The search for "jpeg" starts at the sample description rather than at the top of the file,
    // so that the same four letters occurring earlier, by chance in picture data for example, are
    // not what gets renamed. If "stsd" is missing, npos is handed on as the result and one check
    // covers both searches.
    std::size_t const description = bytes.find("stsd");
    std::size_t const format =
        description == std::string::npos ? description : bytes.find("jpeg", description);
    // A fatal assertion needs a function that returns void, and it leaves only this helper: the
    // calling test is marked as failed but carries on.
    ASSERT_NE(format, std::string::npos);
    // The new code must be four characters like the old one. A different length would shift
    // everything after it and break the sizes and offsets stored in the file.
    bytes.replace(format, 4, "zzzz");
    // The temporary stream truncates the file, writes it and closes it at the end of the
    // statement, so the movie is complete on disk when the helper returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A movie (or, without pictures, a sound file) whose tracks are encrypted as protected downloads are.
void writeEncryptedMovie(std::string const& path, bool pictures) {
    // The order of the arguments matters to FFmpeg: inputs come first, then the options for the
    // output, then the output path.
    std::vector<std::string> arguments;
    if (pictures)
        arguments.insert(arguments.end(), {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10"});
    // Both generated sources are endless. Placed after the last input, "-t 1" limits the output,
    // so it stops the picture and the sound together after one second.
    arguments.insert(arguments.end(), {"-f", "lavfi", "-i", "sine=frequency=440", "-t", "1"});
    if (pictures)
        arguments.insert(arguments.end(), {"-c:v", "libx264"});
    arguments.insert(arguments.end(), {"-c:a", "aac", "-encryption_scheme", "cenc-aes-ctr", "-encryption_key",
                                       "76a6c65c5ea762046bd749a2e632ccbb", "-encryption_kid",
                                       "a7e61c373e219033c21091fa607bf3b8", path});
    VtMediaLibTest::runFfmpeg(arguments);
}

// Only the path is set here; no other property is filled in for the sentry.
std::unique_ptr<VtMediaLib::MediaFileStats> statsNamed(std::string const& path) {
    auto stats = VtMediaLib::MediaFileStats::create();
    stats->setFilename(path);
    return stats;
}

// What a sentry answers, with what it logged.
struct Answer {
    bool allowed;
    std::string logged;
};

// The stats are built before the capture starts, so the log holds only what was written while the
// sentry was deciding. GoogleTest allows one stderr capture at a time, so this must not be called
// while another is open.
Answer ask(VtMediaLib::SourceBinSentry const& sentry, std::string const& path) {
    auto const stats = statsNamed(path);
    testing::internal::CaptureStderr();
    bool const allowed = sentry.doesAllowEntry(stats.get());
    // Braces evaluate their members from left to right, and the verdict is already stored, so the
    // capture ends after the sentry has finished.
    return {allowed, testing::internal::GetCapturedStderr()};
}

// Sets XDG_DATA_HOME while it lives.
class DataHome {
public:
    // The old value is copied into a string because the pointer from getenv may no longer be valid
    // once setenv has run.
    explicit DataHome(fs::path const& folder) {
        if (char const* old = std::getenv("XDG_DATA_HOME"))
            m_old = old;
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    // The environment belongs to the whole process, so a value left behind would reach later
    // tests. A variable that was set but empty comes back empty, and one that was not set is
    // removed again.
    ~DataHome() {
        if (m_old)
            ::setenv("XDG_DATA_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    // A copy would restore the variable a second time, possibly over a value set in between.
    DataHome(DataHome const&) = delete;
    DataHome& operator=(DataHome const&) = delete;

private:
    // Empty when the variable was not set, which differs from holding an empty string.
    std::optional<std::string> m_old;
};

// GoogleTest builds a new fixture for each test, so no test sees another's files. The folder also
// outlives the objects local to a test body, such as DataHome.
class ImportSentriesTest : public ::testing::Test {
protected:
    std::string file(std::string const& name) const { return m_scratch.file(name); }

    VtMediaLibTest::ScratchFolder m_scratch;
};

TEST_F(ImportSentriesTest, TheLayeredPictureExtensionAndEachPartOfItAreRefusedInLowerCaseOnly) {
    struct Case {
        char const* name;
        bool allowed;
    };
    VtEditor::FileExtensionSentry const sentry;
    EXPECT_EQ(sentry.name(), "FileExtensionSentry");
    // The refused endings are unbroken pieces of "psd": "ps", "sd", "p" and "d". "pd" passes
    // because its letters are not neighbours there, and "pds" because it is no piece at all. A
    // name without an extension passes too.
    for (Case const c : {Case{"art.psd", false}, Case{"art.PSD", true}, Case{"print.ps", false},
                         Case{"x.sd", false}, Case{"x.p", false}, Case{"x.d", false}, Case{"x.pd", true},
                         Case{"x.pds", true}, Case{"clip.mov", true}, Case{"noextension", true}}) {
        std::string const path = file(c.name);
        Answer const answer = ask(sentry, path);
        EXPECT_EQ(answer.allowed, c.allowed) << c.name;
        // The whole log is compared, so an extra line fails the test as surely as a missing one,
        // and an allowed file must leave no output.
        EXPECT_EQ(answer.logged,
                  c.allowed ? "" : "Veltrano [warn] FileExtensionSentry - blocked " + path + "\n")
            << c.name;
    }
}

TEST_F(ImportSentriesTest, AFileInTheTrashIsRefusedAndOneBesideItIsNot) {
    // Set before the sentry is built and asked, so that the trash it looks up lies in the scratch
    // folder and not in the real user's home.
    DataHome const data(m_scratch.path() / "data");
    fs::create_directories(m_scratch.path() / "data" / "Trash" / "files");
    // "Trashcan" begins with "Trash", so a plain comparison of leading text without regard to
    // folder boundaries would refuse the file beside the trash.
    fs::create_directories(m_scratch.path() / "data" / "Trashcan");
    std::string const trashed = (m_scratch.path() / "data" / "Trash" / "files" / "clip.mov").string();
    std::string const beside = (m_scratch.path() / "data" / "Trashcan" / "clip.mov").string();
    VtMediaLibTest::writeText(trashed, "x");
    VtMediaLibTest::writeText(beside, "x");

    VtEditor::TrashSentry const sentry;
    EXPECT_EQ(sentry.name(), "TrashSentry");
    Answer const refused = ask(sentry, trashed);
    EXPECT_FALSE(refused.allowed);
    EXPECT_EQ(refused.logged, "Veltrano [warn] TrashSentry - blocked " + trashed + "\n");
    // Reached through another way of writing the path.
    EXPECT_TRUE(VtEditor::TrashSentry::isPathInTrash(
        (m_scratch.path() / "data" / "Trashcan" / ".." / "Trash" / "files" / "clip.mov").c_str()));
    Answer const allowed = ask(sentry, beside);
    EXPECT_TRUE(allowed.allowed);
    EXPECT_EQ(allowed.logged, "");
    EXPECT_FALSE(VtEditor::TrashSentry::isPathInTrash(""));
}

TEST_F(ImportSentriesTest, TheMovieSentriesRefuseEncryptedAndUndecodableMoviesOnly) {
    std::string const movie = file("plain.mov");
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{}}, {VtMediaLibTest::AudioShape{}});
    std::string const sound = file("sound.m4a");
    VtMediaLibTest::writeMedia(sound, {}, {VtMediaLibTest::AudioShape{}});
    std::string const encrypted = file("protected.mp4");
    writeEncryptedMovie(encrypted, true);
    std::string const encryptedSound = file("protected.m4a");
    writeEncryptedMovie(encryptedSound, false);
    std::string const undecodable = file("undecodable.mov");
    writeUndecodableMovie(undecodable);
    std::string const truncated = file("truncated.mov");
    VtMediaLibTest::writeTruncatedCopy(movie, truncated, 600);
    std::string const text = file("notes.txt");
    VtMediaLibTest::writeText(text, "not a movie at all");
    std::string const picture = file("still.png");
    VtMediaLibTest::writePng(picture, 32, 16);

    // The two verdicts are kept apart because each refused file has exactly one sentry against it:
    // the encrypted ones pass the unsupported sentry, and the undecodable one passes the DRM
    // sentry.
    struct Case {
        std::string path;
        bool drmAllows;
        bool unsupportedAllows;
    };
    VtEditor::DRMSentry const drm;
    VtEditor::UnsupportedSentry const unsupported;
    EXPECT_EQ(drm.name(), "DRMSentry");
    EXPECT_EQ(unsupported.name(), "UnsupportedSentry");
    for (Case const& c : {Case{movie, true, true}, Case{sound, true, true}, Case{encrypted, false, true},
                          Case{encryptedSound, false, true}, Case{undecodable, true, false},
                          Case{truncated, true, true}, Case{text, true, true}, Case{picture, true, true}}) {
        Answer const byDrm = ask(drm, c.path);
        EXPECT_EQ(byDrm.allowed, c.drmAllows) << c.path;
        // FFmpeg may complain of the data it reads; the sentry itself says nothing.
        EXPECT_EQ(byDrm.logged.find("Veltrano ["), std::string::npos) << c.path;
        Answer const byUnsupported = ask(unsupported, c.path);
        EXPECT_EQ(byUnsupported.allowed, c.unsupportedAllows) << c.path;
        EXPECT_EQ(byUnsupported.logged.find("Veltrano ["), std::string::npos) << c.path;
    }
}

TEST_F(ImportSentriesTest, AProjectWithTheFourSentriesTakesOnlyTheFilesTheyAllAllow) {
    DataHome const data(m_scratch.path() / "data");
    fs::create_directories(m_scratch.path() / "data" / "Trash" / "files");
    VtEditorTest::EditorProject project;
    // The order of adding matters to the trashed movie below: it is encrypted as well, and the log
    // checks expect the trash sentry to answer before the DRM sentry.
    project.zu->addSourceBinSentry(std::make_shared<VtEditor::FileExtensionSentry>());
    project.zu->addSourceBinSentry(std::make_shared<VtEditor::TrashSentry>());
    project.zu->addSourceBinSentry(std::make_shared<VtEditor::DRMSentry>());
    project.zu->addSourceBinSentry(std::make_shared<VtEditor::UnsupportedSentry>());

    std::string const movie = file("plain.mov");
    VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{}}, {VtMediaLibTest::AudioShape{}});
    std::string const encrypted = file("protected.mp4");
    writeEncryptedMovie(encrypted, true);
    std::string const undecodable = file("undecodable.mov");
    writeUndecodableMovie(undecodable);
    // An encrypted movie in the trash: the trash sentry refuses it before the movie sentries are asked.
    std::string const trashed = (m_scratch.path() / "data" / "Trash" / "files" / "protected.mp4").string();
    // Needs the trash folder made above, since copy_file does not create missing parents and
    // throws on failure.
    fs::copy_file(encrypted, trashed);

    auto const load = [&](std::string const& path) {
        project.zu->execute(VtMediaLib::LoadSourceCmd::create(path));
    };
    EXPECT_NO_THROW(load(movie));
    EXPECT_TRUE(project.zu->sourceBin()->isFileLoaded(movie));
    for (std::string const& refused : {encrypted, undecodable, trashed}) {
        // The capture opens before the try block and is read after the catch, so it is closed
        // whether the load throws the expected exception or wrongly succeeds.
        testing::internal::CaptureStderr();
        try {
            load(refused);
            ADD_FAILURE() << refused << " was taken";
        } catch (VtMediaLib::VtMediaLibException const& error) {
            // The message is the same whichever sentry refused, so the log is what tells them
            // apart.
            EXPECT_STREQ(error.what(), "attempting to load a media not accepted by sentries.") << refused;
        }
        std::string const logged = testing::internal::GetCapturedStderr();
        bool const trashSaid = logged.find("TrashSentry - blocked " + trashed) != std::string::npos;
        // Comparing two booleans checks both directions: the line must be there for the trashed
        // movie and absent for the other two.
        EXPECT_EQ(trashSaid, refused == trashed) << logged;
        // The first refusal ends the test: the trashed movie never reaches the movie sentries.
        EXPECT_EQ(logged.find("SourceBinSentry(DRMSentry)") != std::string::npos, refused == encrypted)
            << logged;
    }
    // Checked again after all the attempts, so a refusal must be more than an exception: the file
    // must not have stayed in the bin.
    for (std::string const& refused : {encrypted, undecodable, trashed})
        EXPECT_FALSE(project.zu->sourceBin()->isFileLoaded(refused)) << refused;
}

} // namespace
