/*
 * Runs the annotation provider against real folders in a scratch directory: how the user's library
 * is first filled, read, added to, restored and deleted from. Tests that need a special starting
 * state write it before start(), because start() fills a missing user library and reads the list;
 * later changes on disk reach the list through a reload. The results are checked in several places
 * at once: the files on disk, the provider's list, the beep count and the notices a registered
 * listener has heard.
 */
#include "AnnotationLibraryFixture.h"
#include "editor/qt/annotations/AnnotationDescriptor.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/vector/VectorNode.h"

#include <fstream>

namespace {

using VtEditor::AnnotationDescriptor;
using VtEditor::SharedAnnotationProvider;
using VtEditor::VectorNodeAnnotationDescriptor;
using VtEditorCocoaTest::AnnotationLibraryTest;
namespace fs = std::filesystem;

// These are the asset type numbers of the table checked below, which runs from 13 to 18 without a
// gap; 14 is "Callout" and 17 is "Highlighter".
constexpr int kText = 13;
constexpr int kArrow = 15;
constexpr int kShape = 16;
constexpr int kBlur = 18;

TEST_F(AnnotationLibraryTest, AFirstStartCopiesTheBuiltInLibraryAndListsEveryTypeInNumberOrder) {
    // This has to be checked before start(), which creates the folder.
    ASSERT_FALSE(fs::exists(m_scratch.path() / "home")) << "the user's data folder is missing at first";
    SharedAnnotationProvider& provider = start();

    ASSERT_TRUE(fs::is_directory(userFolder()));
    // Zero lies below the smallest type, so the first entry passes. Equal neighbours are allowed,
    // because a type has several files; only a step down, such as 16 followed by 15, fails.
    int previous = 0;
    std::size_t files = 0;
    for (int type = 13; type <= 18; ++type) {
        std::string const name = *AnnotationDescriptor::nameForType(type);
        EXPECT_EQ(filesIn(userFolder(name)), filesIn(builtIn(name))) << name;
        EXPECT_GE(listed(type).size(), 2u) << name;
        EXPECT_EQ(listed(type), filesIn(builtIn(name))) << name;
        files += filesIn(builtIn(name)).size();
    }
    // The total over the six types must match exactly, so an entry listed twice or under no known
    // type would show here.
    ASSERT_EQ(provider.annotations().size(), files);
    for (auto const& annotation : provider.annotations()) {
        EXPECT_GE(annotation->type(), previous) << annotation->description();
        previous = annotation->type();
        EXPECT_EQ(fs::path(annotation->filePath()).parent_path().filename(),
                  *AnnotationDescriptor::nameForType(annotation->type()));
    }
    // A library that is there is left alone: a second start copies nothing over the user's changes.
    fs::remove(userFolder("Blur") / filesIn(userFolder("Blur")).front());
    // With one "Blur" file removed, a second copy of the built-in library would bring the count
    // back to the full number; one fewer shows that the existing folder was kept.
    provider.validateAnnotationsBinPath();
    EXPECT_EQ(filesIn(userFolder("Blur")).size(), filesIn(builtIn("Blur")).size() - 1);
}

TEST_F(AnnotationLibraryTest, TheMachinesLocalLibrarySeedsTheUserAndIsWhereItsTypesAreRestoredFrom) {
    fs::path const local(SharedAnnotationProvider::pathForAnnotationsBinInLocalDomain());
    ASSERT_EQ(local, m_scratch.path() / "machine" / "Veltrano" / "AnnotationsBin");
    fs::path const shapeSource = builtIn("Shape") / filesIn(builtIn("Shape")).front();
    // The local library must be in place before start(), since it is chosen as the source when the
    // user's folder is first made.
    fs::create_directories(local / "Shape");
    fs::copy_file(shapeSource, local / "Shape" / "House Shape.xml");
    SharedAnnotationProvider& provider = start();
    // The local library replaces the built-in one as the seed and is not merged with it: with
    // "Shape" alone in it, the user gets no other type folder.
    EXPECT_EQ(filesIn(userFolder()), std::vector<std::string>{"Shape"});
    EXPECT_EQ(listed(kShape), std::vector<std::string>{"House Shape.xml"});

    // "Arrow" is missing locally: its defaults come from the built-in library.
    EXPECT_TRUE(provider.restoreDefaultsForAnnotationType(kArrow));
    EXPECT_EQ(listed(kArrow), filesIn(builtIn("Arrow")));
    EXPECT_EQ(filesIn(userFolder("Arrow")), filesIn(builtIn("Arrow")));
    // "Shape" is there locally: only its one default counts, and it is already in the library.
    fs::remove(userFolder("Shape") / "House Shape.xml");
    // Brings the list in line with the disk after the removal, so that the restore starts from a
    // library without the shape.
    provider.loadAnnotations();
    EXPECT_TRUE(provider.restoreDefaultsForAnnotationType(kShape));
    EXPECT_EQ(filesIn(userFolder("Shape")), std::vector<std::string>{"House Shape.xml"});
    // One refresh comes from each of the two restores; start() and loadAnnotations() tell the
    // listeners nothing.
    EXPECT_EQ(notices->heard, (std::vector<std::string>{"refresh", "refresh"}));
}

TEST_F(AnnotationLibraryTest, AUserLibraryPathHeldByAFileReadsAsAnEmptyLibrary) {
    // The file takes the folder's place before the provider starts. The start must neither fail on
    // it nor replace it with a folder.
    writeText(userFolder(), "not a folder");
    SharedAnnotationProvider& provider = start();
    EXPECT_TRUE(provider.annotations().empty());
    EXPECT_TRUE(fs::is_regular_file(userFolder()));
}

TEST_F(AnnotationLibraryTest, OnlyTheTypesExtensionInAnyCaseIsReadAndSubFoldersAreNotSearched) {
    SharedAnnotationProvider& provider = start();
    fs::path const arrows = userFolder("Arrow");
    for (auto const& name : filesIn(arrows))
        fs::remove(arrows / name);
    // Each entry isolates one rule: a real drawing with an upper-case extension is listed, a text
    // file beside it is not, and a drawing with the right extension one folder down is not.
    fs::copy_file(builtIn("Arrow") / filesIn(builtIn("Arrow")).front(), arrows / "Big.XML");
    writeText(arrows / "notes.txt", "a note");
    fs::create_directories(arrows / "old");
    fs::copy_file(arrows / "Big.XML", arrows / "old" / "Older.xml");
    // Unlike loadAnnotations(), this reads the folder again and also tells the listeners, once.
    provider.refreshAnnotations();
    EXPECT_EQ(listed(kArrow), std::vector<std::string>{"Big.XML"});
    EXPECT_EQ(notices->heard, std::vector<std::string>{"refresh"});

    // A missing type folder reads as empty; the other types are still there.
    fs::remove_all(userFolder("Blur"));
    provider.loadAnnotations();
    EXPECT_TRUE(listed(kBlur).empty());
    EXPECT_FALSE(listed(kText).empty());
}

TEST_F(AnnotationLibraryTest, TheTypeTableKnowsSixTypesAndNothingElse) {
    std::vector<std::string> names;
    for (int type = 13; type <= 18; ++type) {
        names.push_back(AnnotationDescriptor::nameForType(type).value_or("?"));
        EXPECT_EQ(AnnotationDescriptor::extensionForType(type), "xml");
        EXPECT_EQ(AnnotationDescriptor::typeForName(names.back()), type);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Text", "Callout", "Arrow", "Shape", "Highlighter", "Blur"}));
    // 12 and 19 are the direct neighbours of the valid range, so a bound that is off by one would
    // show here.
    for (int type : {0, 12, 19, -1}) {
        EXPECT_FALSE(AnnotationDescriptor::nameForType(type)) << type;
        EXPECT_FALSE(AnnotationDescriptor::extensionForType(type)) << type;
        // The null comes from the type and not from the missing file: further down, the same path
        // with a valid type gives a descriptor, as creating one does not read the file.
        EXPECT_EQ(library().createAnnotationDescriptorAtPath("/nowhere/a.xml", type), nullptr) << type;
    }
    EXPECT_FALSE(AnnotationDescriptor::typeForName("Movie"));
    // Annotation types count from 0 and asset types from 13, so 2 becomes 15; the check on "Text"
    // below shows the way back, from 13 to 0.
    EXPECT_EQ(AnnotationDescriptor::assetTypeForAnnotationType(2), kArrow);
    // Every type, "Text" among them, is a vector drawing.
    auto const text = library().createAnnotationDescriptorAtPath("/nowhere/a.xml", kText);
    EXPECT_NE(dynamic_cast<VectorNodeAnnotationDescriptor*>(text.get()), nullptr);
    EXPECT_EQ(text->annotationType(), 0);
}

TEST_F(AnnotationLibraryTest, TwoFilesOfOneNameAreEqualWithoutEitherBeingRead) {
    // The first two differ in folder and in type and still match, because the file name decides.
    // The third differs from the first in the case of one letter.
    VectorNodeAnnotationDescriptor const a(kShape, "/nowhere/one/Same.xml");
    VectorNodeAnnotationDescriptor const b(kArrow, "/elsewhere/Same.xml");
    VectorNodeAnnotationDescriptor const c(kShape, "/nowhere/one/same.xml");
    EXPECT_TRUE(a.isEqual(b));
    EXPECT_FALSE(a.isEqual(c)) << "names are compared as they are written";
    EXPECT_FALSE(a.vectorNode());
    // Two empty paths give no name to compare and no drawing is loaded, so there is nothing to be
    // equal by.
    EXPECT_FALSE(
        VectorNodeAnnotationDescriptor(kShape, "").isEqual(VectorNodeAnnotationDescriptor(kShape, "")));
}

TEST_F(AnnotationLibraryTest, AnAnnotationAlreadyThereByNameOrLookOnlyBeeps) {
    SharedAnnotationProvider& provider = start();
    std::string const existing = (userFolder("Shape") / filesIn(userFolder("Shape")).front()).string();
    std::vector<std::string> const before = filesIn(userFolder("Shape"));

    // The same name in another folder.
    auto const sameName = std::make_shared<VectorNodeAnnotationDescriptor>(
        kShape, m_scratch.file(fs::path(existing).filename()));
    provider.addAnnotation(sameName);
    // The same drawing under a new name.
    VectorNodeAnnotationDescriptor listedOne(kShape, existing);
    // The descriptor has no drawing until it is loaded, and the clone below needs one.
    ASSERT_TRUE(listedOne.loadMedia());
    // A clone is a different object with the same content, so a match here has to come from
    // comparing the drawings and not their addresses. The file name is new, which rules out a
    // match by name.
    auto const sameLook = std::make_shared<VectorNodeAnnotationDescriptor>(
        VectorNodeAnnotationDescriptor::NodePtr(listedOne.vectorNode()->clone()), kShape,
        userFolder("Shape") / "2026-12-19_170000.xml", 0);
    provider.addAnnotation(sameLook);

    // One beep for each refusal. A refused annotation leaves no file and no notice behind.
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(filesIn(userFolder("Shape")), before);
    EXPECT_TRUE(notices->heard.empty());
}

TEST_F(AnnotationLibraryTest, ANewAnnotationIsWrittenListedAndTheListReadAgain) {
    SharedAnnotationProvider& provider = start();
    std::size_t const count = provider.annotations().size();
    // The changed stroke width keeps the drawing from matching a default, which would be refused
    // as a duplicate.
    VectorNodeAnnotationDescriptor::NodePtr const drawing = changedDefaultShape("stroke-width", 41.0);
    fs::path const path = userFolder("Shape") / "2026-12-19_170000.xml";
    auto const added = std::make_shared<VectorNodeAnnotationDescriptor>(drawing, kShape, path.string(), 0);

    provider.addAnnotation(added);
    EXPECT_EQ(beeps, 0);
    // The order matters to listeners: they hear of the new annotation first and of the reread list
    // after it.
    EXPECT_EQ(notices->heard, (std::vector<std::string>{"added 2026-12-19_170000.xml", "refresh"}));
    ASSERT_TRUE(fs::is_regular_file(path));
    // Exactly one more: the entry must not appear twice, once from being added and once from being
    // read back.
    ASSERT_EQ(provider.annotations().size(), count + 1);
    // The list is read from disk again: the new entry is a fresh descriptor that reads the written file.
    auto const found = std::find_if(provider.annotations().begin(), provider.annotations().end(),
                                    [&](auto const& a) { return a->filePath() == path.string(); });
    ASSERT_NE(found, provider.annotations().end());
    EXPECT_NE(found->get(), added.get());
    auto const* read = dynamic_cast<VectorNodeAnnotationDescriptor*>(found->get());
    ASSERT_TRUE(read && read->loadMedia());
    EXPECT_TRUE(read->isEqual(*added));
    EXPECT_TRUE(provider.doesAnnotationExist(*added));

    // The same annotation again: refused.
    provider.addAnnotation(std::make_shared<VectorNodeAnnotationDescriptor>(
        VectorNodeAnnotationDescriptor::NodePtr(drawing->clone()), kShape,
        (userFolder("Shape") / "another.xml").string(), 0));
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(fs::exists(userFolder("Shape") / "another.xml"));
}

TEST_F(AnnotationLibraryTest, AnAnnotationThatCannotBeWrittenDoesNotStayListed) {
    SharedAnnotationProvider& provider = start();
    std::size_t const count = provider.annotations().size();
    VectorNodeAnnotationDescriptor::NodePtr const drawing = changedDefaultShape("stroke-width", 77.0);
    // The folder "gone" does not exist, so the write fails. The unusual stroke width gets the
    // annotation past the duplicate check, so that the write is reached at all.
    fs::path const missingFolder = userFolder("Shape") / "gone" / "a.xml";
    provider.addAnnotation(
        std::make_shared<VectorNodeAnnotationDescriptor>(drawing, kShape, missingFolder.string(), 0));
    EXPECT_EQ(provider.annotations().size(), count);
    EXPECT_FALSE(fs::exists(missingFolder));
}

TEST_F(AnnotationLibraryTest, RestoringShapesCopiesBackExactlyTheDeletedDefaultsAndKeepsTheUsersOwn) {
    SharedAnnotationProvider& provider = start();
    std::vector<std::string> const defaults = filesIn(builtIn("Shape"));
    // Two defaults are deleted below, by index, so there must be at least two.
    ASSERT_GE(defaults.size(), 2u);
    fs::remove(userFolder("Shape") / defaults[0]);
    fs::remove(userFolder("Shape") / defaults[1]);
    // The user's own shape: a default's drawing with another stroke width.
    VectorNodeAnnotationDescriptor own(changedDefaultShape("stroke-width", 33.0), kShape,
                                       (userFolder("Shape") / "Mine.xml").string(), 0);
    // Written through the descriptor and not through the provider, so no notice is sent and the
    // provider learns of the file from the reload that follows.
    ASSERT_TRUE(own.writeToFilePath());
    provider.loadAnnotations();
    // An unchanged write time shows that the restore did not write the user's file again, which a
    // check of the names alone would miss.
    auto const mineBefore = fs::last_write_time(userFolder("Shape") / "Mine.xml");

    EXPECT_TRUE(provider.restoreDefaultsForAnnotationType(kShape));
    std::vector<std::string> expected = defaults;
    expected.push_back("Mine.xml");
    // filesIn() gives its names in sorted order, so the appended name has to be moved to its place
    // before comparing.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(userFolder("Shape")), expected);
    EXPECT_EQ(listed(kShape), expected);
    EXPECT_EQ(fs::last_write_time(userFolder("Shape") / "Mine.xml"), mineBefore);
    EXPECT_EQ(notices->heard, std::vector<std::string>{"refresh"});
}

TEST_F(AnnotationLibraryTest, ADefaultThatCannotBeCopiedIsReportedAndNotListed) {
    SharedAnnotationProvider& provider = start();
    fs::remove_all(userFolder("Blur"));
    // A regular file under the type's name leaves no folder to copy into, so the copies fail.
    writeText(userFolder("Blur"), "a file where the folder was");
    provider.loadAnnotations();

    EXPECT_FALSE(provider.restoreDefaultsForAnnotationType(kBlur));
    EXPECT_TRUE(listed(kBlur).empty());
    // The listeners are told to refresh even when the restore reports failure.
    EXPECT_EQ(notices->heard, std::vector<std::string>{"refresh"});
}

TEST_F(AnnotationLibraryTest, DeletingMovesTheFileToTheTrashAndTellsTheListenersWithoutReading) {
    SharedAnnotationProvider& provider = start();
    std::size_t const count = provider.annotations().size();
    // This is a shared pointer of its own, so the descriptor and its path stay usable after the
    // provider drops the entry.
    auto const victim = provider.annotations().front();
    std::string const name = fs::path(victim->filePath()).filename().string();
    // An annotation that appeared meanwhile is not read in by the delete.
    fs::copy_file(victim->filePath(), userFolder("Text") / "Later.xml");

    provider.deleteAnnotation(victim);
    EXPECT_FALSE(fs::exists(victim->filePath()));
    EXPECT_TRUE(fs::exists(m_scratch.path() / "home" / "data" / "Trash" / "files" / name));
    // The extra file tells the two ways apart: dropping one entry gives count - 1, while reading
    // the folder again would also pick up "Later.xml" and give count.
    EXPECT_EQ(provider.annotations().size(), count - 1);
    EXPECT_EQ(notices->heard, std::vector<std::string>{"deleted " + name});

    // Its file is gone: a second delete only beeps.
    provider.deleteAnnotation(victim);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(provider.annotations().size(), count - 1);
    EXPECT_EQ(notices->heard.size(), 1u);
}

TEST_F(AnnotationLibraryTest, AListenerIsHeldUntilItUnregisters) {
    SharedAnnotationProvider& provider = start();
    std::weak_ptr<VtEditorCocoaTest::AnnotationNotices> const held = notices;
    // A second reference keeps the recorder readable after the fixture's own is reset and after
    // the provider lets go of it.
    auto const heard = notices;
    notices.reset();
    EXPECT_FALSE(held.expired());
    provider.tellListenersToRefresh();
    EXPECT_EQ(heard->heard, std::vector<std::string>{"refresh"});
    // Listeners are removed by address. The count staying at 1 after the next call shows that the
    // notice no longer arrives.
    provider.removeListener(heard.get());
    provider.tellListenersToRefresh();
    EXPECT_EQ(heard->heard.size(), 1u);
}

TEST_F(AnnotationLibraryTest, ANewFileNeverReplacesOneOfTheSameName) {
    start();
    fs::path const taken = userFolder("Shape") / "2026-12-19_170000.xml";
    // The content is no drawing at all, so the name alone must be enough to protect the file.
    writeText(taken, "the user's file");
    VectorNodeAnnotationDescriptor written(changedDefaultShape("stroke-width", 5.0), kShape, taken.string(),
                                           0);
    ASSERT_TRUE(written.writeToFilePath());
    // The write succeeds under the next free name and changes the descriptor's path to match, so
    // callers must read filePath() after writing and not before.
    EXPECT_EQ(written.filePath(), (userFolder("Shape") / "2026-12-19_170000 2.xml").string());
    std::ifstream in(taken);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's file");
    // No temporary file is left beside them.
    EXPECT_EQ(std::count_if(fs::directory_iterator(userFolder("Shape")), fs::directory_iterator(),
                            [](auto const& e) { return e.path().filename().string().starts_with("."); }),
              0);
}

} // namespace
