/*
 * Drives the codec as a loaded plug-in through its component interface instead of calling the
 * codec class. The fixture loads the plug-in into a registry; tests open an instance by its
 * four-character code and send it selectors with CallComponent, or let SubCodecDecoder do this for
 * a whole frame. Frames come from a KeloH263 encoder linked directly into the test, and a directly
 * created decoder gives the reference pixels. Drawing needs an order of calls: initialise to learn
 * the record size, begin the band, then draw it.
 */
#include "frame/TestPictures.h"
#include "screencodec/KeloH263.h"
#include "screencodec/platform/CodecRegistry.h"
#include "screencodec/platform/SubCodecDecoder.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace VtScreenCodec;
using namespace VtScreenCodecTest;

namespace {

class KeloCodecComponentTest : public ::testing::Test {
protected:
    // Each test has a fresh fixture and therefore its own registry with the plug-in loaded into
    // it.
    void SetUp() override { registry.loadComponent(KELOCODEC_PLUGIN_PATH); }

    ComponentInstance open() {
        ComponentInstance instance = registry.openComponent(registry.lookupDecoder(fourCharCode("kry2")));
        // An EXPECT does not stop the test, so a null instance is still returned to the caller,
        // who closes the instance when done.
        EXPECT_NE(instance, nullptr);
        return instance;
    }

    CodecRegistry registry;
};

std::vector<std::vector<uint8_t>> encodeSequence(int w, int h,
                                                 std::vector<std::vector<uint8_t>> const& pictures) {
    // DeleteKelo is passed as the deleter so that the object is released by the counterpart of
    // CreateKelo. The last argument is false for encoding; the reference decoder below passes
    // true.
    std::unique_ptr<KeloH263, decltype(&DeleteKelo)> encoder(CreateKelo(2, 8, false), DeleteKelo);
    encoder->init(w, h, w * 4, PixelFormatBGRA);
    std::vector<std::vector<uint8_t>> frames;
    // Null for the first picture, which has no predecessor. Later it points into the caller's
    // pictures, which outlive the loop, so nothing is copied.
    std::vector<uint8_t> const* previous = nullptr;
    for (auto const& p : pictures) {
        std::vector<uint8_t> out(encoder->maxFrameSize());
        // The buffer first has the largest possible size; compressFrame returns the bytes used,
        // and the vector is cut to that.
        out.resize(size_t(encoder->compressFrame(p.data(), 0, previous ? previous->data() : nullptr,
                                                 out.data(), out.size())));
        frames.push_back(out);
        previous = &p;
    }
    return frames;
}

} // namespace

TEST_F(KeloCodecComponentTest, RegistersAnImageDecompressorForKry2) {
    ComponentRegistration const* c = registry.lookupDecoder(fourCharCode("kry2"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "KeloCodec");
    ComponentInstance instance = open();
    EXPECT_EQ(CallComponent(instance, kComponentVersionSelect), 0x10000);
    // A selector the codec handles answers 1. The register selector and 0x0001 answer 0, and
    // calling an unhandled selector gives badComponentSelector instead of noErr.
    EXPECT_EQ(CallComponentCanDo(instance, kImageCodecDrawBandSelect), 1);
    EXPECT_EQ(CallComponentCanDo(instance, kComponentVersionSelect), 1);
    // Without a base decompressor, what it would answer is not done.
    EXPECT_EQ(CallComponentCanDo(instance, kComponentRegisterSelect), 0);
    EXPECT_EQ(CallComponentCanDo(instance, 0x0001), 0);
    EXPECT_EQ(CallComponent(instance, kComponentRegisterSelect), badComponentSelector);
    EXPECT_EQ(CallComponent(instance, 0x0300), badComponentSelector);
    EXPECT_EQ(CallComponent(instance, kImageCodecSetRegisteredSelect), noErr);
    EXPECT_EQ(CallComponent(instance, kImageCodecQueueStartingSelect), noErr);
    EXPECT_EQ(CloseComponent(instance), noErr);
}

TEST_F(KeloCodecComponentTest, CodecInfoSizeAndPreflight) {
    ComponentInstance instance = open();
    // Arguments travel as intptr_t, so the compiler cannot check them; the component itself has to
    // refuse a null result pointer.
    EXPECT_EQ(CallComponent(instance, kImageCodecGetCodecInfoSelect, 0), paramErr);
    CodecInfo info;
    EXPECT_EQ(CallComponent(instance, kImageCodecGetCodecInfoSelect, reinterpret_cast<intptr_t>(&info)),
              noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(info.bytes + 40), 4), "Kelo");
    // The -1 is a marker: the call succeeds with a valid pointer but leaves the value alone.
    int32_t size = -1;
    EXPECT_EQ(CallComponent(instance, kImageCodecGetCompressedImageSizeSelect, 0, 0, 0), paramErr);
    EXPECT_EQ(CallComponent(instance, kImageCodecGetCompressedImageSizeSelect, 0, 0,
                            reinterpret_cast<intptr_t>(&size)),
              noErr);
    EXPECT_EQ(size, -1);

    // Whatever depth the image description names, the codec asks for 32-bit pixels.
    for (int16_t depth : {24, 32, 16}) {
        ImageDescription description;
        description.width = 64;
        description.height = 48;
        description.depth = depth;
        CodecCapabilities caps;
        CodecDecompressParams params;
        params.imageDescription = &description;
        params.capabilities = &caps;
        EXPECT_EQ(CallComponent(instance, kImageCodecPreflightSelect, reinterpret_cast<intptr_t>(&params)),
                  noErr);
        EXPECT_EQ(caps.wantedPixelSize, 32) << depth;
        // Smallest band and band step both equal the height of 48, so a picture is drawn as a
        // single band.
        EXPECT_EQ(caps.bandMin, 48);
        EXPECT_EQ(caps.bandInc, 48);
    }
    ImageSubCodecDecompressCapabilities sub;
    EXPECT_EQ(CallComponent(instance, kImageCodecInitializeSelect, reinterpret_cast<intptr_t>(&sub)), noErr);
    // Callers allocate the per-frame record with this size, as the drawing test below does.
    EXPECT_EQ(sub.decompressRecordSize, 20);
    EXPECT_TRUE(sub.canAsync);
    CloseComponent(instance);
}

TEST_F(KeloCodecComponentTest, DecodesASequenceThroughThePlugIn) {
    int const w = 48, h = 24;
    std::vector<std::vector<uint8_t>> pictures = {screenPicture(w, h, 4, 0, 2, 1, 0),
                                                  screenPicture(w, h, 4, 6, 2, 1, 0)};
    // The second frame is coded with the first picture as its predecessor, so both decoders must
    // get the frames in this order and keep their state between them.
    auto const frames = encodeSequence(w, h, pictures);

    // Reference: the codec decoding to ARGB directly.
    std::unique_ptr<KeloH263, decltype(&DeleteKelo)> reference(CreateKelo(2, 8, true), DeleteKelo);
    reference->init(w, h, w * 4, PixelFormatARGB);
    std::vector<uint8_t> expected(size_t(w) * h * 4, 0);

    SubCodecDecoder decoder(registry, fourCharCode("kry2"), w, h, 32);
    std::vector<uint8_t> pixels(size_t(w) * h * 4, 0);
    for (auto const& f : frames) {
        ASSERT_EQ(decoder.decodeFrame(f.data(), int32_t(f.size()), pixels.data(), w * 4), noErr);
        // The reference decodes into the same buffer for both frames, matching the way pixels is
        // reused through the plug-in.
        ASSERT_EQ(reference->decompressFrame(f.data(), f.size(), expected.data(), expected.size()), 0);
        EXPECT_EQ(pixels, expected);
    }
    EXPECT_EQ(decoder.capabilities().wantedPixelSize, 32);

    // A corrupt frame still reports success and shows the error picture.
    const std::vector<uint8_t> corrupt = {9, 1, 2, 3};
    // The reference does not see this frame, so expected still holds the second picture and the
    // comparison shows that pixels changed.
    EXPECT_EQ(decoder.decodeFrame(corrupt.data(), int32_t(corrupt.size()), pixels.data(), w * 4), noErr);
    EXPECT_NE(pixels, expected);
}

TEST_F(KeloCodecComponentTest, CodecIsCreatedOnceAndDrawsIntoTheDestinationRectangle) {
    // The destination is larger than the picture, which leaves a border on all four sides.
    int const w = 32, h = 16, destW = 40, destH = 20;
    auto const frames = encodeSequence(w, h, {screenPicture(w, h, 4, 0, 2, 1, 0)});
    ComponentInstance instance = open();
    ImageSubCodecDecompressCapabilities sub;
    CallComponent(instance, kImageCodecInitializeSelect, reinterpret_cast<intptr_t>(&sub));
    // The record belongs to the caller and has to stay alive while drp points to it.
    std::vector<uint8_t> record(size_t(sub.decompressRecordSize), 0);
    // The fill of 0x11 differs from an alpha of 255, so drawn pixels can be told from untouched
    // ones.
    std::vector<uint8_t> pixels(size_t(destW) * destH * 4, 0x11);

    ImageDescription description;
    description.width = w;
    description.height = h;
    CodecDecompressParams params;
    params.imageDescription = &description;
    params.data = frames[0].data();
    params.bufferSize = int32_t(frames[0].size());
    params.dstPixMap.baseAddr = pixels.data();
    params.dstPixMap.rowBytes = destW * 4;
    params.dstPixMap.bounds = {0, 0, int16_t(destH), int16_t(destW)};
    params.destRect = {2, 4, int16_t(2 + h), int16_t(4 + w)}; // top 2, left 4
    ImageSubCodecDecompressRecord drp;
    drp.codecData = frames[0].data();
    drp.userDecompressRecord = record.data();
    // The same instance goes through begin and draw twice, so the second pass meets a codec that
    // already exists.
    for (int band = 0; band < 2; ++band) {
        ASSERT_EQ(CallComponent(instance, kImageCodecBeginBandSelect, reinterpret_cast<intptr_t>(&params),
                                reinterpret_cast<intptr_t>(&drp), 0),
                  noErr);
        // Two rows of 160 bytes and four pixels of 4 bytes: the picture starts 336 bytes into the
        // buffer.
        EXPECT_EQ(drp.baseAddr, pixels.data() + 2 * destW * 4 + 4 * 4);
        ASSERT_EQ(CallComponent(instance, kImageCodecDrawBandSelect, reinterpret_cast<intptr_t>(&drp)),
                  noErr);
    }
    for (int y = 0; y < destH; ++y)
        for (int x = 0; x < destW; ++x) {
            // Columns 4 to 35 and rows 2 to 17 are inside. The tested byte is the first of each
            // pixel, the alpha in ARGB order.
            bool const inside = y >= 2 && y < 2 + h && x >= 4 && x < 4 + w;
            EXPECT_EQ(pixels[(size_t(y) * destW + x) * 4] == 255, inside)
                << x << "," << y; // alpha written only inside
        }

    // The multiprocessor work function draws the same way.
    ImageCodecDrawBandFunction drawBand = nullptr;
    void* reference = nullptr;
    ASSERT_EQ(CallComponent(instance, kComponentGetMPWorkFunctionSelect,
                            reinterpret_cast<intptr_t>(&drawBand), reinterpret_cast<intptr_t>(&reference)),
              noErr);
    ASSERT_NE(drawBand, nullptr);
    EXPECT_EQ(drawBand(reference, &drp), noErr);

    // A narrower destination is refused instead of overrun.
    params.dstPixMap.pixelSize = 16;
    EXPECT_EQ(CallComponent(instance, kImageCodecBeginBandSelect, reinterpret_cast<intptr_t>(&params),
                            reinterpret_cast<intptr_t>(&drp), 0),
              paramErr);
    CloseComponent(instance);
}

TEST_F(KeloCodecComponentTest, UnknownCodecTypeIsReported) {
    // The lookup happens in the constructor, so an unknown code throws before a decoder object
    // exists.
    EXPECT_THROW(SubCodecDecoder(registry, fourCharCode("nope"), 16, 8), CodecRegistryError);
}
