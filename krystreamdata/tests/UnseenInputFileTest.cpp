// What a recording's desktop kept from the recorder, written and read back, and the lines a reader
// passes over.
#include "krystreamdata/UnseenInputFile.h"

#include "StreamDataTestFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using KryStreamData::UnseenInput;

namespace {

class UnseenInputFileTest : public ::testing::Test {
protected:
    // Each test starts with an empty folder, whatever an earlier run left in it.
    void SetUp() override { m_folder = KryStreamDataTest::testFolder("unseen-input"); }
    std::string path() const { return (m_folder / "unseeninput.txt").string(); }
    fs::path m_folder;
};

} // namespace

// Compares the exact text as well as the round trip, because a spelling changed in both writer and
// reader would pass the round trip alone.
TEST_F(UnseenInputFileTest, AWaylandRecordingSaysItSawNoClicksKeysOrFrontWindow) {
    ASSERT_TRUE(KryStreamData::writeUnseenInputFile(path(), KryStreamData::unseenOnWayland()));
    std::ifstream in(path());
    // The parentheses around the first argument keep the line from being parsed as a function
    // declaration.
    std::string const text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "display wayland\nunseen clicks\nunseen keys\nunseen frontmost\n");
    EXPECT_EQ(KryStreamData::readUnseenInputFile(path()), (UnseenInput{"wayland", true, true, true}));
}

TEST_F(UnseenInputFileTest, LinesOfLaterFactsAreSkippedAndNoFileIsNone) {
    struct Case {
        char const* text;
        UnseenInput read;
    };
    // In the second case only the clicks line counts: the kind pen-pressure and the name colour
    // are both unknown. In the third no line has two words, so everything keeps its default.
    Case const cases[] = {
        {"display wayland\nunseen keys\n", {"wayland", false, true, false}},
        {"unseen clicks\nunseen pen-pressure\ncolour depth 10\n", {"", true, false, false}},
        {"unseen\ndisplay\n\n", {}},
    };
    for (Case const& c : cases) {
        // Replaces the previous case's text, and closes the file before the reader opens it.
        std::ofstream(path(), std::ios::trunc) << c.text;
        EXPECT_EQ(KryStreamData::readUnseenInputFile(path()), c.read) << c.text;
    }
    // A missing file is none, unlike a file without any known line, which gives a default
    // UnseenInput.
    EXPECT_EQ(KryStreamData::readUnseenInputFile((m_folder / "none.txt").string()), std::nullopt);
}
