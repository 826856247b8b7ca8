/*
 * Checks the region file byte for byte, through its own reader and through the general stream data
 * reader, and checks which damaged files are refused. The expected bytes are put together here
 * from raw values instead of by the writer, so a layout change made to writer and reader alike
 * still fails a test. Each test uses a folder of its own name and so shares no files with the
 * others.
 */
#include "krystreamdata/RecordingRegionFile.h"

#include "StreamDataTestFolder.h"
#include "krystreamdata/StreamDataReader.h"
#include "vtbase/KryException.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace {

using namespace KryStreamData;
namespace fs = std::filesystem;

using KryStreamDataTest::testFolder;

// Returns the whole file, read in binary mode so that no line ending is converted.
std::string fileBytes(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file when the
// function returns.
void writeBytes(fs::path const& path, std::string const& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives the value's bytes as they lie in memory, which is the byte order of the files. The
// argument's type sets the length: an int32_t gives four bytes, and 0.0, a double, gives eight.
template <typename Number> std::string bytesOf(Number value) {
    return std::string(reinterpret_cast<char const*>(&value), sizeof value);
}

std::string areaBytes(CGRect const& area) {
    return bytesOf(area.x) + bytesOf(area.y) + bytesOf(area.width) + bytesOf(area.height);
}

// The explicit length 8 keeps the four zero bytes; without it the string would end after the
// letters. The version and the start time bring the header to 20 bytes.
std::string headerBytes(int32_t version) {
    return std::string("bnfh\0\0\0\0", 8) + bytesOf(version) + bytesOf(0.0);
}

void expectArea(CGRect const& got, CGRect const& expected) {
    EXPECT_EQ(got.x, expected.x);
    EXPECT_EQ(got.y, expected.y);
    EXPECT_EQ(got.width, expected.width);
    EXPECT_EQ(got.height, expected.height);
}

// Start time 0 and the one record: time stamp 0 and the area.
void expectTheRegion(StreamData<CGRect> const& region, CGRect const& area) {
    EXPECT_EQ(region.startTime, 0.0);
    // Leaves the function when the count is wrong, so that records[0] is not read from an empty
    // list.
    ASSERT_EQ(region.records.size(), 1u);
    EXPECT_EQ(region.records[0].first, 0.0);
    expectArea(region.records[0].second, area);
}

// Four different numbers, so that two swapped fields cannot go unnoticed.
CGRect const kArea{100, 50, 640, 480};

// Magic and version first, then the start time and the one record.
TEST(RecordingRegionFileTest, TheWriterPutsTheVersionedHeaderBeforeTheRecord) {
    fs::path const path = testFolder("written") / "recordingregion.dat";
    ASSERT_TRUE(writeRecordingRegionFile(path.string(), kArea));
    EXPECT_EQ(fileBytes(path), headerBytes(1) + bytesOf(0.0) + areaBytes(kArea));

    expectTheRegion(readRecordingRegionFile(path.string()), kArea);
}

// The file is a stream data file like the others: their reader reads it too.
TEST(RecordingRegionFileTest, TheStreamDataReaderReadsTheWrittenFile) {
    fs::path const path = testFolder("stream") / "recordingregion.dat";
    ASSERT_TRUE(writeRecordingRegionFile(path.string(), kArea));
    std::optional<StreamData<CGRect>> const data = readStreamDataFile<CGRect>(path);
    // Stops the test when there is no data, because the next line dereferences it.
    ASSERT_TRUE(data);
    expectTheRegion(*data, kArea);
}

// The older form, the bare record, as recordings made before the header still hold it.
TEST(RecordingRegionFileTest, AFileWithoutTheHeaderStillReads) {
    fs::path const path = testFolder("older") / "recordingregion.dat";
    // The first bytes are those of the time stamp 0.0, not the magic, so the reader takes the
    // start time from the record itself.
    writeBytes(path, bytesOf(0.0) + areaBytes(kArea));
    expectTheRegion(readRecordingRegionFile(path.string()), kArea);
}

TEST(RecordingRegionFileTest, ADamagedFileIsRefusedNamingItAndWhatIsWrong) {
    fs::path const folder = testFolder("damaged");
    std::string const whole = headerBytes(1) + bytesOf(0.0) + areaBytes(kArea);
    std::string const older = bytesOf(0.0) + areaBytes(kArea);
    struct Case {
        char const* name;
        // None leaves the file unwritten, whereas an empty string makes a file of zero bytes.
        std::optional<std::string> bytes;
        char const* says;
    };
    // The header cut at 14 bytes ends inside the start time, which begins at offset 12. A whole
    // file less its last byte has a good header but an incomplete height, so its only record is
    // dropped. The version 2 file is complete, which leaves the version number as the only reason
    // to refuse it.
    std::vector<Case> const cases = {
        {"missing", std::nullopt, "cannot open the recording region file "},
        {"empty", std::string(), " is cut short"},
        {"header cut short", whole.substr(0, 14), " is cut short"},
        {"magic only", whole.substr(0, 5), " is cut short"},
        {"record cut short", whole.substr(0, whole.size() - 1), " is cut short"},
        {"older form cut short", older.substr(0, older.size() - 4), " is cut short"},
        {"unknown version", headerBytes(2) + bytesOf(0.0) + areaBytes(kArea), " has version 2, which"},
    };
    for (Case const& c : cases) {
        fs::path const path = folder / (std::string(c.name) + ".dat");
        if (c.bytes)
            writeBytes(path, *c.bytes);
        try {
            readRecordingRegionFile(path.string());
            // Reached only when nothing was thrown. It records the failure without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (VtBase::KryException const& e) {
            std::string const what = e.what();
            // The message must hold both the path and the reason, so each is searched for
            // separately.
            EXPECT_NE(what.find(path.string()), std::string::npos) << c.name << ": " << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << c.name << ": " << what;
        }
    }
}

TEST(RecordingRegionFileTest, AFolderThatCannotTakeTheFileIsReported) {
    // Only the folder "unwritable" is created; the two below it are missing, so the file cannot be
    // opened.
    fs::path const path = testFolder("unwritable") / "no" / "such" / "recordingregion.dat";
    EXPECT_FALSE(writeRecordingRegionFile(path.string(), kArea));
}

} // namespace
