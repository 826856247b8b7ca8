/*
 * Feeds hand-built compressed frames with cursors attached through the cursor-writing video
 * handler, then reads the cursor data file back and checks records, images and timing. CursorRoad
 * owns the path: a test movie's track goes into an asynchronous writer, the handler sits on top,
 * and add() pushes one frame at a time into it. The tests then read the cursor file through
 * readRecords() or the reader directly, and some also read the movie to compare samples with
 * records. Apart from the flush test, which also looks at the file mid-recording, results are read
 * after finish().
 */
#include "krycursordata/CrossPlatformReader.h"
#include "outputs/OutputsTestSupport.h"
#include "recorder/CursorBuffer.h"
#include "recorder/VideoEventIssuer.h"
#include "recorder/outputs/AsynchronousCompressedVideoWriter.h"
#include "recorder/outputs/KryCursorDataHandler.h"
#include "recorder/outputs/QTCompressedVideoHandler.h"
#include "recorder/outputs/QTCompressedVideoKryCursorHandler.h"
#include "recorder/outputs/VexoSampleCreator.h"
#include "support/MovieReadback.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace KryCapture;
using namespace KryCaptureTest;
using VtRenderLib::fourCharCode;

namespace {

constexpr uint32_t kBGRA = 0x42475241;

// An 8 x 32 cursor whose row y is filled with B = y, G = id, R = 200, A = 255.
CursorBuffer* makeCursor(int32_t imageId, float hotX, float hotY, bool visible = true, bool outside = true) {
    // The caller receives a reference taken by the retain() below, and add() adopts it, so nothing
    // here or in a test releases it.
    auto* cursor = new CursorBuffer(8, 32, kBGRA, 4);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            // Rows are addressed as 8 * 4 = 32 bytes with no padding, so pixel x = 3, y = 2 starts
            // at byte (2 * 8 + 3) * 4 = 76.
            uint8_t* p = cursor->data() + (y * 8 + x) * 4;
            // The id is cut to one byte, so ids meant to be recognised by their green value must
            // stay below 256.
            p[0] = uint8_t(y), p[1] = uint8_t(imageId), p[2] = 200, p[3] = 255;
        }
    cursor->imageId = imageId;
    cursor->hotSpotX = hotX;
    cursor->hotSpotY = hotY;
    cursor->visible = visible;
    cursor->outsideFramebuffer = outside;
    cursor->retain();
    return cursor;
}

struct Record {
    uint64_t value;
    unsigned timeScale;
    uint64_t imageId;
    uint8_t opacity;
};

struct Records : KryCursorData::ReaderRecordObserver {
    void handleRecord(KryCursorData::TimeStamp const& t, uint64_t id, uint8_t opacity) override {
        // The time stamp is split into plain numbers here, so a test can compare value and time
        // scale separately after the reader is gone.
        list.push_back({t.value(), t.timeScale(), id, opacity});
    }
    std::vector<Record> list;
};

std::vector<Record> readRecords(std::string const& path) {
    auto reader = KryCursorData::CrossPlatformReader::create(path);
    Records records;
    // A file that cannot be opened gives an empty list, so the caller's size check fails instead
    // of the test crashing.
    if (reader)
        reader->read(records);
    return records.list;
}

// Members are destroyed in reverse order, so the handler goes before the issuer it is called with
// and the movie whose track its writer uses. Keep the handler declared last.
class CursorRoad {
public:
    explicit CursorRoad(std::string const& name, bool flipped = false)
        : folder(freshTestFolder("outputs-cursor-" + name)), movie((folder / "screen.mov").string()),
          cursorPath((folder / "cursorImageData.dat").string()), issuer(flipped) {
        auto writer = std::make_shared<AsynchronousCompressedVideoWriter>(movie.track, TestMovie::format(),
                                                                          fourCharCode("kry2"));
        handler = std::make_unique<QTCompressedVideoKryCursorHandler>(
            writer, std::make_shared<VexoSampleCreator>(), cursorPath);
        // The movie is started before the handler that writes to its track, and finish() takes
        // them down in the opposite order.
        movie.start();
        handler->startCapture();
    }

    // A frame whose capture buffer carries the cursor (taken over), or none.
    void add(int32_t periods, CursorBuffer* cursor, int number = 0) {
        auto frame = compressedFrame(periods, 30, frameBytes(number), number == 0);
        // adopt() takes over the reference the cursor came with instead of adding one; a null
        // cursor leaves the frame without any.
        frame->source->cursor = VtBase::ObjectRef<CursorBuffer>::adopt(cursor);
        handler->compressedVideoEvent(&issuer, frame.get());
    }
    void finish() {
        handler->stopCapture();
        movie.finish();
    }

    std::filesystem::path folder;
    TestMovie movie;
    std::string cursorPath;
    TestIssuer issuer;
    std::unique_ptr<QTCompressedVideoKryCursorHandler> handler;
};

} // namespace

TEST(CursorDataOutputTest, OneRecordPerFrameAtTheFramesTimeInFramePeriods) {
    CursorRoad road("times");
    road.add(1, makeCursor(1, 0, 0), 0);
    road.add(1, makeCursor(1, 0, 0), 1);
    road.add(2, makeCursor(2, 0, 0), 2);
    road.add(1, makeCursor(2, 0, 0), 3);
    road.finish();

    auto records = readRecords(road.cursorPath);
    ASSERT_EQ(records.size(), 4u);
    // A record carries the sum of the periods before its frame: lengths 1, 1, 2, 1 give starts 0,
    // 1, 2, 4. The two-period frame therefore shows only in the record after it.
    uint64_t const times[] = {0, 1, 2, 4};
    uint64_t const ids[] = {1, 1, 2, 2};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].value, times[i]) << i;
        EXPECT_EQ(records[i].timeScale, 30u) << i;
        EXPECT_EQ(records[i].imageId, ids[i]) << i;
        EXPECT_EQ(records[i].opacity, 255) << i;
    }
    // The video went on as without the cursor file.
    EXPECT_EQ(readMovie(road.movie.path()).samples.size(), 4u);
    // This counts frame periods, not samples: 1 + 1 + 2 + 1 = 5 for the four samples above.
    EXPECT_EQ(road.handler->getNumScreenFramesWritten(), 5);
}

TEST(CursorDataOutputTest, RecordsReachTheFileWithTheFirstAndThenEveryFifteenth) {
    CursorRoad road("flush");
    road.add(1, makeCursor(1, 0, 0));
    EXPECT_EQ(readRecords(road.cursorPath).size(), 1u);
    // These 14 frames bring the total to 15 with only the first record on disk. The 16th frame
    // writes out the waiting 15, and the 17th becomes readable only after finish().
    for (int i = 1; i < 15; ++i)
        road.add(1, makeCursor(1, 0, 0));
    EXPECT_EQ(readRecords(road.cursorPath).size(), 1u);
    road.add(1, makeCursor(1, 0, 0));
    EXPECT_EQ(readRecords(road.cursorPath).size(), 16u);
    road.add(1, makeCursor(1, 0, 0));
    road.finish();
    EXPECT_EQ(readRecords(road.cursorPath).size(), 17u);
}

TEST(CursorDataOutputTest, ImageAndHotSpotAreStoredTopRowFirstWithTheHotSpotFromTheBottom) {
    for (bool flipped : {false, true}) {
        CursorRoad road(flipped ? "flipped" : "unflipped", flipped);
        road.add(1, makeCursor(7, 2, 3));
        road.finish();
        auto reader = KryCursorData::CrossPlatformReader::create(road.cursorPath);
        ASSERT_TRUE(reader);
        auto image = reader->cursorData(7);
        ASSERT_TRUE(image) << flipped;
        EXPECT_EQ(image->width(), 8u);
        EXPECT_EQ(image->height(), 32u);
        EXPECT_FLOAT_EQ(image->hotSpotX(), 2.0f);
        // A top-down image's hot spot is counted from the top; a bottom-up one's already from the bottom.
        EXPECT_FLOAT_EQ(image->hotSpotY(), flipped ? 3.0f : 29.0f) << flipped;
        for (unsigned y = 0; y < 32; ++y) {
            uint8_t const* p = image->pixels() + y * 8 * 4;
            // Pixels come back as R, G, B, A, so the row number stored in blue is now at p[2].
            // With a flipped issuer, stored row 0 must hold source row 31; otherwise it holds row
            // 0.
            unsigned const sourceRow = flipped ? 31 - y : y;
            EXPECT_EQ(p[0], 200) << y;
            EXPECT_EQ(p[1], 7) << y;
            EXPECT_EQ(p[2], sourceRow) << "row " << y << (flipped ? " flipped" : "");
            EXPECT_EQ(p[3], 255) << y;
        }
    }
}

TEST(CursorDataOutputTest, OpaqueOnlyWhenShownAndNotInTheGrabbedPixels) {
    CursorRoad road("opacity");
    struct Case {
        bool visible, outside;
        uint8_t opacity;
    };
    // Opacity is 255 only if the cursor is both visible and outside the framebuffer; each other
    // combination still yields a record, with opacity 0.
    Case const cases[] = {{true, true, 255}, {false, true, 0}, {true, false, 0}, {false, false, 0}};
    for (Case c : cases)
        road.add(1, makeCursor(1, 0, 0, c.visible, c.outside));
    road.finish();
    auto records = readRecords(road.cursorPath);
    ASSERT_EQ(records.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(records[i].opacity, cases[i].opacity) << i;
}

TEST(CursorDataOutputTest, NoCursorAddsNothingACursorWithoutPixelsOnlyAdvancesTheTime) {
    CursorRoad road("empty");
    road.add(1, makeCursor(1, 0, 0));
    road.add(5, nullptr);
    // Built without size or pixels, and retained by hand because add() adopts it just as it does
    // one from makeCursor().
    auto* bare = new CursorBuffer();
    bare->retain();
    road.add(2, bare);
    road.add(1, makeCursor(1, 0, 0));
    road.finish();
    auto records = readRecords(road.cursorPath);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].value, 0u);
    // The first frame lasts 1 period and the bare cursor's frame 2, giving 3. The 5 periods of the
    // frame without a cursor are not counted; if they were, this would be 8.
    EXPECT_EQ(records[1].value, 3u);
}

TEST(CursorDataOutputTest, FramesHeldOrDroppedByAPauseStillGetTheirCursorRecords) {
    CursorRoad road("pause");
    // Thirty periods at 30 per second make one second, matching the 1.0 given to both pause calls,
    // so the next two frames start at the pause point.
    road.add(30, makeCursor(1, 0, 0));
    road.handler->pausingCapture(1.0);
    road.add(1, makeCursor(1, 0, 0), 1);
    road.add(1, makeCursor(1, 0, 0), 2);
    road.handler->pauseCapture(1.0);
    road.handler->unpauseCapture();
    road.add(1, makeCursor(1, 0, 0), 3);
    road.finish();
    // Only the first and last frames reach the movie, while all four leave cursor records at 0,
    // 30, 31 and 32. Cursor time thus keeps running over frames the video loses.
    EXPECT_EQ(readMovie(road.movie.path()).samples.size(), 2u);
    auto records = readRecords(road.cursorPath);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].value, 32u);
}
