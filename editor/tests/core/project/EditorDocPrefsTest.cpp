/*
 * Checks how EditorDocPrefs keeps a document's view settings in the docPrefs file of its package.
 * Settings enter through storeViewData or setDocPrefObject, reach disk through writeDocPrefsToPath
 * when a change is pending, and come back through initWithDocPath and editorViewData. Several
 * tests go round one half of that path, reading the file with PackageFiles or writing it by hand,
 * so that the stored form and the reading are checked apart. Files that cannot be read must give
 * defaults and stay as they are, byte for byte.
 */
#include "editor/core/project/EditorDocPrefs.h"

#include "editor/core/project/PackageFiles.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "fixtures/BinaryPlists.h"
#include "fixtures/MediaFixtures.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VtEditor::EditorDocPrefs;
using VtEditor::EditorViewData;
namespace fs = std::filesystem;
namespace PackageFiles = VtEditor::PackageFiles;

namespace {

class EditorDocPrefsTest : public ::testing::Test {
protected:
    // The scratch folder itself plays the package, so docPrefs lies directly in it.
    std::string package() const { return m_scratch.path().string(); }
    fs::path file() const { return m_scratch.path() / "docPrefs"; }
    VtMediaLibTest::ScratchFolder m_scratch;
};

TEST_F(EditorDocPrefsTest, TheViewDataIsStoredInItsFormsAndReadBack) {
    EditorViewData view;
    view.setZoomValue(1.5);
    view.setPreviewScaleValue(0.75);
    view.setSplitterValue(412.25);
    // This is 2^53 + 1, the first whole number a double cannot hold; a trip through a double would
    // bring back 9007199254740992.
    view.setPlayheadTime(9'007'199'254'740'993LL);
    view.setHorizontalScrollBarValue(-3);
    view.setIsPropertiesOpen(true);
    for (std::uint32_t height : {60u, 45u, 80u})
        view.addTrackHeight(height);

    EditorDocPrefs prefs;
    // Marks the settings as changed, without which the write below would succeed and leave no
    // file.
    prefs.storeViewData("10 20 1280 800 0 0 1920 1080 ", &view);
    ASSERT_TRUE(prefs.writeDocPrefsToPath(package()));

    auto const stored = PackageFiles::readDictionary(file().string());
    ASSERT_TRUE(stored);
    // PlistValue comparisons cover the type as well as the value: zoom, playhead and scroll
    // position are text, the flags are integers, the track heights an integer array and the
    // standalone choice a real. Storing a setting in another form fails here even if it would read
    // back the same.
    EXPECT_EQ(stored->at("DocPrefZoomValue"),
              PackageFiles::PlistValue(std::string("1.50000000000000000000")));
    EXPECT_EQ(stored->at("DocPrefPlayheadTime"), PackageFiles::PlistValue(std::string("9007199254740993")));
    EXPECT_EQ(stored->at("DocPrefHorizontalScrollBarValue"), PackageFiles::PlistValue(std::string("-3")));
    EXPECT_EQ(stored->at("DocPrefIsPropertiesOpen"), PackageFiles::PlistValue(std::int64_t(1)));
    // Not set on the view above, yet written as 0 and not left out.
    EXPECT_EQ(stored->at("DocPrefIsTocOpen"), PackageFiles::PlistValue(std::int64_t(0)));
    EXPECT_EQ(stored->at("DocPrefTrackHeights"),
              PackageFiles::PlistValue(std::vector<std::int64_t>{60, 45, 80}));
    // The test never sets this one; the default of 1.0 is written along with the view data.
    EXPECT_EQ(stored->at("SaveAsStandaloneProject"), PackageFiles::PlistValue(1.0));

    // A second object built from the file, so the values below come from disk and not from prefs.
    auto const read = EditorDocPrefs::initWithDocPath(package());
    ASSERT_NE(read, nullptr);
    auto const back = read->editorViewData();
    // Exact comparison works because 1.5, 0.75 and 412.25 are all sums of powers of two and lose
    // nothing as decimal text.
    EXPECT_EQ(back->zoomValue(), 1.5);
    EXPECT_EQ(back->previewScaleValue(), 0.75);
    EXPECT_EQ(back->splitterValue(), 412.25);
    EXPECT_EQ(back->playheadTime(), 9'007'199'254'740'993LL);
    EXPECT_EQ(back->horizontalScrollBarValue(), -3);
    EXPECT_TRUE(back->isPropertiesOpen());
    ASSERT_EQ(back->numTrackHeights(), 3);
    // Index 2 is the last height added, which shows that the order 60, 45, 80 is kept.
    EXPECT_EQ(back->trackHeight(2), 80u);
    EXPECT_EQ(read->windowFrame(), "10 20 1280 800 0 0 1920 1080 ");
}

TEST_F(EditorDocPrefsTest, StoredValuesAreAppliedByTheirRules) {
    struct Case {
        char const* what;
        PackageFiles::PlistDictionary stored;
        bool toc;
        bool captions;
        int tracks;
        double standalone;
    };
    // Each row stores just the keys it is about, so the other columns show the defaults: both
    // panels closed, no track heights, a standalone choice of 1.0. In the first row both flags are
    // stored as 1, and the table of contents wins.
    Case const cases[] = {
        {"open table of contents keeps the caption editor closed",
         {{"DocPrefIsTocOpen", std::int64_t(1)}, {"DocPrefIsCaptionEditorOpen", std::int64_t(1)}},
         true,
         false,
         0,
         1.0},
        {"caption editor alone", {{"DocPrefIsCaptionEditorOpen", std::int64_t(1)}}, false, true, 0, 1.0},
        {"flags as numeric strings and reals",
         {{"DocPrefIsCaptionEditorOpen", std::string("1")}, {"SaveAsStandaloneProject", std::string("0")}},
         false,
         true,
         0,
         0.0},
        {"no tracks stores an empty array",
         {{"DocPrefTrackHeights", std::vector<std::int64_t>{}}},
         false,
         false,
         0,
         1.0},
        {"a standalone choice of 0", {{"SaveAsStandaloneProject", 0.0}}, false, false, 0, 0.0},
        {"integer standalone choice", {{"SaveAsStandaloneProject", std::int64_t(1)}}, false, false, 0, 1.0},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.what);
        // Replaces the file of the row before, so no key carries over from one row to the next.
        ASSERT_TRUE(PackageFiles::writeDictionary(file().string(), row.stored));
        auto const prefs = EditorDocPrefs::initWithDocPath(package());
        auto const view = prefs->editorViewData();
        EXPECT_EQ(view->isTOCOpen(), row.toc);
        EXPECT_EQ(view->isCaptionEditorOpen(), row.captions);
        EXPECT_EQ(view->numTrackHeights(), row.tracks);
        // No row stores a zoom value, and the view has to report it as absent instead of offering
        // a number.
        EXPECT_FALSE(view->hasZoomValue());
        // The choice comes back as a double whether it was stored as text, a real or an integer.
        EXPECT_EQ(prefs->standaloneChoice(), row.standalone);
    }
}

// A damaged package's settings can hold any number: reals no integer setting holds (1e300, 2^63 and
// more) and values that are no number at all (NaN, the infinities), in the track heights or in a
// setting of its own, as a real or as text. Each is refused, so that its setting keeps its default
// (no track heights at all rather than heights shifted onto the wrong tracks); the rest reads as
// stored.
TEST_F(EditorDocPrefsTest, NumbersNoSettingHoldsLeaveTheirSettingsAtTheirDefaults) {
    // 9.3e18 is the close case: finite, but just above 2^63 - 1, about 9.22e18, the largest value
    // a signed 64-bit integer holds. Converting such a double to that type is undefined in C++, so
    // the range has to be checked first.
    for (std::string const number : {"1e300", "-1e300", "9.3e18", "nan", "inf", "-inf"}) {
        SCOPED_TRACE(number);
        std::string const real = "<real>" + number + "</real>";
        // Written as raw XML so that the number's text reaches the reader unchanged. The bad
        // height stands between 60 and 40: dropping it alone would give the second track the 40
        // meant for the third. The temporary stream closes at the end of the statement, before the
        // file is read.
        std::ofstream(file()) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                              << "<key>DocPrefTrackHeights</key><array><integer>60</integer>" << real
                              << "<integer>40</integer></array>"
                              << "<key>DocPrefPlayheadTime</key>" << real
                              << "<key>DocPrefHorizontalScrollBarValue</key>" << real
                              << "<key>DocPrefIsTocOpen</key>" << real
                              << "<key>DocPrefIsPropertiesOpen</key><string>" << number << "</string>"
                              << "<key>DocPrefZoomValue</key><real>0.5</real></dict></plist>\n";
        auto const prefs = EditorDocPrefs::initWithDocPath(package());
        ASSERT_NE(prefs, nullptr);
        // The list as a whole is still accepted; refusal works setting by setting.
        ASSERT_TRUE(prefs->docPrefsDictionary());
        auto const view = prefs->editorViewData();
        EXPECT_EQ(view->numTrackHeights(), 0);
        EXPECT_FALSE(view->hasPlayheadTime());
        EXPECT_FALSE(view->hasHorizontalScrollBarValue());
        EXPECT_FALSE(view->isTOCOpen());
        EXPECT_FALSE(view->isPropertiesOpen());
        // The zoom value follows the refused entries in the same file and must still be read.
        EXPECT_EQ(view->zoomValue(), 0.5);
        // The refused array is gone from the dictionary too, not merely skipped when the view is
        // filled.
        EXPECT_EQ(prefs->docPrefsDictionary()->count("DocPrefTrackHeights"), 0u);
    }
}

TEST_F(EditorDocPrefsTest, WritingWithoutAChangeWritesNothing) {
    EditorDocPrefs prefs;
    // Nothing changed since it was made: no file.
    EXPECT_TRUE(prefs.writeDocPrefsToPath(package()));
    // Success with no file: true here means that nothing was left to write, not that a file
    // exists.
    EXPECT_FALSE(fs::exists(file()));
    prefs.setDocPrefObject(2.0, "DocPrefZoomValue");
    // With a change pending, an empty path is a failure, and the change stays pending for the next
    // call.
    EXPECT_FALSE(prefs.writeDocPrefsToPath(std::string()));
    EXPECT_TRUE(prefs.changesMade());
    EXPECT_TRUE(prefs.writeDocPrefsToPath(package()));
    EXPECT_FALSE(prefs.changesMade());
    // Removing the file makes a skipped write visible: if the next call wrote anything, the file
    // would be back.
    fs::remove(file());
    EXPECT_TRUE(prefs.writeDocPrefsToPath(package()));
    EXPECT_FALSE(fs::exists(file()));
    // A failed write keeps the change, so the next one tries again.
    prefs.setDocPrefObject(3.0, "DocPrefZoomValue");
    // The folder named missing does not exist, so the file cannot be created there.
    EXPECT_FALSE(prefs.writeDocPrefsToPath((m_scratch.path() / "missing" / "x.vlproj").string()));
    EXPECT_TRUE(prefs.changesMade());
    EXPECT_TRUE(prefs.writeDocPrefsToPath(package()));
    // Reads from disk to show that the value kept through the failed write is the one that
    // arrived.
    EXPECT_EQ(PackageFiles::numberValue(*PackageFiles::readDictionary(file().string()), "DocPrefZoomValue"),
              3.0);
}

TEST_F(EditorDocPrefsTest, AMissingFileGivesTheDefaultsAndAnUnreadableOneIsLeftAlone) {
    auto const missing = EditorDocPrefs::initWithDocPath(package());
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->standaloneChoice(), 1.0);
    EXPECT_EQ(missing->windowFrame(), "");
    // An empty path gives no object at all, unlike a missing or unreadable file, which gives one
    // with defaults.
    EXPECT_EQ(EditorDocPrefs::initWithDocPath(std::string()), nullptr);

    // Cut off inside a key, so it does not parse. The file exists, though, and that is what sets
    // this case apart from the missing one above.
    std::ofstream(file()) << "<plist><dict><key>broken";
    auto const unreadable = EditorDocPrefs::initWithDocPath(package());
    ASSERT_NE(unreadable, nullptr);
    EXPECT_FALSE(unreadable->docPrefsDictionary());
    EXPECT_EQ(unreadable->standaloneChoice(), 1.0);
    // Without a dictionary the new value is dropped and no change is recorded. The write below
    // therefore has nothing to do: it answers true and never opens the damaged file for writing.
    unreadable->setDocPrefObject(0.0, "SaveAsStandaloneProject");
    EXPECT_FALSE(unreadable->changesMade());
    // The view may be null; on an unreadable file this call must leave no change behind either.
    unreadable->storeViewData("frame", nullptr);
    EXPECT_TRUE(unreadable->writeDocPrefsToPath(package()));
    std::ifstream in(file());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "<plist><dict><key>broken");
}

// A fuzzed binary list whose damaged offset table places a key holding U+0000 in the header, on which
// libplist aborts the reader that walks the dictionary: it reads as no dictionary, and is left alone.
TEST_F(EditorDocPrefsTest, ABinaryListWhoseKeyHoldsNulReadsAsNone) {
    std::string const fuzzed = VtMediaLibTest::fuzzedBinaryPlistWithNulInAKey();
    // Binary mode here and in the read below keeps the bytes exact for the final comparison.
    std::ofstream(file(), std::ios::binary) << fuzzed;
    // Reaching the next line is part of the check, since an abort inside the library would end the
    // whole test program.
    EXPECT_FALSE(PackageFiles::readDictionary(file().string()));
    auto const prefs = EditorDocPrefs::initWithDocPath(package());
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->docPrefsDictionary());
    EXPECT_EQ(prefs->standaloneChoice(), 1.0);
    // Making the object must not have rewritten the file, so the bytes are compared in full.
    std::ifstream in(file(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), fuzzed);
}

} // namespace
