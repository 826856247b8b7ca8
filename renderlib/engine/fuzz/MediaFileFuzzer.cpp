// Feeds arbitrary bytes, as a movie or sound file on disk, to every reader of outside media: the
// clip bin's facts (MovieProbe: streams, packet counts, encryption, decoded sound), the pictures
// (MovieFrameDecoder: one after the other, scaled, and at a time), the movie layer's sound
// (MovieAudioExtraction) and the sound-file layer (AudioFile). Each must end with what it read or its
// refusal, and never crash, hang or read outside the file. A refusal is an exception of the readers'
// own: the model's (VtMediaLibException), the render library's (VtRenderLibException), the sound
// layer's (QTException) and a movie the sound layer cannot open (a std::runtime_error itself); any other
// is a finding. The seeds are small movies and sounds of several codecs that make-media-seeds.sh writes
// with the ffmpeg program.
#include "FuzzSupport.h"
#include "audiosiphon/AudioBufferListUtil.h"
#include "audiosiphon/MovieTypes.h"
#include "audiosiphon/QTException.h"
#include "audiosiphon/platform/AudioFile.h"
#include "audiosiphon/platform/MovieAudioExtraction.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/platform/MovieProbe.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/platform/MovieFrameDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The work a reader may do on one input: enough to get past the headers into the samples, little
// enough that each input takes milliseconds.
constexpr std::int64_t kPacketLimit = 64;
constexpr int kFrameLimit = 4;
constexpr std::uint32_t kSoundFrames = 512;
constexpr int kSoundFills = 4;

void writeFile(std::string const& path, std::uint8_t const* data, std::size_t size) {
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

void probe(std::string const& path) {
    VtMediaLib::platform::MovieProbe probe(path);
    std::vector<std::size_t> streams;
    for (std::size_t i = 0; i < probe.streams().size(); ++i)
        streams.push_back(i);
    (void)probe.encryptedStreams(kPacketLimit);
    (void)probe.countPackets(streams, kPacketLimit);
    for (std::size_t i = 0; i < probe.streams().size(); ++i) {
        if (probe.streams()[i].kind == VtMediaLib::platform::StreamFacts::Kind::Audio) {
            (void)probe.countDecodedSamples(i);
            break;
        }
    }
}

void decodePictures(std::string const& path) {
    using VtRenderLib::MovieFrameDecoder;
    MovieFrameDecoder decoder(path, MovieFrameDecoder::Pictures::kOptional);
    (void)decoder.tracks();
    if (!decoder.hasPictures())
        return;
    VtRenderLib::DecodedFrame frame;
    for (int i = 0; i < kFrameLimit && decoder.nextFrame(frame); ++i) {
    }
    // Scaled and turned over as the renderers ask for pictures, at a time and back again.
    decoder.setOutputSize(24, 18);
    decoder.setBottomRowFirst(true);
    decoder.setBlueFirst(true);
    (void)decoder.frameAtTime(1, 10, frame);
    (void)decoder.frameAtTime(0, 1, frame);
}

// Fills a list of the format a few times, each buffer's size put back to what it holds before each
// fill; the list goes however the reading ends.
template <class Read> void readSound(AudioSiphon::AudioStreamBasicDescription const& format, Read read) {
    struct List {
        AudioSiphon::AudioBufferList* list = nullptr;
        ~List() { AudioSiphon::cleanupAudioBufferList(&list); }
    } sound;
    AudioSiphon::createAudioBufferList(kSoundFrames, format, &sound.list);
    std::vector<std::uint32_t> sizes;
    for (std::uint32_t i = 0; i < sound.list->mNumberBuffers; ++i)
        sizes.push_back(sound.list->mBuffers[i].mDataByteSize);
    for (int fill = 0; fill < kSoundFills; ++fill) {
        for (std::uint32_t i = 0; i < sound.list->mNumberBuffers; ++i)
            sound.list->mBuffers[i].mDataByteSize = sizes[i];
        if (read(sound.list) == 0)
            break;
    }
}

void extractSound(std::string const& path) {
    AudioSiphon::Movie const movie = AudioSiphon::platform::openMovie(path, "fuzz");
    struct Dispose {
        AudioSiphon::Movie movie;
        ~Dispose() { AudioSiphon::disposeMovie(movie); }
    } const dispose{movie};
    AudioSiphon::platform::MovieAudioExtraction extraction(movie);
    (void)extraction.holdsMp3Audio();
    readSound(extraction.format(),
              [&](AudioSiphon::AudioBufferList* list) { return extraction.fill(kSoundFrames, list); });
}

void readSoundFile(std::string const& path) {
    std::unique_ptr<AudioSiphon::platform::AudioFile> const file =
        AudioSiphon::platform::AudioFile::open(path);
    if (!file)
        return;
    (void)file->fileFormat();
    readSound(file->clientFormat(),
              [&](AudioSiphon::AudioBufferList* list) { return file->read(kSoundFrames, list); });
    file->seek(1);
    (void)file->tell();
}

template <class Reader> void refusalOrResult(Reader reader, std::string const& path) {
    try {
        reader(path);
    } catch (VtMediaLib::VtMediaLibException const&) {
    } catch (VtRenderLib::VtRenderLibException const&) {
    } catch (AudioSiphon::QTException const&) {
    } catch (std::runtime_error const& refusal) {
        VtFuzz::rethrowUnlessPlain(refusal);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static std::string const path = VtFuzz::scratchFile("media");
    writeFile(path, data, size);
    refusalOrResult(probe, path);
    refusalOrResult(decodePictures, path);
    refusalOrResult(extractSound, path);
    refusalOrResult(readSoundFile, path);
    std::remove(path.c_str());
    return 0;
}
