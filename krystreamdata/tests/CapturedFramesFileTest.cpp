// The count of captured frames written and read back, and the files a reader must not take for a count.
#include "krystreamdata/CapturedFramesFile.h"

#include "StreamDataTestFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using KryStreamData::CapturedFrames;

namespace {

class CapturedFramesFileTest : public ::testing::Test {
protected:
    // Runs before each test. testFolder empties the folder, so no file of an earlier run can be
    // read by mistake.
    void SetUp() override { m_folder = KryStreamDataTest::testFolder("captured-frames"); }
    // Writes the text over the previous case's file and returns the path. The stream is a
    // temporary that closes at the end of its statement, so the file is complete before a reader
    // opens it.
    std::string file(std::string const& text) const {
        std::string const path = (m_folder / "capturedframes.txt").string();
        std::ofstream(path, std::ios::trunc) << text;
        return path;
    }
    fs::path m_folder;
};

} // namespace

TEST_F(CapturedFramesFileTest, WhatIsWrittenReadsBack) {
    std::string const path = (m_folder / "capturedframes.txt").string();
    ASSERT_TRUE(KryStreamData::writeCapturedFramesFile(path, {1806, 125}));
    EXPECT_EQ(KryStreamData::readCapturedFramesFile(path), (CapturedFrames{1806, 125}));
    // Goes to the same path, so it must replace the first content, and covers a missed count of
    // zero.
    ASSERT_TRUE(KryStreamData::writeCapturedFramesFile(path, {90, 0}));
    EXPECT_EQ(KryStreamData::readCapturedFramesFile(path), (CapturedFrames{90, 0}));
}

// The table's rules: the order of lines is free, a missed line that is absent or has no number
// counts as 0, and there is no result when due is absent, negative or smaller than missed, as with
// 2 due and 3 missed.
TEST_F(CapturedFramesFileTest, LinesOfLaterFactsAreSkippedAndAFileWithoutACountIsNone) {
    struct Case {
        char const* text;
        std::optional<CapturedFrames> read;
    };
    for (Case const& c : std::initializer_list<Case>{
             {"due 30\nmissed 2\n", CapturedFrames{30, 2}},
             {"missed 2\nlongest 5\ndue 30\n", CapturedFrames{30, 2}},
             {"due 30\n", CapturedFrames{30, 0}},
             {"due 30\nmissed\n", CapturedFrames{30, 0}},
             {"missed 2\n", std::nullopt},
             {"due 2\nmissed 3\n", std::nullopt},
             {"due -1\n", std::nullopt},
             {"", std::nullopt},
         }) {
        // Puts the case's text into the failure message, since all cases share one check.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KryStreamData::readCapturedFramesFile(file(c.text)), c.read);
    }
    // A file that is not there reads as none, and a write into a folder that does not exist
    // answers false.
    EXPECT_EQ(KryStreamData::readCapturedFramesFile((m_folder / "none.txt").string()), std::nullopt);
    EXPECT_FALSE(KryStreamData::writeCapturedFramesFile((m_folder / "no" / "such.txt").string(), {1, 0}));
}
