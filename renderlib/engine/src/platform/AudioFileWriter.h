// Audio files written with libsndfile: WAVE, AIFF or CAF files of interleaved linear PCM (16- or 32-bit
// integers, 32-bit float), written packet by packet at any packet position. One thread at a time per file.
#pragma once

#include "engine/audio/CoreAudio.h"

#include <string>

namespace VtRenderLib {

struct AudioFileRecord;
using AudioFileID = AudioFileRecord*;

constexpr FourCharCode kAudioFileWAVEType = fourCharCode("WAVE");
constexpr FourCharCode kAudioFileAIFFType = fourCharCode("AIFF");
constexpr FourCharCode kAudioFileCAFType = fourCharCode("caff");
constexpr OSStatus kAudioFileUnsupportedDataFormatError = OSStatus(fourCharCode("fmt?"));
constexpr OSStatus kAudioFileUnsupportedFileTypeError = OSStatus(fourCharCode("typ?"));
constexpr OSStatus kAudioFileOperationNotSupportedError = 0x6F703F3F; // 'op??'

// Creates (or replaces) the file; the status when libsndfile cannot.
OSStatus AudioFileCreateWithPath(std::string const& path, FourCharCode fileType,
                                 AudioStreamBasicDescription const& format, std::uint32_t flags,
                                 AudioFileID* file);
// Writes *packets packets (one frame each) of the buffer from packet `start` on; *packets becomes the
// number written.
OSStatus AudioFileWritePackets(AudioFileID file, bool useCache, std::uint32_t bytes,
                               void const* packetDescriptions, std::int64_t start, std::uint32_t* packets,
                               void const* buffer);
OSStatus AudioFileClose(AudioFileID file);

} // namespace VtRenderLib
