/*
 * Checks which file name each stream of a metadata object gets. A new object is first filled in by
 * the setter installed in a static slot of ScreenMetaData, and later paths given to
 * setParameterFilename are passed to that same setter, which picks the stream from the last part
 * of the path. namesOf turns the object into a list with a fixed order, so each test can compare
 * all twelve streams at once and notice a name that landed in the wrong one. The installed setter
 * is shared by all tests here, so a test that replaces it has to put the old one back.
 */
#include "medialib/timeline/MacScreenMetaDataFilenameSetter.h"

#include "medialib/timeline/ScreenMetaData.h"
#include "support/TestLockOwner.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace VtMediaLib;

namespace {

std::shared_ptr<ScreenMetaData> newMetaData() {
    return std::shared_ptr<ScreenMetaData>(ScreenMetaData::create({}, {}, {}));
}

// Every file name, in stream order.
std::vector<std::string> namesOf(ScreenMetaData const& m) {
    return {m.caretLocationFilename(),  m.cursorActionFilename(),    m.cursorImagePathFilename(),
            m.cursorLocationFilename(), m.cursorOpacityFilename(),   m.dirtyRectsFilename(),
            m.keyboardActionFilename(), m.recordingRegionFilename(), m.topmostWindowCoordinatesFilename(),
            m.slideTitlesFilename(),    m.slideTextsFilename(),      m.slideCommentsFilename()};
}

// Index 4, the cursor opacity, is filled in from the start. A path ending in the same leaf goes to
// index 2 instead and leaves index 4 alone.
const std::vector<std::string> kFresh = {"", "", "", "", "cursorImageData.dat", "", "", "", "", "", "", ""};

} // namespace

TEST(MacScreenMetaDataFilenameSetterTest, ANewObjectNamesOnlyTheRecordedCursorOpacity) {
    EXPECT_EQ(namesOf(*newMetaData()), kFresh);
    EXPECT_NE(dynamic_cast<MacScreenMetaDataFilenameSetter*>(ScreenMetaData::filenameSetter()), nullptr);
}

TEST(MacScreenMetaDataFilenameSetterTest, EachKnownLeafNamesItsStreamWithTheWholePath) {
    struct Case {
        std::string path;
        std::size_t stream; // index in stream order
    };
    const std::vector<Case> cases = {
        {"/r/dirtyrect.dat", 5},       {"/r/frontmost.dat", 8},      {"frontmost.dat", 8},
        {"/r/cursoraction.dat", 1},    {"/r/cursorlocation.dat", 3}, {"/r/recordingregion.dat", 7},
        {"/r/slideTitles.dat", 9},     {"/r/slideTexts.dat", 10},    {"/a/b/slideNotes.dat", 11},
        {"/r/cursorImageData.dat", 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        auto const metaData = newMetaData();
        metaData->setParameterFilename(c.path);
        // Starting from the fresh list means that the check also fails if any other stream
        // changes.
        std::vector<std::string> expected = kFresh;
        expected[c.stream] = c.path;
        EXPECT_EQ(namesOf(*metaData), expected);
    }
}

TEST(MacScreenMetaDataFilenameSetterTest, OtherLeavesChangeNothing) {
    // The whole leaf has to match, including case: a capital D, an added suffix or a trailing
    // slash is enough to miss. An empty path is accepted and ignored.
    for (const std::string path :
         {"/r/Dirtyrect.dat", "/r/dirtyrect.dat.bak", "/r/dirtyrect.dat/", "/r/caret.dat", "/r/keyboard.dat",
          "", "/r/cursoropacity.dat", "/r/slideComments.dat"}) {
        SCOPED_TRACE(path);
        auto const metaData = newMetaData();
        metaData->setParameterFilename(path);
        EXPECT_EQ(namesOf(*metaData), kFresh);
    }
}

TEST(MacScreenMetaDataFilenameSetterTest, TheInstalledSetterIsTheOneUsedAndACopyIsNotReinitialised) {
    // Sets a stream that the standard setter leaves empty, and does not set the opacity, so the
    // results show which setter ran.
    class RecordingSetter : public ScreenMetaDataFilenameSetter {
    public:
        void initScreenMetaData(ScreenMetaData* m) override { m->setKeyboardAction("keys.dat"); }
        void setScreenMetaData(ScreenMetaData* m, std::string const& path) override {
            m->setSlideTexts(path);
        }
    } recording;
    ScreenMetaDataFilenameSetter* const standard = ScreenMetaData::filenameSetter();
    ScreenMetaData::setFilenameSetter(&recording);
    auto const metaData = newMetaData();
    metaData->setParameterFilename("/x/anything");
    // The slot holds a pointer to a local object, so the standard setter must be back before this
    // function returns.
    ScreenMetaData::setFilenameSetter(standard);

    EXPECT_EQ(metaData->keyboardActionFilename(), "keys.dat");
    EXPECT_EQ(metaData->cursorOpacityFilename(), "");
    EXPECT_EQ(metaData->slideTextsFilename(), "/x/anything");
    // The standard setter is installed again by now. If copying ran the initialisation, the copy's
    // opacity would be "cursorImageData.dat" instead of empty.
    const std::shared_ptr<ScreenMetaData> copy(metaData->clone());
    EXPECT_EQ(namesOf(*copy), namesOf(*metaData));
}

TEST(MacScreenMetaDataFilenameSetterTest, CreateGivesAnOwnedSetter) {
    const std::unique_ptr<MacScreenMetaDataFilenameSetter> setter(MacScreenMetaDataFilenameSetter::create());
    auto const metaData = newMetaData();
    setter->setScreenMetaData(metaData.get(), "/r/cursorlocation.dat");
    EXPECT_EQ(metaData->cursorLocationFilename(), "/r/cursorlocation.dat");
}

TEST(MacScreenMetaDataFilenameSetterTest, TheGeneralCreateGivesAnOwnedStandardSetter) {
    const std::unique_ptr<ScreenMetaDataFilenameSetter> setter(ScreenMetaDataFilenameSetter::create());
    ASSERT_NE(dynamic_cast<MacScreenMetaDataFilenameSetter*>(setter.get()), nullptr);
    // The caller deletes what create returns, so it must be a separate object from the installed
    // setter.
    EXPECT_NE(setter.get(), ScreenMetaData::filenameSetter());
    auto const metaData = newMetaData();
    setter->setScreenMetaData(metaData.get(), "/r/slideNotes.dat");
    EXPECT_EQ(metaData->slideCommentsFilename(), "/r/slideNotes.dat");
}
