// What the outputs' tests share: a movie with one raw video track made as the KRY2 output makes it,
// and compressed frames built from known bytes.
#pragma once

#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTWriter.h"
#include "recorder/CaptureBuffer.h"
#include "recorder/CompressedCaptureBuffer.h"
#include "recorder/VideoEventIssuer.h"
#include "vtbase/KryRect.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace KryCaptureTest {

// A movie writer holding one raw-sample video track of 64 x 48, retained as the output retains them.
class TestMovie {
public:
    static constexpr unsigned kWidth = 64;
    static constexpr unsigned kHeight = 48;

    explicit TestMovie(std::string path, std::string recoveryPath = "")
        : m_path(std::move(path)),
          writer(new VtRenderLib::QTWriter(m_path, kWidth, kHeight, !recoveryPath.empty(),
                                           recoveryPath.c_str())) {
        writer->retain();
        track = new VtRenderLib::QTICMVideoTrack(
            writer->movie(), VtBase::KryRectCreate(0, 0, kWidth, kHeight), 0, writer->recoveryFile());
        track->retain();
        writer->addTrack(track);
    }
    ~TestMovie() {
        track->release();
        writer->release();
    }
    void start() { writer->start(); }
    void finish() {
        writer->flushTrackDataToDisk();
        writer->finalizeTracksWithShortestTrackMediaDuration();
        writer->finalizeMovie();
    }
    std::string const& path() const { return m_path; }
    static VtBase::tagKryImageFormat format() { return {kWidth, kHeight, 0x42475241, 4}; }

private:
    std::string m_path;

public:
    VtRenderLib::QTWriter* writer;
    VtRenderLib::QTICMVideoTrack* track;
};

// The screen input's identity as a handler sees it, for handlers fed without a screen input; only a
// bottom-up source cannot be had from a real screen input, as the X11 grab is top-down.
class TestIssuer : public KryCapture::VideoEventIssuer {
public:
    explicit TestIssuer(bool flipped = false) : m_flipped(flipped) {}
    bool isFlipped() override { return m_flipped; }
    VtBase::tagKryRect getRect() override {
        return {0, 0, int32_t(TestMovie::kWidth), int32_t(TestMovie::kHeight)};
    }
    int getFrameRate() override { return 0; }
    unsigned long getPixelFormat() override { return 0x42475241; }
    int getBytesPerPixel() override { return 4; }

private:
    bool m_flipped;
};

inline std::vector<uint8_t> frameBytes(int number, size_t size = 40) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(number * 31 + int(i));
    return bytes;
}

inline std::unique_ptr<KryCapture::CompressedCaptureBuffer>
compressedFrame(int32_t periods, float timeScale, std::vector<uint8_t> const& bytes, bool keyFrame) {
    KryCapture::OwnedCaptureBuffer source(new KryCapture::CaptureBuffer());
    source->duration = periods;
    source->timeScale = timeScale;
    auto data = std::make_unique<uint8_t[]>(bytes.size());
    std::memcpy(data.get(), bytes.data(), bytes.size());
    return std::make_unique<KryCapture::CompressedCaptureBuffer>(source, uint32_t(bytes.size()),
                                                                 uint32_t(bytes.size()), data, keyFrame);
}

} // namespace KryCaptureTest
