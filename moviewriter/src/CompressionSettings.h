// Compression settings as the standard compression dialogs hand them over: a container of atoms
// (size, type, payload; big-endian). Video settings hold an 'sptl' atom that starts with the codec's
// four-character code, then the depth and spatial quality, and a 'tprl' atom with the temporal
// quality, frame rate and key frame interval; sound settings hold an 'audi' atom with the format,
// sample rate, channel count and bit rate. The dialogs themselves are hooks the editor installs;
// with none installed they answer null, as a cancelled dialog does. Plain values; any thread.
#pragma once

#include "moviewriter/MovieTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace VtRenderLib {

struct QTAtomContainer {
    std::vector<uint8_t> bytes;
};
using QTAtomContainerRef = std::shared_ptr<QTAtomContainer>;

struct VideoCompressionSettings {
    OSType codecType = 0;
    uint16_t depth = 32;
    uint32_t spatialQuality = 512;
    uint32_t temporalQuality = 512;
    double frameRate = 0;
    int32_t keyFrameInterval = 0;
};

struct AudioCompressionSettings {
    OSType format = fourCharCode("aac ");
    uint32_t sampleRate = 44100;
    uint32_t channels = 2;
    uint32_t bitRate = 128000;
};

QTAtomContainerRef makeCompressionSettings(VideoCompressionSettings const& settings);
QTAtomContainerRef makeCompressionSettings(AudioCompressionSettings const& settings);
// Nothing when the container holds no such settings.
std::optional<VideoCompressionSettings> readVideoCompressionSettings(QTAtomContainer const& container);
std::optional<AudioCompressionSettings> readAudioCompressionSettings(QTAtomContainer const& container);

// The dialogs: each returns new settings that the caller owns, or null when cancelled.
using CompressionDialog = std::function<QTAtomContainerRef()>;
void setVideoCompressionDialog(CompressionDialog dialog);
void setAudioCompressionDialog(CompressionDialog dialog);
QTAtomContainerRef runVideoCompressionDialog();
QTAtomContainerRef runAudioCompressionDialog();

} // namespace VtRenderLib
