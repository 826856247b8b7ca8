// Missing and changed media of a real project: movies written with FFmpeg, loaded as sources, the
// project written and read back by the project reader with the editor's handlers after the test has
// moved, deleted or rewritten the movies; relinking a source used by timeline clips, with its undo.
#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "editor/core/project/MissingFileHandlers.h"
#include "editor/core/project/ProjectFileList.h"
#include "editor/core/project/SourceRelinker.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/RefusedPaths.h"
#include "medialib/attributes/Identified.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "support/EditorProject.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace VtEditor;
namespace fs = std::filesystem;
using VtMediaLib::MediaFileStats;
using VtMediaLibTest::AudioShape;
using VtMediaLibTest::ScratchFolder;
using VtMediaLibTest::VideoShape;

namespace {

// The name belongs to the Identified side of a clip, so this works for clips that are Identified
// as well as Media.
std::string nameOf(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    return std::dynamic_pointer_cast<VtMediaLib::Identified const>(clip)->identAttribute()->value();
}

// The document side of the missing-file handler: its list and whether it was told to save.
class Document : public MissingFileDocument {
public:
    // The list is lent, not owned: the test keeps it alive, and null means the document has no
    // list to search.
    ProjectFileList* projectFileList() override { return list; }
    void setShouldSaveProjectChanges(bool shouldSave) override { this->shouldSave = shouldSave; }

    ProjectFileList* list = nullptr;
    bool shouldSave = false;
};

class MissingMediaTest : public testing::Test {
protected:
    // The movies go into a folder beside Demo.vlproj and not below it, so to the project they are
    // outside media.
    MissingMediaTest() { fs::create_directories(outside()); }

    fs::path outside() const { return m_folder.path() / "outside"; }
    std::string movie(std::string const& name) const { return (outside() / name).string(); }
    // The source of the file, loaded into the project's bin through its command.
    std::shared_ptr<VtMediaLib::Source const> load(std::string const& path) {
        // The command is kept in a variable because the source is asked of it after it has run.
        auto const command = VtMediaLib::LoadSourceCmd::create(path);
        m_project.kinds.execute(command);
        return command->source();
    }
    // The project written now and read back with the handlers.
    std::shared_ptr<ZuMediaLib::ZuProject> readBack(std::string const& document,
                                                    VtMediaLib::MissingFileHandler* missing,
                                                    VtMediaLib::ChangedFileHandler* changed) {
        // Either handler may be null, and some tests pass just the one they examine. The path
        // prefix is set before parsing, since the parser needs the package's place while it reads.
        // The result is a second project, independent of m_project.
        std::istringstream stream(document);
        ZuMediaLib::ZuParser parser(missing, changed);
        parser.setPathPrefix((m_folder.path() / "Demo.vlproj").string());
        return parser.parseProject(stream);
    }
    static std::shared_ptr<VtMediaLib::Source const> sourceOf(ZuMediaLib::ZuProject const& project,
                                                              std::string const& name) {
        // Compares the last path component only, so a source is still found after its file was
        // located in another folder. Sources without file facts are skipped, the first match wins,
        // and null means there is none.
        for (auto const& source : *project.sourceBin())
            if (source->mediaFileStats() && fs::path(source->mediaFileStats()->filename()).filename() == name)
                return source;
        return nullptr;
    }
    // A file written later than the project that names it.
    static void makeNewer(std::string const& path) {
        // A file rewritten within the same test would be barely newer than the recorded one. An
        // hour ahead puts the difference beyond any rounding of file times.
        fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::hours(1));
    }

    // Declared before the project, so the folder exists first and is destroyed last, after the
    // project that has sources in it.
    ScratchFolder m_folder;
    VtEditorTest::EditorProject m_project;
};

TEST_F(MissingMediaTest, AMovedFileIsFoundThroughTheListAndTheDocumentSavesItsNewPlace) {
    VtMediaLibTest::writeMedia(movie("clip.mov"), {VideoShape{30}}, {});
    load(movie("clip.mov"));
    // Written while the movie is still in its old place, so the document names a path that no
    // longer exists when it is read back.
    std::string const document = m_project.document();
    std::string const package = (m_folder.path() / "Demo.vlproj").string();
    auto list = ProjectFileList::initWithEditorDocument([package] { return package; });
    // The list has to learn of the file before the rename. Nobody tells it the new path
    // afterwards; finding it is what is tested.
    ASSERT_TRUE(list->addFileWithSourcePath(movie("clip.mov")));
    fs::create_directories(m_folder.path() / "archive");
    std::string const moved = (m_folder.path() / "archive" / "clip.mov").string();
    // A rename keeps the file itself and changes just its path, which a copy followed by a delete
    // would not.
    fs::rename(movie("clip.mov"), moved);

    Document owner;
    owner.list = list.get();
    MacMissingFileHandler missing;
    // The handler reaches the list through the document, so this has to happen before the project
    // is read.
    missing.setEditorDoc(&owner);
    MacChangedFileHandler changed;
    auto const project = readBack(document, &missing, &changed);

    ASSERT_TRUE(project);
    auto const source = sourceOf(*project, "clip.mov");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->mediaFileStats()->filename(), moved);
    EXPECT_TRUE(source->isOnline());
    // The project now holds a path that differs from the one in its document, so the document is
    // told to save.
    EXPECT_TRUE(owner.shouldSave);
    // A file found again does not count as missing, although the handler was asked about it.
    EXPECT_TRUE(missing.badFileList().empty());
}

TEST_F(MissingMediaTest, FilesThatStayMissingAreListedAndReportedTwentyAtMost) {
    // One movie is encoded and then copied, since the twenty others need nothing but names of
    // their own.
    VtMediaLibTest::writeMedia(movie("0.mov"), {VideoShape{6}}, {});
    std::vector<std::string> names{"0.mov"};
    // Together with 0.mov this makes 21 names, one more than the report shows.
    for (int i = 1; i < 21; ++i) {
        // The percent sign shows that names enter the report as plain text and are not read as a
        // format string.
        names.push_back(i == 7 ? "100% take " + std::to_string(i) + ".mov" : std::to_string(i) + ".mov");
        fs::copy_file(movie("0.mov"), movie(names.back()));
    }
    for (std::string const& name : names)
        load(movie(name));
    std::string const document = m_project.document();
    fs::remove_all(outside());

    Document owner; // no media file list: nothing can be found again
    MacMissingFileHandler missing;
    missing.setEditorDoc(&owner);
    auto const project = readBack(document, &missing, nullptr);

    ASSERT_TRUE(project);
    // Both lists are sorted before they are compared, so the order in which the reader meets the
    // sources does not matter.
    std::vector<std::string> listed = missing.badFileList();
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    // No path was replaced, so there is nothing new to save.
    EXPECT_FALSE(owner.shouldSave);
    for (std::string const& name : names)
        EXPECT_FALSE(sourceOf(*project, name)->isOnline()) << name;

    std::string const head = "The following files were moved, deleted, or on an unmounted drive. The missing "
                             "files will not show up in the canvas.\n";
    std::string const tail =
        "\n\nTo locate a missing file, select it in the Media Bin or the Timeline and use "
        "the contextual \u201cUpdate File...\u201d menu option.";
    std::string lines;
    for (int i = 0; i < 20; ++i)
        lines += "\n    " + names[std::size_t(i)];
    // With 21 names the first twenty are listed in the given order and a line of dots stands for
    // the rest.
    EXPECT_EQ(SelectMissingFileUtils::missingFilesReportText(names), head + lines + "\n    ..." + tail);
    // Exactly twenty names fit, so the dots are left out.
    std::vector<std::string> const twenty(names.begin(), names.begin() + 20);
    EXPECT_EQ(SelectMissingFileUtils::missingFilesReportText(twenty), head + lines + tail);
    // With nothing missing there is no text at all, not even the heading.
    EXPECT_EQ(SelectMissingFileUtils::missingFilesReportText({}), "");
    // Makes sure the name with the percent sign, at index 7, is among the twenty compared above.
    EXPECT_NE(lines.find("100% take 7.mov"), std::string::npos);

    // A new read starts a new list.
    missing.setEditorDoc(&owner);
    EXPECT_TRUE(missing.badFileList().empty());
}

// A movie the system will not let the editor look at, in a folder the user may not enter or under a
// name longer than the system allows, leaves its source offline and is listed with the system's words,
// and the rest of the project opens.
TEST_F(MissingMediaTest, FilesTheSystemRefusesToShowAreListedWithWhyAndTheRestOpens) {
    // This movie stays readable throughout and shows that a refused file does not affect its
    // neighbours.
    VtMediaLibTest::writeMedia(movie("kept.mov"), {VideoShape{6}}, {});
    fs::create_directories(outside() / "locked");
    std::string const locked = (outside() / "locked" / "take.mov").string();
    VtMediaLibTest::writeMedia(locked, {VideoShape{6}}, {});
    load(movie("kept.mov"));
    load(locked);
    // Written once, before any folder is locked; each case then works on its own copy of this
    // text.
    std::string const written = m_project.document();
    std::string const overlongName = VtMediaLibTest::overlongName(".mov");
    // named is the path put into the document in place of the locked one, and listed is the entry
    // the handler must produce for it.
    struct Case {
        char const* name;
        std::string named;
        std::string listed;
        bool lockedFolder;
    } const cases[] = {
        {"in a locked folder", locked, "take.mov: Permission denied", true},
        {"under an over-long name", movie(overlongName), overlongName + ": File name too long", false},
    };
    std::string skipped;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string document = written;
        // Replaces every occurrence of the path. The search goes on behind the inserted text,
        // which matters in the first case: there the path is replaced by itself, and searching
        // again from the same place would never end.
        for (auto at = document.find(locked); at != std::string::npos;
             at = document.find(locked, at + c.named.size()))
            document.replace(at, locked.size(), c.named);
        // Both guards live until the end of the iteration, so the folder is open again before the
        // next case and before the scratch folder is removed.
        std::optional<VtMediaLibTest::LockedFolder> lock;
        std::optional<VtMediaLibTest::HeldToPermissions> held;
        if (c.lockedFolder) {
            lock.emplace(outside() / "locked");
            held.emplace();
            // Where the folder's permissions do not stop the access, the case cannot be tested. It
            // is noted and passed over, and the next one still runs.
            if (!VtMediaLibTest::HeldToPermissions::refuses(locked)) {
                skipped += std::string(" ") + c.name;
                continue;
            }
        }
        Document owner;
        MacMissingFileHandler missing;
        missing.setEditorDoc(&owner);
        MacChangedFileHandler changed;
        auto const project = readBack(document, &missing, &changed);

        ASSERT_TRUE(project);
        // The file name is followed by the system's reason. The single entry also proves that
        // kept.mov was not listed.
        EXPECT_EQ(missing.badFileList(), std::vector<std::string>{c.listed});
        auto const refused = sourceOf(*project, fs::path(c.named).filename().string());
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->isOnline());
        // The source keeps the path from the document, so the file can come back online once it is
        // readable again.
        EXPECT_EQ(refused->mediaFileStats()->filename(), c.named);
        ASSERT_TRUE(sourceOf(*project, "kept.mov"));
        EXPECT_TRUE(sourceOf(*project, "kept.mov")->isOnline());
        EXPECT_FALSE(owner.shouldSave);
    }
    // Skipping waits until the loop is done, because GTEST_SKIP returns from the test at once and
    // would drop the remaining case.
    if (!skipped.empty())
        GTEST_SKIP() << "this file system lets the editor into a folder without permissions:" << skipped;
}

TEST_F(MissingMediaTest, WithoutADocumentAMissingFileIsListedAndWhileVerifyingNothingIsAsked) {
    // No document is set. The handler still answers with an empty path, meaning nothing was found,
    // and lists the file by name without its folder.
    MacMissingFileHandler missing;
    EXPECT_EQ(missing.handleMissingFile("/nowhere/lost.mov"), "");
    EXPECT_EQ(missing.badFileList(), std::vector<std::string>{"lost.mov"});
    VerifyXMLMacMissingFileHandler verifying;
    EXPECT_EQ(verifying.handleMissingFile("/nowhere/lost.mov"), "");
}

// The original has 60 frames, 2 s at 30 frames a second. A difference below one second is accepted
// either way: 87 frames make 2.9 s and 33 make 1.1 s. At 90 frames the difference is a full
// second, which is already too much. An added or replaced track is refused whatever its length.
TEST_F(MissingMediaTest, AChangedMovieIsUsedOnlyWhileItsTracksStillMatch) {
    struct Case {
        char const* name;
        std::vector<VideoShape> video;
        std::vector<AudioShape> audio;
        bool online;
    } const cases[] = {
        {"same length", {VideoShape{60}}, {}, true},
        {"0.9 s longer", {VideoShape{87}}, {}, true},
        {"1.0 s longer", {VideoShape{90}}, {}, false},
        {"0.9 s shorter", {VideoShape{33}}, {}, true},
        {"gained sound", {VideoShape{60}}, {AudioShape{88200}}, false},
        {"only sound", {}, {AudioShape{88200}}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // m_project keeps the sources of earlier cases, so each case needs a file name of its own
        // for sourceOf to find the right one.
        std::string const path = movie(std::string(c.name) + ".mov");
        VtMediaLibTest::writeMedia(path, {VideoShape{60}}, {});
        load(path);
        std::string const document = m_project.document();
        fs::remove(path);
        VtMediaLibTest::writeMedia(path, c.video, c.audio);
        // The handler has a say only if the file counts as changed, which takes a later time than
        // the one recorded in the document.
        makeNewer(path);

        MacChangedFileHandler changed;
        // No missing-file handler is needed: the movies of earlier cases are still in place.
        auto const project = readBack(document, nullptr, &changed);
        ASSERT_TRUE(project);
        auto const source = sourceOf(*project, fs::path(path).filename().string());
        ASSERT_TRUE(source);
        EXPECT_EQ(source->isOnline(), c.online);
    }
}

TEST_F(MissingMediaTest, ChangedFactsAreComparedTrackByTrackToTheSecond) {
    // A track's length in seconds is its ticks divided by the rate, so 300 ticks at 30 make 10 s.
    auto stats = [](std::vector<std::pair<MediaFileStats::TrackType, long long>> tracks, unsigned rate) {
        auto facts = MediaFileStats::create();
        for (auto const& [type, ticks] : tracks) {
            MediaFileStats::TrackStats track;
            track.type = type;
            track.range = VtMediaLib::Range<long long>(0, ticks);
            track.rangeEditRate = MediaFileStats::Rate(rate, 1);
            facts->addTrackStats(track);
        }
        return facts;
    };
    using T = MediaFileStats::TrackType;
    auto const recorded = stats({{T::Video, 300}, {T::Audio, 300}}, 30);
    struct Case {
        char const* name;
        std::unique_ptr<MediaFileStats> current;
        bool accepted;
    };
    // Against the recorded 10 s, 327 ticks are 10.9 s and 330 are 11.0 s, the first length
    // refused. At a rate of 25, 250 ticks are again 10 s, so lengths are compared as time and not
    // as ticks. Tracks are compared in order, which is why swapped kinds fail although the same
    // kinds are present.
    Case cases[] = {
        {"0.9 s longer", stats({{T::Video, 327}, {T::Audio, 300}}, 30), true},
        {"1.0 s longer", stats({{T::Video, 330}, {T::Audio, 300}}, 30), false},
        {"0.9 s shorter", stats({{T::Video, 273}, {T::Audio, 300}}, 30), true},
        {"another rate, same seconds", stats({{T::Video, 250}, {T::Audio, 250}}, 25), true},
        {"kinds swapped", stats({{T::Audio, 300}, {T::Video, 300}}, 30), false},
        {"a track more", stats({{T::Video, 300}, {T::Audio, 300}, {T::Audio, 300}}, 30), false},
    };
    // The verdict rests on the two sets of facts handed in, so the path passed along need not name
    // a real movie.
    MacChangedFileHandler handler;
    for (Case const& c : cases)
        EXPECT_EQ(handler.handleChangedFile("/x.mov", recorded.get(), c.current.get()), c.accepted) << c.name;
}

// Stricter than the check for a changed file: there almost a second may differ, here one frame
// more (31 instead of 30) is refused. 25 frames at 25 a second last the same second as the
// original, but the rate differs.
TEST_F(MissingMediaTest, AReplacementMustHaveTheSameTracksLengthsAndRates) {
    VtMediaLibTest::writeMedia(movie("original.mov"), {VideoShape{30}}, {});
    auto const source = load(movie("original.mov"));
    struct Case {
        char const* name;
        std::vector<VideoShape> video;
        std::vector<AudioShape> audio;
        bool compatible;
    } const cases[] = {
        {"same", {VideoShape{30}}, {}, true},
        {"a frame longer", {VideoShape{31}}, {}, false},
        {"same second at 25 fps", {VideoShape{25, 64, 48, 25}}, {}, false},
        {"with sound", {VideoShape{30}}, {AudioShape{44100}}, false},
    };
    for (Case const& c : cases) {
        std::string const path = movie(std::string(c.name) + ".mov");
        VtMediaLibTest::writeMedia(path, c.video, c.audio);
        EXPECT_EQ(SelectMissingFileUtils::isCompatibleFile(path, source), c.compatible) << c.name;
    }
    // A file that cannot be examined raises an exception, which keeps it apart from one that was
    // examined and does not match.
    EXPECT_ANY_THROW(SelectMissingFileUtils::isCompatibleFile(movie("absent.mov"), source));
    // A pipe chosen in the panel is refused without being opened (which would wait forever).
    ASSERT_EQ(::mkfifo(movie("pipe.mov").c_str(), 0600), 0);
    EXPECT_FALSE(SelectMissingFileUtils::isCompatibleFile(movie("pipe.mov"), source));
}

TEST_F(MissingMediaTest, RelinkingRenamesTheSourcesClipsInOneUndoStepWithTheOneBefore) {
    auto const first = m_project.movie(0, 0, 30);
    auto const second = m_project.movie(1, 0, 30);
    // Placed last on purpose: this is the newest undo step, the one the renaming below will join.
    auto const third = m_project.movie(2, 40, 30);
    auto const source = m_project.zu->timeline()->allSources()->front();
    // The three clips must share one source, or relinking it would not reach all of them.
    ASSERT_EQ(m_project.zu->timeline()->instancesOf(source)->size(), 3u);
    std::string const oldPath = source->mediaFileStats()->filename();
    std::string const oldName = nameOf(first);
    // Taken after the three placings, as the base for the counts below.
    int const entries = m_project.undoEntries();

    std::string const package = (m_folder.path() / "Demo.vlproj").string();
    auto list = ProjectFileList::initWithEditorDocument([package] { return package; });
    SourceRelinker relinker(m_project.zu, list.get());
    // The same path: online, names untouched, nothing to undo.
    EXPECT_TRUE(relinker.updateSource(source, oldPath, oldPath));
    EXPECT_EQ(nameOf(first), oldName);
    EXPECT_EQ(m_project.undoEntries(), entries);

    // A copy has the same tracks, lengths and rates as the original, so the change is confined to
    // path and name.
    fs::copy_file(oldPath, movie("relinked.mov"));
    EXPECT_TRUE(relinker.updateSource(source, oldPath, movie("relinked.mov")));
    EXPECT_EQ(source->mediaFileStats()->filename(), movie("relinked.mov"));
    // The clips take the new file's name without its extension.
    for (auto const& clip : {first, second, third})
        EXPECT_EQ(nameOf(clip), "relinked");
    // The renamings joined the step that placed the third clip, so the count stays the same
    // although something was changed.
    EXPECT_EQ(m_project.undoEntries(), entries);

    // This one undo takes back the renamings and the placing of the third clip together, which is
    // why only the first two names are checked afterwards.
    m_project.zu->undo();
    for (auto const& clip : {first, second})
        EXPECT_EQ(nameOf(clip), oldName);
    // The step before (placing the third clip) went with the renamings.
    EXPECT_EQ(m_project.zu->timeline()->instancesOf(source)->size(), 2u);

    // Equal paths rename nothing and add no step.
    EXPECT_TRUE(relinker.renameSource(source, oldPath, oldPath));
    // One less than before because of the undo above; the rename with equal paths has added
    // nothing.
    EXPECT_EQ(m_project.undoEntries(), entries - 1);
}

TEST_F(MissingMediaTest, OnlineAndOfflineGoThroughTheProject) {
    auto const clip = m_project.movie(0, 0, 30);
    auto const source = m_project.zu->timeline()->allSources()->front();
    // Switching a source on and off works without a file list.
    SourceRelinker relinker(m_project.zu, nullptr);
    EXPECT_TRUE(relinker.offlineSource(source));
    EXPECT_FALSE(source->isOnline());
    EXPECT_TRUE(relinker.onlineSource(source));
    EXPECT_TRUE(source->isOnline());
    // Without a project there is nothing to carry out the change, and the relinker answers false
    // instead of failing.
    SourceRelinker without(nullptr, nullptr);
    EXPECT_FALSE(without.onlineSource(source));
}

} // namespace
