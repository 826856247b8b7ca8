// Writes a running screen recording as a Flash movie (SWF version 8, 10 frames per second, lossless
// bitmaps, ADPCM sound). While recording every tag is built at once and kept, in order, in a tag
// stream; each frame that differs from the picture shown so far adds up to four bitmaps (identical
// ones are written once), one shape that shows them and one placement on a new depth, and placements
// that newer ones cover completely are removed. When the writer is destroyed the tag stream is
// written as the video-only movie, merged with the player template "zephtel_player.swf" of the
// resources folder into the output file, and deleted.
// One writer per movie. Its lock serialises the frame, sound and finishing calls, which may come from
// different threads. The kit's character id counter is process-wide: one writer at a time.
#pragma once

#include "recorder/swf/CSWFConfig.h"
#include "recorder/swf/FSWFStream.h"
#include "recorder/swf/FSWFTags.h"
#include "recorder/swf/SWFRegion.h"
#include "vtbase/CString.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class FDTCustomTag;

class CSWFWriter {
public:
    // The result of a finishing step whose merge failed; the video-only movie is kept.
    static constexpr int kMergeFailed = int(0x80004005);
    // The player template's controls stay above the recording: its character ids are 1500 and
    // below, its depths are the top ones from this depth on.
    static constexpr int kFirstPlayerDepth = 65520;

    struct BitmapInfo {
        uint16_t id = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::array<uint8_t, 16> digest{};
    };
    struct RemoveBitmapInfo {
        int32_t depth = 0;
        SWFRegion region;
    };

    CSWFWriter();
    ~CSWFWriter();
    CSWFWriter(CSWFWriter const&) = delete;
    CSWFWriter& operator=(CSWFWriter const&) = delete;

    // The video-only movie goes to the path followed by "VidOnly.swf". Always 1.
    int setOutputPath(VtBase::CString const& path);
    void setConfigFlag(bool keepStageScale);
    // 0, or 123 without an output path.
    int open();

    // Rows are bottom-up for a positive height, top-down for a negative one; every frame of a movie
    // has the first frame's size, depth and row order. Pixels are 4 bytes (blue, green, red, unused)
    // or 2 (1 unused bit and 5 bits each of red, green, blue, little-endian). The last three
    // arguments are not used. Always 0.
    int writeVideoFrame(uint8_t const* pixels, int width, int height, int bytesPerPixel, int imageSize,
                        int repeatCount = 1, void const* changedRects = nullptr, int changedRectCount = 0);
    void addShowFrames(int count);
    // One frame period of sound in the sound format (16-bit mono at 22050 Hz by default).
    void writeAudioSamples(void const* bytes, int length);

    // A clickable button over the movie (see CSWFWriterButton.cpp); answers the button's id.
    uint16_t addButton(FSWFStream* stream, int depth, SWFPixelRect const& rect, int actionKind,
                       uint16_t upBitmapId, uint16_t downBitmapId, uint16_t overBitmapId, int shapeKind,
                       int oval, FColor lineColor, int targetFrame);
    FSWFStream* tagStream() { return m_stream.get(); }

    void setControllerBarHeight(int32_t height) { m_controllerBarHeight = height; }
    void setStyleSwitch(uint8_t on) { m_styleSwitch = on; }
    void setCustomTag(int32_t code, std::string const& text);
    int32_t frameCounter() const { return m_frameCounter; }
    // Set when the movie ran out of character ids, depths or frames and took no more.
    bool full() const { return m_full; }

    // Writes the movie (the destructor calls it; later calls do nothing): 0, or kMergeFailed.
    int finishMovie();

private:
    struct BitmapHeader {
        int32_t size = 0, width = 0, height = 0;
        int16_t planes = 0, bitCount = 0;
        int32_t compression = 0, sizeImage = 0, xPelsPerMeter = 0, yPelsPerMeter = 0, colorsUsed = 0,
                colorsImportant = 0;
    };
    struct WaveFormat {
        uint16_t formatTag = 1, channels = 1;
        uint32_t samplesPerSecond = 22050, averageBytesPerSecond = 44100;
        uint16_t blockAlign = 2, bitsPerSample = 16, extraSize = 0;
    };
    struct TileBitmap {
        int32_t width = 0, height = 0, bitsPerPixel = 0, colorCount = 0, dataSize = 0;
        std::vector<uint8_t> pixels;
    };

    void prepareSoundStream();
    void writeFirstFrameActions();
    // Frame coding (CSWFWriterFrameCoding.cpp).
    bool encodeFirstFrame();
    bool encodeFrame();
    bool findChangeRect(SWFPixelRect const& search, SWFPixelRect& changed) const;
    void makeTile(int index, SWFPixelRect const& rect);
    // 16-bit tiles need an even width and height.
    void makeEven(SWFPixelRect& rect) const;
    void emitFrame();
    void copyChangedIntoPrevious();
    uint8_t const* rowOf(uint8_t const* bits, int y) const;
    int bytesPerPixel() const;
    // False (with a message the first time) when the next step could need more character ids,
    // depths or ShowFrames than a movie has (all are 16-bit); the movie then ends where it is.
    bool roomFor(int ids, int depths, int frames);
    static void showError(char const* text);

    std::mutex m_lock;
    std::unique_ptr<FILE, int (*)(FILE*)> m_videoOnlyFile{nullptr, &std::fclose};
    int32_t m_controllerBarHeight = 18;
    uint8_t m_styleSwitch = 0;
    std::unique_ptr<FDTCustomTag> m_customTag;
    BitmapHeader m_frameHeader;
    WaveFormat m_soundFormat;
    std::vector<FCTPlaceObject2*> m_buttonPlacements;
    std::unique_ptr<FSWFStream> m_stream;
    bool m_started = false;
    int32_t m_width = 0, m_height = 0;
    int32_t m_frameRate = 10;
    int32_t m_bitsPerPixel = 0;
    int32_t m_nextDepth = 1;
    CSWFConfig m_config;
    std::deque<BitmapInfo> m_bitmapCache;
    std::list<RemoveBitmapInfo> m_placements;
    std::string m_videoOnlyPath, m_outputPath;
    int32_t m_frameCounter = 0;
    uint8_t const* m_pCurrFrameBits = nullptr;
    std::unique_ptr<uint8_t[]> m_pPrevFrameBits;
    std::unique_ptr<uint8_t[]> m_ownedCurrBits;
    int32_t m_rowStride = 0;
    std::array<TileBitmap, 4> m_tiles;
    SWFPixelRect m_changedRect;
    std::array<SWFPixelRect, 4> m_tileRects;
    int32_t m_tileCount = 0;
    int32_t m_adpcmBits = 2;
    int32_t m_soundRateCode = 0, m_sound16Bit = 0, m_soundStereo = 0;
    int32_t m_soundBlockBytes = 0;
    bool m_soundHeadWritten = false;
    bool m_full = false;
};
