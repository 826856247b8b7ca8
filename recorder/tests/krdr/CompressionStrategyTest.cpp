#include "krdr/KrdrReader.h"
#include "recorder/krdr/DRDTChunk.h"
#include "recorder/krdr/DeltaRLE.h"
#include "recorder/krdr/DeltaRLEStrategy.h"
#include "recorder/krdr/DeltaRLEZlibStrategy.h"
#include "vtbase/PixelBuffer.h"

#include <gtest/gtest.h>
#include <random>

using namespace KryCapture;
using KrdrTest::Bytes;
using VtBase::k32ARGBPixelFormat;
using VtBase::k32BGRAPixelFormat;
using VtBase::KryImage;
using VtBase::tagKryImageFormat;

namespace {

// Pictures of random 'BGRA' pixels, the next one changed in a few places.
struct Pictures {
    explicit Pictures(uint32_t pixelFormat = k32BGRAPixelFormat, int w = 64, int h = 40)
        : format{uint32_t(w), uint32_t(h), pixelFormat, 4}, previous(format), current(format) {
        std::mt19937 random(3);
        for (size_t i = 0; i < size_t(w) * h * 4; ++i)
            previous.data()[i] = uint8_t(random() % 4);
        std::copy(previous.data(), previous.data() + size_t(w) * h * 4, current.data());
        for (int i = 0; i < 200; ++i)
            current.data()[random() % (size_t(w) * h * 4)] = uint8_t(random());
    }
    Bytes expectedStream(CGRect const& r, bool withPrevious, uint32_t mask) const {
        Bytes out(deltaRLEBound(int(format.width), int(format.height), 4));
        out.resize(deltaRLEEncodeRect(
            withPrevious ? reinterpret_cast<uint32_t const*>(previous.data()) : nullptr,
            reinterpret_cast<uint32_t const*>(current.data()), int(format.width), int(format.height),
            int(r.x), int(r.y), int(r.width), int(r.height), out.data(), mask));
        return out;
    }
    tagKryImageFormat format;
    KryImage previous, current;
};

Bytes coded(CompressionStrategy& strategy, KryImage const* current, KryImage const* previous, CGRect r,
            bool key) {
    uint32_t length = 0;
    uint8_t const* data = nullptr;
    strategy.compressRect(current, previous, r, key, length, data);
    return Bytes(data, data + length);
}

// Codes fixed payloads, one per call, to show the chunk layout of compressRects.
class FixedPayloads : public RectCompressionStrategy {
public:
    explicit FixedPayloads(std::vector<Bytes> payloads) : m_payloads(std::move(payloads)) {}
    void init(tagKryImageFormat const*) override {}
    tagKryImageFormat const* format() const override { return nullptr; }
    int kind() const override { return 0; }
    void compressRect(KryImage const*, KryImage const*, CGRect const&, bool, uint32_t& length,
                      uint8_t const*& data) override {
        Bytes const& next = m_payloads.at(m_calls++);
        length = uint32_t(next.size());
        data = next.data();
    }

private:
    std::vector<Bytes> m_payloads;
    size_t m_calls = 0;
};

TEST(CompressionStrategyTest, ChunksOfTenAndZeroBytes) {
    Bytes const ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    FixedPayloads strategy({ten, {}});
    CGRect rects[2] = {{0, 0, 1, 1}, {1, 1, 1, 1}};
    Bytes out(64, 0xEE);
    uint8_t* position = out.data();
    strategy.compressRects(nullptr, nullptr, 2, rects, false, position);
    EXPECT_EQ(position - out.data(), 28);
    Bytes const expected = {'D', 'R', 'D', 'T', 0,  10,  0,   0,   0,   1, 2, 3, 4, 5,
                            6,   7,   8,   9,   10, 'D', 'R', 'D', 'T', 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 28), expected);
    EXPECT_EQ(out[28], 0xEE);

    uint8_t* unmoved = out.data();
    strategy.compressRects(nullptr, nullptr, 0, rects, false, unmoved);
    EXPECT_EQ(unmoved, out.data());
}

TEST(CompressionStrategyTest, KindsTellTheStrategiesApart) {
    DeltaRLEStrategy plain;
    auto zlib = DeltaRLEZlibStrategy::create();
    EXPECT_EQ(plain.kind(), 2);
    EXPECT_EQ(zlib->kind(), 3);
    tagKryImageFormat format{8, 4, k32BGRAPixelFormat, 4};
    zlib->init(&format);
    EXPECT_EQ(zlib->format()->width, 8u);
    EXPECT_EQ(zlib->format()->pixelFormat, k32BGRAPixelFormat);
}

TEST(CompressionStrategyTest, RectanglesAreTruncatedAndMaskedByTheFormat) {
    struct Case {
        uint32_t pixelFormat;
        uint32_t mask;
    };
    for (Case c :
         {Case{k32BGRAPixelFormat, kDeltaRLEMaskLow24}, Case{k32ARGBPixelFormat, kDeltaRLEMaskHigh24}}) {
        Pictures p(c.pixelFormat);
        DeltaRLEStrategy strategy;
        strategy.init(&p.format);
        EXPECT_EQ(coded(strategy, &p.current, &p.previous, {10.7f, 5.2f, 20.9f, 8.0f}, false),
                  p.expectedStream({10, 5, 20, 8}, true, c.mask));
    }
}

TEST(CompressionStrategyTest, RectanglesAreCodedOnlyInsideThePicture) {
    Pictures p;
    DeltaRLEStrategy strategy;
    strategy.init(&p.format);
    // Reaching past the right and bottom edges (64 x 40): the part inside, from the same origin.
    EXPECT_EQ(coded(strategy, &p.current, &p.previous, {56, 32, 16, 16}, false),
              p.expectedStream({56, 32, 8, 8}, true, kDeltaRLEMaskLow24));
    // An origin outside the picture: nothing to code.
    EXPECT_EQ(coded(strategy, &p.current, &p.previous, {-16, 0, 32, 8}, false), (Bytes{0, 1}));
    EXPECT_EQ(coded(strategy, &p.current, &p.previous, {64, 0, 8, 8}, false), (Bytes{0, 1}));
}

TEST(CompressionStrategyTest, KeyFramesDoNotReadThePreviousPicture) {
    Pictures p;
    DeltaRLEStrategy strategy;
    strategy.init(&p.format);
    // A previous picture without pixels: reading it would fault.
    KryImage empty;
    CGRect const whole{0, 0, float(p.format.width), float(p.format.height)};
    EXPECT_EQ(coded(strategy, &p.current, &empty, whole, true),
              p.expectedStream(whole, false, kDeltaRLEMaskLow24));
}

TEST(CompressionStrategyTest, TheWholePictureFitsEvenWhenItCodesLongerThanItsPixels) {
    // Two different pixels per row: two runs of 1 (4 bytes each for 'BGRA') and an end of line take
    // more than the row's own 8 bytes.
    tagKryImageFormat format{2, 300, k32BGRAPixelFormat, 4};
    KryImage current(format);
    for (size_t i = 0; i < size_t(2) * 300; ++i)
        reinterpret_cast<uint32_t*>(current.data())[i] = uint32_t(i * 2654435761u);
    DeltaRLEStrategy strategy;
    strategy.init(&format);
    Bytes const stream = coded(strategy, &current, nullptr, {0, 0, 2, 300}, true);
    EXPECT_EQ(stream.size(), 300 * 10u);
    std::vector<uint32_t> decoded(size_t(2) * 300);
    ASSERT_EQ(deltaRLEDecodeRectMasked32(stream.data(), stream.size(), decoded.data(), 2, 300, 0, 0,
                                         kDeltaRLEMaskLow24),
              int64_t(stream.size()));
    for (size_t i = 0; i < decoded.size(); ++i)
        ASSERT_EQ(decoded[i] & 0xFFFFFF, reinterpret_cast<uint32_t*>(current.data())[i] & 0xFFFFFF);
}

TEST(CompressionStrategyTest, ZlibPayloadsAreCompleteStreamsOfTheCodedRectangle) {
    Pictures p;
    auto strategy = DeltaRLEZlibStrategy::create();
    strategy->init(&p.format);
    std::vector<CGRect> rects = {{0, 0, 64, 40}, {3, 4, 10, 10}, {60, 39, 4, 1}};
    // A frame's chunks decode back to the frame, rectangle by rectangle.
    Bytes out(100000);
    uint8_t* position = out.data();
    strategy->compressRects(&p.current, &p.previous, int(rects.size()), rects.data(), false, position);
    auto const chunks = KrdrTest::splitDRDTChunks(out.data(), size_t(position - out.data()));
    ASSERT_EQ(chunks.size(), rects.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        Bytes const stream = KrdrTest::inflateAll(chunks[i]);
        EXPECT_EQ(stream, p.expectedStream(rects[i], true, kDeltaRLEMaskLow24)) << i;
        EXPECT_EQ(chunks[i][0], 0x78) << "a zlib header";
    }
    // Nothing changed: the 2-byte stream still gives a whole zlib stream.
    Bytes const unchanged = coded(*strategy, &p.previous, &p.previous, {0, 0, 64, 40}, false);
    EXPECT_EQ(KrdrTest::inflateAll(unchanged), (Bytes{0, 1}));
}

} // namespace
