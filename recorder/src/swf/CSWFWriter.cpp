/*
 * Builds a Flash movie as a list of tags while pictures and sound arrive, and writes it out at the
 * end. open comes first, because frame and sound calls do nothing without the tag stream. The
 * first picture fixes the geometry and brings the start-up tags; later ones add bitmaps only where
 * the picture changed. roomFor is asked before ids, depths or frames are used, and after one
 * refusal the movie takes no more. finishMovie writes the video-only movie and merges it with the
 * player.
 */
#include "recorder/swf/CSWFWriter.h"

#include "recorder/swf/MySWFRecords.h"
#include "recorder/swf/SWFParse.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// Quality index 1 replaces the configuration's default of 0 and leads to 3-bit ADPCM codes.
CSWFWriter::CSWFWriter() {
    m_config.audioCompression = 1;
    m_config.adpcmQualityIndex = 1;
}

// finishMovie must run first, as it still needs the tag stream and the configuration.
CSWFWriter::~CSWFWriter() {
    finishMovie();
    m_bitmapCache.clear();
    m_placements.clear();
    m_config = CSWFConfig();
    m_stream.reset();
}

int CSWFWriter::setOutputPath(VtBase::CString const& path) {
    m_outputPath = path.utf8();
    m_videoOnlyPath = m_outputPath + "VidOnly.swf";
    return 1;
}

void CSWFWriter::setConfigFlag(bool keepStageScale) {
    m_config.keepStageScale = uint8_t(keepStageScale);
}

void CSWFWriter::setCustomTag(int32_t code, std::string const& text) {
    m_customTag = std::make_unique<FDTCustomTag>(text, code);
}

int CSWFWriter::open() {
    if (m_videoOnlyFile)
        return 0;
    if (m_videoOnlyPath.empty())
        return 123;
    // The open handle marks a running movie: a second open returns early on it, and finishMovie
    // does nothing without it.
    m_videoOnlyFile.reset(std::fopen(m_videoOnlyPath.c_str(), "wb"));
    m_stream = std::make_unique<FSWFStream>();
    // Ids up to 1500 are the player template's.
    while (FCharacterIds::Last() < 1500 && FCharacterIds::Remaining() > 0)
        FCharacterIds::Next();
    return 0;
}

void CSWFWriter::showError(char const* text) {
    VtLog::error("ShowError with ", text);
}

// The refusal is remembered, so a smaller request cannot slip in after a larger one has failed.
// With m_nextDepth at 65519 one more depth still fits, as 65519 + 1 - 1 is below 65520; at 65520
// it does not. Needs the tag stream.
bool CSWFWriter::roomFor(int ids, int depths, int frames) {
    if (m_full)
        return false;
    if (FCharacterIds::Remaining() >= ids && m_nextDepth + depths - 1 < kFirstPlayerDepth &&
        m_stream->FrameCount() + frames <= 65535)
        return true;
    m_full = true;
    VtLog::warn("SWF movie is full: no character ids, depths or frames left after frame ",
                m_stream->FrameCount(), "; the movie ends there");
    return false;
}

int CSWFWriter::writeVideoFrame(uint8_t const* pixels, int width, int height, int bytesPerPixel,
                                int imageSize, int, void const*, int) {
    std::lock_guard lock(m_lock);
    if (!m_stream || pixels == nullptr || !roomFor(0, 0, 1))
        return 0;
    // A frame unlike the first would be read with the first one's geometry.
    if (m_frameCounter > 0 && (width != m_width || std::abs(height) != m_height ||
                               bytesPerPixel * 8 != m_bitsPerPixel || (height < 0) != (m_rowStride > 0))) {
        VtLog::warn("SWF writer: a ", width, "x", height, " frame of ", bytesPerPixel,
                    " bytes per pixel does not fit the movie; skipped");
        return 0;
    }
    if (m_frameCounter == 0 && (width <= 0 || height == 0 || (bytesPerPixel != 2 && bytesPerPixel != 4))) {
        VtLog::error("SWF writer: cannot code a ", width, "x", height, " frame of ", bytesPerPixel,
                     " bytes per pixel");
        return 0;
    }
    // Computed in 64 bits so that large dimensions cannot overflow. An imageSize of 0 means the
    // caller gave none, and the size is worked out below.
    int64_t const needed = int64_t(width) * bytesPerPixel * std::abs(height);
    if (imageSize != 0 && imageSize < needed) {
        VtLog::error("SWF writer: a frame of ", imageSize, " bytes is too short for ", width, "x", height,
                     " pixels");
        return 0;
    }

    m_frameHeader = BitmapHeader();
    m_frameHeader.size = 40;
    m_frameHeader.width = width;
    m_frameHeader.height = height;
    m_frameHeader.planes = 1;
    m_frameHeader.bitCount = int16_t(8 * bytesPerPixel);
    m_frameHeader.sizeImage = imageSize;

    if (m_frameCounter == 0)
        prepareSoundStream();
    if (m_frameHeader.sizeImage == 0) {
        // Rows are padded to 4 bytes: a 16-bit row of 3 pixels has 48 bits, and (48 + 31) / 32 * 4
        // gives 8 bytes.
        int const rowBytes = ((m_frameHeader.bitCount * width + 31) / 32) * 4;
        m_frameHeader.sizeImage = rowBytes * std::abs(height);
    }
    // The sign carries the row order. For 640x480 at 4 bytes, a height of 480 (bottom-up) gives
    // -2560 and -480 (top-down) gives 2560; the geometry check above relies on this.
    if (m_rowStride == 0)
        m_rowStride = -(m_frameHeader.sizeImage / height);

    // The kept copy of the first picture becomes the previous picture when the next one arrives,
    // without copying it again.
    if (!m_pPrevFrameBits && m_pCurrFrameBits != nullptr && m_ownedCurrBits) {
        m_pPrevFrameBits = std::move(m_ownedCurrBits);
    }
    // Borrowed from the caller for this call; only the first picture is replaced by an owned copy
    // below.
    m_pCurrFrameBits = pixels;

    if (m_frameCounter == 0) {
        m_width = width;
        m_height = std::abs(height);
        m_bitsPerPixel = m_frameHeader.planes * m_frameHeader.bitCount;
        // Each tile gets room for a whole frame at 4 bytes a pixel, plus two rows and 8 bytes a
        // row: 482 * 2568 bytes for 640x480.
        for (auto& tile : m_tiles)
            tile.pixels.assign(size_t(m_height + 2) * size_t(m_width * 4 + 8), 0);
        // The index modulo 4 selects 2 to 5 bits per code: index 6 gives 2 + 6 % 4 = 4. Outside 0
        // to 23 the present value stays.
        if (m_config.audioCompression == 1 && m_config.adpcmQualityIndex >= 0 &&
            m_config.adpcmQualityIndex <= 23)
            m_adpcmBits = 2 + m_config.adpcmQualityIndex % 4;
        writeFirstFrameActions();
        if (encodeFirstFrame() && roomFor(2, 1, 1)) {
            m_ownedCurrBits = std::make_unique<uint8_t[]>(size_t(m_frameHeader.sizeImage));
            std::memcpy(m_ownedCurrBits.get(), pixels, size_t(m_frameHeader.sizeImage));
            m_pCurrFrameBits = m_ownedCurrBits.get();
            m_tileCount = 1;
            emitFrame();
        }
    } else if (encodeFrame()) {
        // One id for the shape and one for each tile's bitmap, so three tiles need 4. Asking
        // before copyChangedIntoPrevious keeps a refused change out of the previous picture.
        if (!roomFor(1 + m_tileCount, 1, 1))
            return 0;
        copyChangedIntoPrevious();
        emitFrame();
    }
    if (m_full)
        return 0;
    // An unchanged picture gets its ShowFrame too, since time in the movie advances only by
    // frames.
    m_stream->AppendTag(std::make_unique<FCTShowFrame>());
    ++m_frameCounter;
    return 0;
}

void CSWFWriter::writeFirstFrameActions() {
    auto fps = std::make_unique<FCTDoAction>();
    fps->AddAction(std::make_unique<MyFActionPushVariable>("vtMovieFPS", m_frameRate));
    fps->AddAction(std::make_unique<FActionSetVariable>());
    m_stream->AppendTag(std::move(fps));
    // The tag's ownership moves to the stream, so it can be written only once.
    if (m_customTag)
        m_stream->AppendTag(std::move(m_customTag));
    if ((m_config.keepStageScale & 0xFF) == 0) {
        auto scale = std::make_unique<FCTDoAction>();
        static char const stage[] = "Stage";
        scale->AddAction(std::make_unique<MyFActionPushMemory>(reinterpret_cast<uint8_t const*>(stage), 5));
        scale->AddAction(std::make_unique<FActionGetVariable>());
        // Two strings in one push: the first zero ends the name, the second is SWF's type byte for
        // a string. The length, 9 + 2 + 7 = 18, is given explicitly because of the zeros inside.
        static char const scaleMode[] = "scaleMode\0\0noScale";
        scale->AddAction(
            std::make_unique<MyFActionPushMemory>(reinterpret_cast<uint8_t const*>(scaleMode), 18));
        scale->AddAction(std::make_unique<FActionSetMember>());
        m_stream->AppendTag(std::move(scale));
    }
    // finishMovie writes the tag stream only when this is set.
    m_started = true;
}

void CSWFWriter::prepareSoundStream() {
    if (m_soundHeadWritten)
        return;
    WaveFormat const& format = m_soundFormat;
    // One frame period of one channel: 2 bytes * (22050 / 10) = 4410 bytes.
    m_soundBlockBytes =
        int32_t((format.bitsPerSample / 8) * (format.samplesPerSecond / uint32_t(m_frameRate)));
    // Integer division maps the Flash rates 5512, 11025, 22050 and 44100 to 1, 2, 4 and 8.
    switch (format.samplesPerSecond / 5000) {
    case 1:
        m_soundRateCode = 0;
        break;
    case 2:
        m_soundRateCode = 1;
        break;
    case 4:
        m_soundRateCode = 2;
        break;
    case 8:
        m_soundRateCode = 3;
        break;
    default:
        VtLog::error("Macromedia Flash Conversion: Audio sample rate not supported");
        return;
    }
    if (format.bitsPerSample == 16)
        m_sound16Bit = 1;
    else if (format.bitsPerSample == 8)
        m_sound16Bit = 0;
    if (m_config.audioCompression == 2)
        m_sound16Bit = 1;
    if (format.channels == 1)
        m_soundStereo = 0;
    else if (format.channels == 2)
        m_soundStereo = 1;
    int const samplesPerBlock = m_config.audioCompression >= 0 && m_config.audioCompression <= 2
                                    ? int(format.samplesPerSecond / uint32_t(m_frameRate))
                                    : 0;
    // The first byte packs rate, sample size and stereo: 22050 Hz, 16-bit mono gives 2 * 4 + 1 * 2
    // + 0 = 10.
    m_stream->AppendTag(std::make_unique<MyFDTSoundStreamHead2>(
        uint8_t(m_soundRateCode * 4 + m_sound16Bit * 2 + m_soundStereo), uint8_t(m_config.audioCompression),
        uint8_t(m_sound16Bit), uint8_t(m_soundStereo), uint8_t(m_soundRateCode), uint16_t(samplesPerBlock)));
    m_soundHeadWritten = true;
}

// Lengthens the display of the current picture. m_frameCounter is left alone, so a first picture
// that comes afterwards is still treated as the first.
void CSWFWriter::addShowFrames(int count) {
    std::lock_guard lock(m_lock);
    if (!m_stream)
        return;
    for (int i = 0; i < count && roomFor(0, 0, 1); ++i)
        m_stream->AppendTag(std::make_unique<FCTShowFrame>());
}

void CSWFWriter::writeAudioSamples(void const* bytes, int length) {
    std::lock_guard lock(m_lock);
    if (!m_stream || m_full || bytes == nullptr)
        return;
    // Sound may come before the first picture; the stream head must then precede its blocks.
    if (m_frameCounter == 0)
        prepareSoundStream();
    if (m_soundBlockBytes <= 0)
        return;
    std::vector<uint8_t> block(static_cast<size_t>(m_soundBlockBytes));
    // A call makes at most one block: bytes beyond it are dropped and a short one is filled up, so
    // 4000 bytes of 4410 get 410 bytes of silence.
    size_t const used = size_t(std::clamp(length, 0, m_soundBlockBytes));
    std::memcpy(block.data(), bytes, used);
    int const compression = m_config.audioCompression;
    if ((compression == 0 || compression == 1) && used < block.size()) {
        // 8-bit PCM is unsigned, so its silence is 0x80 and not 0.
        bool const eightBit = m_soundFormat.bitsPerSample >= 8 && m_soundFormat.bitsPerSample <= 15;
        std::memset(block.data() + used, eightBit ? 0x80 : 0, block.size() - used);
    }
    int const bytesPerSample = std::max(1, m_soundFormat.bitsPerSample / 8);
    if (compression == 1) {
        // The sound base draws a character id for every block.
        if (!roomFor(1, 0, 0))
            return;
        m_stream->AppendTag(std::make_unique<MyFDTSoundStreamBlock_ADPCM>(
            m_soundRateCode, m_sound16Bit, m_soundStereo, uint32_t(m_soundBlockBytes / bytesPerSample),
            block.data(), block.size(), m_adpcmBits));
    } else if (compression == 0) {
        m_stream->AppendTag(
            std::make_unique<MyFDTSoundStreamBlock_PCM>(uint32_t(block.size()), block.data()));
    }
}

int CSWFWriter::finishMovie() {
    std::lock_guard lock(m_lock);
    if (!m_videoOnlyFile)
        return 0;
    // Closed before CreateMovie writes to the same path.
    m_videoOnlyFile.reset();
    m_ownedCurrBits.reset();
    m_pCurrFrameBits = nullptr;
    m_pPrevFrameBits.reset();
    for (auto& tile : m_tiles)
        tile.pixels = std::vector<uint8_t>();
    if (m_started) {
        // Buttons get their depths last and so lie above the recorded pictures; the cap at 65519
        // keeps them below the player's controls.
        for (FCTPlaceObject2* placement : m_buttonPlacements)
            placement->SetDepth(uint16_t(std::min(m_nextDepth++, kFirstPlayerDepth - 1)));
        // SWF measures the stage in twips, 20 to a pixel: 640 pixels are 12800.
        bool const written = m_stream->CreateMovie(m_videoOnlyPath, m_width * 20, m_height * 20, m_frameRate,
                                                   m_config.swfVersion);
        m_frameCounter = 0;
        m_started = false;
        if (!written) {
            VtLog::error("SWF writer: cannot write ", m_videoOnlyPath);
            return kMergeFailed;
        }
    }
    auto const player = VtBase::platform::resourcesDirectory() / "zephtel_player.swf";
    if (!SWFParse::MergePlayer(player.string(), m_videoOnlyPath, m_outputPath, m_controllerBarHeight,
                               m_styleSwitch))
        return kMergeFailed;
    // The error_code form does not throw, which matters because the destructor calls this method.
    // A leftover file does not change the result.
    std::error_code error;
    std::filesystem::remove(m_videoOnlyPath, error);
    return 0;
}
