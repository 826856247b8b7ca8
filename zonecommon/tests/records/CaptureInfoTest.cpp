/*
 * Checks that capture records come back unchanged after being encoded into a map, turned into
 * bytes and decoded again. The round-trip tests fill a record, call encode, pass the map through
 * throughBytes and compare the decoded getters with the originals. The others fix what decoding
 * yields for missing keys and how points and rectangles are read from text.
 */
#include "zonecommon/records/CaptureInfo.h"

#include "zonecommon/records/VideoCaptureInfo.h"

#include <QBuffer>
#include <QDataStream>
#include <gtest/gtest.h>

namespace Zonecommon {
namespace {

// Through bytes, as a host stores the archive.
QVariantMap throughBytes(QVariantMap const& coder) {
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Streaming sends each value through its own serialisation, so one that only works while
        // held in memory would show up as a difference.
        out << coder;
    }
    QDataStream in(bytes);
    QVariantMap read;
    in >> read;
    return read;
}

QImage picture(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // This fill writes the raw pixel value, which matches the colour in a premultiplied format
    // because the callers pass full alpha.
    image.fill(colour);
    return image;
}

TEST(CaptureInfoTest, ArchivesAndReadsBackEveryField) {
    CaptureInfo info;
    // The fractions used here are exact in binary, so both the text and the values read back can
    // be compared for equality.
    info.setCursorLocation({100.25f, -7.5f});
    info.setCursorImage(picture(16, 16, qRgba(0, 0, 0, 255)));
    info.setCapture(picture(40, 30, qRgba(10, 200, 30, 255)));
    info.setCaptureErrorInfo(CaptureErrorInfo("the screen could not be read", 31));
    info.setFrameRect({12.75f, 800, 1280.5f, 720});
    QVariantMap coder;
    info.encode(coder);
    EXPECT_EQ(coder.value("cursorLocation").toString(), "{100.25, -7.5}");
    EXPECT_EQ(coder.value("frameRect").toString(), "{{12.75, 800}, {1280.5, 720}}");

    CaptureInfo const read = CaptureInfo::decode(throughBytes(coder));
    EXPECT_EQ(read.cursorLocation(), info.cursorLocation());
    EXPECT_EQ(read.frameRect(), info.frameRect());
    // The archive keeps pixels, not the pixel format they were held in.
    EXPECT_EQ(read.capture().convertToFormat(QImage::Format_ARGB32_Premultiplied), info.capture());
    // QImage equality also compares formats, hence the conversion to the one picture() uses.
    EXPECT_EQ(read.cursorImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), info.cursorImage());
    // Asserted, not expected, because the next two lines dereference the optional.
    ASSERT_TRUE(read.captureErrorInfo().has_value());
    EXPECT_EQ(read.captureErrorInfo()->errorMessage(), "the screen could not be read");
    EXPECT_EQ(read.captureErrorInfo()->captureErrorCode(), 31);
}

TEST(CaptureInfoTest, MissingKeysLeaveNothingOrZero) {
    CaptureInfo const read = CaptureInfo::decode({});
    EXPECT_EQ(read.cursorLocation(), QPointF());
    EXPECT_EQ(read.frameRect(), QRectF());
    EXPECT_TRUE(read.capture().isNull());
    EXPECT_TRUE(read.cursorImage().isNull());
    EXPECT_FALSE(read.captureErrorInfo().has_value());
}

TEST(CaptureInfoTest, TextFormsOfPointsAndRectangles) {
    struct Case {
        char const* text;
        QRectF rect;
    };
    // The second row covers an exponent and a leading point: 1e3 reads as 1000 and .25 as 0.25. In
    // the third, the complete origin {1, 2} is dropped along with the missing size, giving an
    // empty rectangle.
    for (auto const& c : std::vector<Case>{{"{{1, 2}, {3, 4}}", {1, 2, 3, 4}},
                                           {"{{-0.5, 1e3}, {.25, 7}}", {-0.5, 1000, 0.25, 7}},
                                           {"{{1, 2}}", {}},
                                           {"nonsense", {}}})
        EXPECT_EQ(CaptureInfo::rectFromString(c.text), c.rect) << c.text;
    EXPECT_EQ(CaptureInfo::pointFromString("{3.5, -2}"), QPointF(3.5, -2));
    // One number is not half a point: the result is (0, 0), not (3.5, 0).
    EXPECT_EQ(CaptureInfo::pointFromString("{3.5}"), QPointF());
}

TEST(VideoCaptureInfoTest, ArchivesItsUrlOrNone) {
    VideoCaptureInfo info;
    info.setVideoURL(QUrl::fromLocalFile("/tmp/recording one.mov"));
    QVariantMap coder;
    info.encode(coder);
    EXPECT_EQ(VideoCaptureInfo::decode(throughBytes(coder)).videoURL(), info.videoURL());

    // A URL that was never set must come back empty.
    QVariantMap empty;
    VideoCaptureInfo().encode(empty);
    EXPECT_TRUE(VideoCaptureInfo::decode(throughBytes(empty)).videoURL().isEmpty());
}

} // namespace
} // namespace Zonecommon
