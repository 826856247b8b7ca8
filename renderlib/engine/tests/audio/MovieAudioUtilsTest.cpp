/*
 * Checks the channel layout helpers, the channel counts of a movie and the extraction of its sound
 * to a file or to a scheduled player. The movie tests write a small movie into a scratch folder,
 * open it through a closing pointer and compare what comes out with the known counter signal.
 * Layouts are handed out as malloc-style blocks that the caller frees, so the tests pair them with
 * std::free. An extraction goes from prepare, through calls that report frames and completion, to
 * its end, while the movie stays open. Refused input is checked for its error and for what is left
 * in the output arguments.
 */
#include "engine/audio/MovieAudioUtils.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioUnitBase.h"
#include "engine/audio/AudioUnitInstance.h"
#include "fixtures/AudioFixtures.h"
#include "fixtures/MediaFixtures.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sndfile.h>

using namespace VtRenderLib;
using namespace VtRenderLibTest;

namespace {

// Lets the smart pointer end a movie through DisposeMovie instead of delete. A unique_ptr skips
// its deleter when it holds null.
struct MovieCloser {
    void operator()(MovieRecord* movie) const { DisposeMovie(movie); }
};
using MoviePtr = std::unique_ptr<MovieRecord, MovieCloser>;

// A fatal ASSERT cannot be used in a function that returns a value, so a failed open is recorded
// and the test goes on with whatever the call left in the pointer.
MoviePtr open(std::string const& path) {
    Movie movie = nullptr;
    EXPECT_EQ(NewMovieFromPath(path, &movie), noErr) << path;
    return MoviePtr(movie);
}

// The block comes from calloc because expandChannelLayout may replace it and the test releases the
// result with std::free. The size must cover at least the 12-byte header; zeroing leaves the
// bitmap and the description count at 0.
AudioChannelLayout* allocateTagged(std::uint32_t tag, std::uint32_t size) {
    auto* block = static_cast<AudioChannelLayout*>(std::calloc(1, size));
    block->mChannelLayoutTag = tag;
    return block;
}

// Reads the descriptions alone, so a layout that still says everything through its tag or bitmap
// gives an empty list.
std::vector<std::uint32_t> labels(AudioChannelLayout const* layout) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t i = 0; i < layout->mNumberChannelDescriptions; ++i)
        out.push_back(layout->mChannelDescriptions[i].mChannelLabel);
    return out;
}

// Sizes follow from the channel count: with 16-bit samples, two channels make 2 * 2 = 4 bytes a
// frame, and an uncompressed packet is one frame.
AudioStreamBasicDescription interleaved16(std::uint32_t channels) {
    AudioStreamBasicDescription f{};
    f.mSampleRate = 44100;
    f.mFormatID = AudioSiphon::kAudioFormatLinearPCM;
    f.mFormatFlags = AudioSiphon::kAudioFormatFlagIsSignedInteger | AudioSiphon::kAudioFormatFlagIsPacked;
    f.mBitsPerChannel = 16;
    f.mChannelsPerFrame = channels;
    f.mBytesPerFrame = f.mBytesPerPacket = 2 * channels;
    f.mFramesPerPacket = 1;
    return f;
}

// A movie with a stereo counter track and a mono sine track.
std::string writeTwoTrackMovie(VtMediaLibTest::ScratchFolder const& folder) {
    std::string const path = folder.file("two-tracks.mov");
    VtMediaLibTest::SoundTrackShape stereo;
    stereo.codec = "pcm_s16le";
    stereo.signal = VtMediaLibTest::AudioSignal::Counter;
    VtMediaLibTest::SoundTrackShape mono;
    mono.codec = "pcm_s16le";
    mono.channels = 1;
    // The order of the shapes is the order of the tracks: the tests take track 1 as the stereo
    // counter and track 2 as the mono one.
    VtMediaLibTest::writeSoundFile(path, {stereo, mono});
    return path;
}

} // namespace

TEST(MovieAudioUtilsTest, StereoTagGivesAFiftyTwoByteLayoutOfLeftAndRight) {
    AudioChannelLayout* layout = nullptr;
    std::uint32_t size = 0;
    ASSERT_EQ(getLayoutForTag(AudioSiphon::kAudioChannelLayoutTag_Stereo, &size, &layout), noErr);
    // A 12-byte header and two descriptions of 20 bytes each: 12 + 2 * 20 = 52.
    EXPECT_EQ(size, 52u);
    // Tag 0 says that the channel descriptions hold the layout, which is the form the other
    // helpers are given.
    EXPECT_EQ(layout->mChannelLayoutTag, 0u);
    EXPECT_EQ(labels(layout), (std::vector<std::uint32_t>{1, 2}));
    std::free(layout);
    // A tag we do not know is refused and hands out nothing.
    layout = nullptr;
    // A size other than zero beforehand shows that the refusal itself writes the 0.
    size = 99;
    // A layout tag carries its channel count in the low 16 bits, so this is a three-channel tag
    // with a layout number that is not known.
    EXPECT_NE(getLayoutForTag((250u << 16) | 3, &size, &layout), noErr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(layout, nullptr);
}

TEST(MovieAudioUtilsTest, ExpandingReplacesTaggedAndBitmapBlocks) {
    struct Case {
        std::uint32_t tag, bitmap, size, expectedSize;
        std::vector<std::uint32_t> labels;
    };
    // The expected sizes are 12 + 20 a channel: 32 for one channel, 132 for six. In the bitmap
    // case 0x3F sets the six lowest bits, and bit n stands for label n + 1, which gives 1 to 6.
    // The last case already has room for two descriptions, so its size stays at 52 while its tag
    // is still resolved.
    for (Case const& c :
         {Case{AudioSiphon::kAudioChannelLayoutTag_Mono, 0, 12, 32, {42}},
          Case{AudioSiphon::kAudioChannelLayoutTag_UseChannelBitmap, 0x3F, 12, 132, {1, 2, 3, 4, 5, 6}},
          Case{kAudioChannelLayoutTag_MPEG_5_1_A, 0, 12, 132, {1, 2, 3, 4, 5, 6}},
          Case{AudioSiphon::kAudioChannelLayoutTag_Stereo, 0, 52, 52, {1, 2}}}) {
        AudioChannelLayout* layout = allocateTagged(c.tag, c.size);
        layout->mChannelBitmap = c.bitmap;
        std::uint32_t size = c.size;
        // The layout goes in by address because the block can be exchanged for a larger one;
        // afterwards the pointer handed back is the one to read and free.
        ASSERT_EQ(expandChannelLayout(&layout, &size), noErr) << c.tag;
        EXPECT_EQ(size, c.expectedSize) << c.tag;
        EXPECT_EQ(layout->mChannelLayoutTag, 0u);
        EXPECT_EQ(labels(layout), c.labels) << c.tag;
        std::free(layout);
    }
    std::uint32_t size = 12;
    EXPECT_EQ(expandChannelLayout(nullptr, &size), paramErr);
}

TEST(MovieAudioUtilsTest, TagForLayoutAsksOnlyForMonoOrSeveralChannels) {
    // 32 bytes are the header and one description. The tag stays 0, so the description decides.
    AudioChannelLayout* one = allocateTagged(0, 32);
    one->mNumberChannelDescriptions = 1;
    one->mChannelDescriptions[0].mChannelLabel = kAudioChannelLabel_Left;
    std::uint32_t tag = 77;
    EXPECT_EQ(getTagForLayout(one, 32, &tag), noErr);
    // A single channel that is not labelled mono is no error: the answer is noErr with tag 0,
    // written over the 77.
    EXPECT_EQ(tag, 0u);
    one->mChannelDescriptions[0].mChannelLabel = kAudioChannelLabel_Mono;
    EXPECT_EQ(getTagForLayout(one, 32, &tag), noErr);
    EXPECT_EQ(tag, AudioSiphon::kAudioChannelLayoutTag_Mono);
    std::free(one);

    AudioChannelLayout* stereo = nullptr;
    std::uint32_t size = 0;
    ASSERT_EQ(getLayoutForTag(AudioSiphon::kAudioChannelLayoutTag_Stereo, &size, &stereo), noErr);
    EXPECT_EQ(getTagForLayout(stereo, size, &tag), noErr);
    EXPECT_EQ(tag, AudioSiphon::kAudioChannelLayoutTag_Stereo);
    // With two channels the labels have to match a known layout. An unknown label makes the call
    // fail and clears the tag, unlike the single left channel above.
    stereo->mChannelDescriptions[1].mChannelLabel = 9999;
    EXPECT_NE(getTagForLayout(stereo, size, &tag), noErr);
    EXPECT_EQ(tag, 0u);
    std::free(stereo);
}

TEST(MovieAudioUtilsTest, MovieChannelsCountEnabledTracksAndTrackLayoutsChange) {
    VtMediaLibTest::ScratchFolder folder;
    MoviePtr movie = open(writeTwoTrackMovie(folder));
    ASSERT_EQ(GetMovieTrackCount(movie.get()), 2);
    // The muxer enables the first sound track only, as a movie's alternate sound tracks are.
    std::uint32_t count = 0;
    ASSERT_EQ(getNumMovieAudioChannels(movie.get(), &count), noErr);
    EXPECT_EQ(count, 2u);
    // Tracks are numbered from 1 here.
    Track const stereo = GetMovieIndTrack(movie.get(), 1);
    // Enabling the mono track adds its channel: 2 + 1 = 3. Disabling the stereo track below then
    // leaves 1, so the count follows the enabled state at the time of the call.
    SetTrackEnabled(GetMovieIndTrack(movie.get(), 2), true);
    ASSERT_EQ(getNumMovieAudioChannels(movie.get(), &count), noErr);
    EXPECT_EQ(count, 3u);
    SetTrackEnabled(stereo, false);
    ASSERT_EQ(getNumMovieAudioChannels(movie.get(), &count), noErr);
    EXPECT_EQ(count, 1u);
    EXPECT_TRUE(trackMixesToAudioContext(GetMovieIndTrack(movie.get(), 2)));

    // The mono track alone sums up as mono.
    AudioChannelLayout* summary = nullptr;
    std::uint32_t size = 0;
    AudioStreamBasicDescription format{};
    ASSERT_EQ(getDefaultExtractionLayout(movie.get(), &size, &summary, &format), noErr);
    EXPECT_EQ(labels(summary), (std::vector<std::uint32_t>{42}));
    EXPECT_EQ(format.mChannelsPerFrame, 1u);
    std::free(summary);

    // Channel index 1 gets the centre label, which is 3, and the other channel reads back as 0.
    // The track is disabled at this point, which does not keep its layout from being set or read.
    ASSERT_EQ(setTrackLayoutWithOneChannel(stereo, 1, kAudioChannelLabel_Center), noErr);
    AudioChannelLayout* layout = nullptr;
    ASSERT_EQ(getTrackLayoutAndSize(stereo, &size, &layout), noErr);
    EXPECT_EQ(labels(layout), (std::vector<std::uint32_t>{0, 3}));
    std::free(layout);
    EXPECT_EQ(setTrackLayout(stereo, 0, nullptr), paramErr);

    AudioStreamBasicDescription media{};
    // The format belongs to the media, so it still has two channels after the track's layout was
    // changed and the track disabled.
    ASSERT_EQ(getMediaASBD(GetTrackMedia(stereo), &media), noErr);
    EXPECT_EQ(media.mSampleRate, 44100.0);
    EXPECT_EQ(media.mChannelsPerFrame, 2u);
    EXPECT_EQ(getMediaASBD(GetTrackMedia(stereo), nullptr), paramErr);

    std::uint32_t device = 0;
    ASSERT_EQ(getDeviceNumberOfChannels(movie.get(), &device), noErr);
    // Two channels although the movie's enabled sound is mono, so this number is not the movie's
    // channel count.
    EXPECT_EQ(device, 2u);
    ASSERT_EQ(getDiscreteExtractionLayout(movie.get(), &size, &layout), noErr);
    // Discrete labels number the channels in their low bits: Discrete_0 is 65536, and setting the
    // lowest bit gives 65537 for the second channel.
    EXPECT_EQ(labels(layout),
              (std::vector<std::uint32_t>{kAudioChannelLabel_Discrete_0, kAudioChannelLabel_Discrete_0 | 1}));
    std::free(layout);
}

TEST(MovieAudioUtilsTest, ExtractionToAFileWritesTheMoviesSamplesFromTheStartTime) {
    VtMediaLibTest::ScratchFolder folder;
    MoviePtr movie = open(writeTwoTrackMovie(folder));
    AudioStreamBasicDescription const format = interleaved16(2);
    MovieAudioExtractionRef extraction = nullptr;
    // The start time counts in units of 1/44100 second, so 1000 means frame 1000 of the sound.
    ASSERT_EQ(prepareMovieForExtraction(movie.get(), nullptr, &extraction, false, format, nullptr, nullptr,
                                        TimeRecord{1000, 44100, nullptr}),
              noErr);
    std::string const out = folder.file("out.wav");
    AudioFileID file = nullptr;
    ASSERT_EQ(AudioFileCreateWithPath(out, kAudioFileWAVEType, format, 0, &file), noErr);
    std::int64_t position = 0;
    bool complete = false;
    long long written = 0;
    while (!complete) {
        // The count goes in as the number wanted and comes back as the number written, so it has
        // to be set again on each pass. A last pass may deliver fewer.
        std::uint64_t frames = 10000;
        ASSERT_EQ(extractAudioToFile(extraction, file, format, &frames, &position, &complete), noErr);
        written += static_cast<long long>(frames);
    }
    // The track lasts one second, 44100 frames, of which the first 1000 are skipped: 43100, or at
    // least five passes of up to 10000.
    EXPECT_EQ(written, 44100 - 1000);
    // The position counts frames in the output file from 0, not from the movie's start time.
    EXPECT_EQ(position, written);
    // Closing comes before the reading below, so that the reader opens a finished file.
    EXPECT_EQ(AudioFileClose(file), noErr);
    EXPECT_EQ(MovieAudioExtractionEnd(extraction), noErr);

    SF_INFO info{};
    SNDFILE* read = sf_open(out.c_str(), SFM_READ, &info);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(info.frames, written);
    std::vector<short> samples(static_cast<std::size_t>(info.frames) * 2);
    sf_readf_short(read, samples.data(), info.frames);
    sf_close(read);
    // The left channel counts movie frames modulo 16384 and the right runs 1000 ahead, so the file
    // begins with 1000 and 2000. At f = 15952 the left value has wrapped: 16952 % 16384 = 568. The
    // comparison is exact because the disabled mono track adds nothing to the mix.
    for (long long f = 0; f < info.frames; f += 997) {
        ASSERT_EQ(samples[std::size_t(f) * 2], (1000 + f) % 16384) << f;
        ASSERT_EQ(samples[std::size_t(f) * 2 + 1], (2000 + f) % 16384) << f;
    }
}

TEST(MovieAudioUtilsTest, PreparingWithARefusedFormatEndsTheExtraction) {
    VtMediaLibTest::ScratchFolder folder;
    MoviePtr movie = open(writeTwoTrackMovie(folder));
    AudioStreamBasicDescription refused = interleaved16(2);
    // Contradicts the other fields, by which two 16-bit channels take 4 bytes a frame.
    refused.mBytesPerFrame = 3;
    MovieAudioExtractionRef extraction = nullptr;
    EXPECT_NE(prepareMovieForExtraction(movie.get(), nullptr, &extraction, false, refused, nullptr, nullptr,
                                        TimeRecord{0, 44100, nullptr}),
              noErr);
    // After a refusal the caller holds no extraction and has nothing to end.
    EXPECT_EQ(extraction, nullptr);
    EXPECT_EQ(prepareMovieForExtraction(movie.get(), nullptr, nullptr, false, refused, nullptr, nullptr,
                                        TimeRecord{0, 44100, nullptr}),
              paramErr);
}

TEST(MovieAudioUtilsTest, SlicesScheduledOnThePlayerPlayAtTheirTimes) {
    VtMediaLibTest::ScratchFolder folder;
    MoviePtr movie = open(writeTwoTrackMovie(folder));
    AudioStreamBasicDescription const format = AudioUnitInstance::canonicalFormat();
    MovieAudioExtractionRef extraction = nullptr;
    ASSERT_EQ(prepareMovieForExtraction(movie.get(), nullptr, &extraction, false, format, nullptr, nullptr,
                                        TimeRecord{0, 44100, nullptr}),
              noErr);
    AudioUnitBase player(kAudioUnitType_Generator, kAudioUnitSubType_ScheduledSoundPlayer,
                         kAudioUnitManufacturer_Apple);
    ASSERT_EQ(player.initialize(), noErr);
    // The slice refers to these buffers instead of owning them, so they have to last until the
    // player has finished with the slice.
    StereoBuffers sliceBuffers(1000);
    ScheduledAudioSlice slice{};
    slice.mTimeStamp.mSampleTime = 500;
    // A time stamp's sample time counts only when its flag says it is valid; without it the 500
    // would mean nothing to the player.
    slice.mTimeStamp.mFlags = kAudioTimeStampSampleTimeValid;
    slice.mBufferList = sliceBuffers.list();
    std::uint64_t frames = 1000;
    // Starts as true so that the false checked below must come from the call: 1000 of 44100 frames
    // leave more to extract.
    bool complete = true;
    ASSERT_EQ(
        extractSliceAndScheduleToPlay(extraction, format, player.audioUnit(), &slice, &frames, &complete),
        noErr);
    EXPECT_EQ(frames, 1000u);
    EXPECT_FALSE(complete);

    StereoBuffers out(1024);
    AudioTimeStamp stamp{};
    stamp.mFlags = kAudioTimeStampSampleTimeValid;
    // The slice covers sample times 500 to 1499, so it begins in the first render and ends in the
    // second. This checks both its edges and the join at 1024, where the expected sample is 524 /
    // 32768.
    for (double at : {0.0, 1024.0}) {
        out.rewind();
        stamp.mSampleTime = at;
        ASSERT_EQ(AudioUnitRender(player.audioUnit(), nullptr, &stamp, 0, 1024, out.list()), noErr);
        for (std::size_t i = 0; i < 1024; i += 61) {
            double const t = at + double(i);
            double const expected = t >= 500 && t < 1500 ? double(long(t - 500) % 16384) / 32768.0 : 0.0;
            ASSERT_NEAR(out.channel(0)[i], expected, 1e-6) << t;
        }
    }
    // The second render runs to 2047, past the slice's end at 1500, and by then the player has
    // marked it as finished.
    EXPECT_TRUE(slice.mFlags & kScheduledAudioSliceFlag_Complete);
    MovieAudioExtractionEnd(extraction);
}

TEST(MovieAudioUtilsTest, DamagedOrMissingMoviesAreRefusedCleanly) {
    VtMediaLibTest::ScratchFolder folder;
    std::string const good = writeTwoTrackMovie(folder);
    std::string const cut = folder.file("cut.mov");
    VtMediaLibTest::writeTruncatedCopy(good, cut, 300);
    std::string const garbage = folder.file("garbage.mov");
    VtMediaLibTest::writeText(garbage, std::string(4000, 'x'));
    for (std::string const& path : {cut, garbage, folder.file("missing.mov")}) {
        // A non-null start value, not to be dereferenced, shows that a failed open sets the movie
        // to null.
        Movie movie = reinterpret_cast<Movie>(1);
        EXPECT_NE(NewMovieFromPath(path, &movie), noErr) << path;
        EXPECT_EQ(movie, nullptr);
    }
    std::uint32_t count = 0;
    EXPECT_EQ(getNumMovieAudioChannels(nullptr, &count), paramErr);
    AudioStreamBasicDescription format{};
    EXPECT_EQ(getMovieSummaryASBD(nullptr, &format), paramErr);
}
