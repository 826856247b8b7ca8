#include "audiosiphon/QueuedAsynchronousMovieAudioExtractor.h"

#include "ExtractionTestSupport.h"
#include "audiosiphon/QueuedExtractorActor.h"
#include "audiosiphon/SynchronousMovieAudioExtractor.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

using namespace AudioSiphon;
using namespace AudioSiphonTest;
using VtMediaLibTest::AudioSignal;
using VtMediaLibTest::SoundTrackShape;

namespace {

class QueuedExtractorTest : public SoundFixture {
protected:
    std::unique_ptr<QueuedAudioExtractor> open(std::int32_t framesPerChunk = 1470) {
        std::unique_ptr<QueuedAudioExtractor> extractor(QueuedAudioExtractor::create(path, framesPerChunk));
        extractor->setAudioStreamBasicDescription(floatFormat(44100, channels));
        return extractor;
    }
    std::uint32_t client(QueuedAudioExtractor& extractor) {
        std::uint32_t id = 0;
        EXPECT_TRUE(extractor.createBufferForID(&id, floatFormat(44100, channels)));
        return id;
    }
    static std::function<std::uint32_t(std::uint32_t, AudioBufferList*)> reader(QueuedAudioExtractor& e,
                                                                                std::uint32_t id) {
        return [&e, id](std::uint32_t n, AudioBufferList* l) { return e.fillBuffer(n, l, id); };
    }
};

} // namespace

// IDs are counted for the whole process; this is the first test of the program that makes any.
TEST_F(QueuedExtractorTest, IdsAreCountedAcrossExtractors) {
    write({2000, 44100, 1, "pcm_s16le", AudioSignal::Counter});
    auto first = open();
    auto second = open();
    std::uint32_t const a = client(*first);
    std::uint32_t const b = client(*second);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    first->removeUniqueID(a);
    EXPECT_EQ(client(*first), 3u);
}

TEST_F(QueuedExtractorTest, ClientsFarApartEachReadTheirOwnAudio) {
    write({450000, 44100, 2, "pcm_s16le", AudioSignal::Counter});
    Samples const all = straightRead();
    auto extractor = open();
    std::uint32_t const early = client(*extractor);
    std::uint32_t const late = client(*extractor);
    extractor->setExtractionLocation(441000, late);
    extractor->prefillBuffer(1470, early);
    extractor->prefillBuffer(1470, late);
    Samples fromEarly(2), fromLate(2);
    for (int round = 0; round < 8; ++round) {
        for (auto [id, into] : {std::pair{early, &fromEarly}, std::pair{late, &fromLate}}) {
            Samples const piece = readFrames(reader(*extractor, id), 2, 1000, 1000);
            for (std::uint32_t c = 0; c < 2; ++c)
                (*into)[c].insert((*into)[c].end(), piece[c].begin(), piece[c].end());
        }
    }
    ASSERT_EQ(fromEarly[0].size(), 8000u);
    EXPECT_EQ(largestDifference(all, fromEarly, 0), 0.0);
    EXPECT_EQ(largestDifference(all, fromLate, 441000), 0.0);
}

TEST_F(QueuedExtractorTest, AacReadsGiveTheSynchronousSamples) {
    write({100000, 44100, 2, "aac", AudioSignal::Sine}, "sound.mp4");
    Samples const all = straightRead();
    auto extractor = open();
    std::uint32_t const id = client(*extractor);
    extractor->setExtractionLocation(23456, id);
    Samples const part = readFrames(reader(*extractor, id), 2, 20000, 1470);
    ASSERT_EQ(part[0].size(), 20000u);
    EXPECT_LE(largestDifference(all, part, 23456), 1e-4);
}

// Each client's chunks come from a decoder that starts afresh where the client sought and again every
// kChunksPerRestart chunks, and reads on between: the samples of a synchronous extractor restarted at
// those frames, whichever clients the actor served between two chunks, and whether it kept the client's
// decoder meanwhile or let it go (more clients than it keeps decoders for). AAC's noise substitution
// draws from a generator that a fresh decoder starts again, so a decoder restarted for each chunk, one
// taken over from another client, or one made again at the chunk due gives other samples; and a client
// that found its place in the shared file again a packet off would too. Clients that start at one frame
// (one movie under several clips) share the chunks decoded for one of them, with the same samples.
// The parameter: how many clients, and at how many different frames they start.
class ClientDecodingTest : public QueuedExtractorTest,
                           public testing::WithParamInterface<std::pair<std::size_t, std::size_t>> {};

TEST_P(ClientDecodingTest, EachClientReadsAsADecoderRestartedAtItsOwnRestartsWhateverTheOthersRead) {
    path = folder.file("noise.m4a");
    channels = 2;
    VtMediaLibTest::runFfmpeg({"-f", "lavfi", "-i", "anoisesrc=d=6:c=pink:r=44100:a=0.4", "-ac", "2", "-c:a",
                               "aac", "-b:a", "48k", path});
    constexpr std::uint32_t kChunk = 1470;
    constexpr std::int64_t kRestart = QueuedExtractorActor::kChunksPerRestart * kChunk;
    struct Client {
        std::int64_t from;
        std::uint32_t id = 0;
        Samples read = Samples(2);
    };
    std::vector<Client> clients;
    auto const [count, starts] = GetParam();
    for (std::size_t i = 0; i < count; ++i)
        clients.push_back(Client{30000 + static_cast<std::int64_t>(i % starts) * 7000});
    auto extractor = open();
    for (Client& c : clients) {
        c.id = client(*extractor);
        extractor->setExtractionLocation(c.from, c.id);
    }
    // In turns of one chunk, then of one and a half, past two restarts.
    for (std::uint32_t piece : {kChunk, kChunk * 3 / 2}) {
        for (std::uint32_t turn = 0; turn < 20; ++turn)
            for (Client& c : clients) {
                Samples const got = readFrames(reader(*extractor, c.id), 2, piece, piece);
                ASSERT_EQ(got[0].size(), piece);
                for (std::uint32_t ch = 0; ch < 2; ++ch)
                    c.read[ch].insert(c.read[ch].end(), got[ch].begin(), got[ch].end());
            }
    }
    for (Client const& c : clients) {
        std::unique_ptr<SynchronousMovieAudioExtractor> sync(SynchronousMovieAudioExtractor::create(path));
        sync->setAudioStreamBasicDescription(floatFormat(44100, channels));
        Samples expected(2);
        auto const frames = static_cast<std::int64_t>(c.read[0].size());
        for (std::int64_t at = 0; at < frames; at += kRestart) {
            sync->restartAt(c.from + at);
            Samples const stretch =
                readFrames(*sync, channels, static_cast<std::uint32_t>(std::min(kRestart, frames - at)));
            for (std::uint32_t ch = 0; ch < 2; ++ch)
                expected[ch].insert(expected[ch].end(), stretch[ch].begin(), stretch[ch].end());
        }
        EXPECT_EQ(expected, c.read) << "the client from " << c.from;
        // Not silence: the comparison has noise to compare.
        EXPECT_GT(*std::max_element(c.read[0].begin(), c.read[0].end()), 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Clients, ClientDecodingTest,
                         testing::Values(std::pair{std::size_t{2}, std::size_t{2}},
                                         std::pair{QueuedExtractorActor::kDecodersKept + 2,
                                                   QueuedExtractorActor::kDecodersKept + 2},
                                         std::pair{QueuedExtractorActor::kDecodersKept + 4, std::size_t{3}}));

TEST_F(QueuedExtractorTest, UnknownIdsChangeNothing) {
    write({2000, 44100, 1, "pcm_s16le", AudioSignal::Counter});
    auto extractor = open();
    auto* queued = dynamic_cast<QueuedAsynchronousMovieAudioExtractor*>(extractor.get());
    ASSERT_NE(queued, nullptr);
    EXPECT_FALSE(queued->actor()->setExtractionLocation(500, 987654));
    EXPECT_EQ(extractor->extractionLocation(987654), 0);
    OwnedList list(100, floatFormat(44100, 1));
    testing::internal::CaptureStderr();
    // The actor answers a fill for a buffer it does not have, so the caller does not wait forever.
    EXPECT_EQ(extractor->fillBuffer(100, list.get(), 987654), 0u);
    std::string const said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("bufferInfo[987654] == NULL\n"), std::string::npos) << said;
}

TEST_F(QueuedExtractorTest, ClearingEmptiesOnlyTheNamedClient) {
    write({100000, 44100, 1, "pcm_s16le", AudioSignal::Counter});
    auto extractor = open();
    auto* queued = dynamic_cast<QueuedAsynchronousMovieAudioExtractor*>(extractor.get());
    std::uint32_t const a = client(*extractor);
    std::uint32_t const b = client(*extractor);
    extractor->prefillBuffer(1470, a);
    extractor->prefillBuffer(1470, b);
    auto full = [&](std::uint32_t id) { return queued->actor()->bufferInfo(id)->ring()->isFull(); };
    ASSERT_TRUE(waitUntil([&] { return full(a) && full(b); }, "both clients' rings to fill"));
    EXPECT_EQ(extractor->extractionLocation(a), 9 * 1470);
    extractor->clearBuffers(a);
    ASSERT_TRUE(waitUntil([&] { return queued->actor()->bufferInfo(a)->ring()->isEmpty(); },
                          "the cleared ring to empty"));
    EXPECT_TRUE(full(b));
    // Decoding stopped after nine chunks; the position stays there, not where the client read.
    EXPECT_EQ(extractor->extractionLocation(a), 9 * 1470);
    Samples const next = readFrames(reader(*extractor, a), 1, 10, 10);
    EXPECT_EQ(next[0][0], static_cast<float>((9 * 1470) % 16384) / 32768.0f);
}

TEST_F(QueuedExtractorTest, AFastPathReadSpansSeveralChunks) {
    write({100000, 44100, 1, "pcm_s16le", AudioSignal::Counter});
    auto extractor = open(700);
    auto* queued = dynamic_cast<QueuedAsynchronousMovieAudioExtractor*>(extractor.get());
    std::uint32_t const id = client(*extractor);
    extractor->prefillBuffer(700, id);
    ASSERT_TRUE(
        waitUntil([&] { return queued->actor()->bufferInfo(id)->ring()->isFull(); }, "the ring to fill"));
    // 6300 frames decoded in chunks of 700: one read of 2000 takes frames from three of them.
    Samples const piece = readFrames(reader(*extractor, id), 1, 2000, 2000);
    ASSERT_EQ(piece[0].size(), 2000u);
    for (std::size_t s = 0; s < 2000; ++s)
        ASSERT_EQ(piece[0][s], static_cast<float>(s) / 32768.0f) << s;
}

TEST_F(QueuedExtractorTest, ClientsComeAndGoWhileTheActorDecodes) {
    write({400000, 44100, 2, "pcm_s16le", AudioSignal::Counter});
    Samples const all = straightRead();
    auto extractor = open(512);
    std::uint32_t const steady = client(*extractor);
    Samples read(2);
    for (int round = 0; round < 300; ++round) {
        std::uint32_t const passing = client(*extractor);
        extractor->setExtractionLocation(round * 1000, passing);
        extractor->prefillBuffer(512, passing);
        if (round % 3 == 0)
            readFrames(reader(*extractor, passing), 2, 100, 100);
        extractor->removeUniqueID(passing);
        Samples const piece = readFrames(reader(*extractor, steady), 2, 400, 400);
        for (std::uint32_t c = 0; c < 2; ++c)
            read[c].insert(read[c].end(), piece[c].begin(), piece[c].end());
    }
    EXPECT_EQ(largestDifference(all, read, 0), 0.0);
}

TEST_F(QueuedExtractorTest, DestructionWithMessagesQueuedEndsCleanly) {
    write({100000, 44100, 2, "pcm_s16le", AudioSignal::Counter});
    for (int round = 0; round < 10; ++round) {
        auto extractor = open(256);
        for (int c = 0; c < 4; ++c) {
            std::uint32_t const id = client(*extractor);
            extractor->setExtractionLocation(c * 20000, id);
            extractor->prefillBuffer(256, id);
        }
    }
}

TEST_F(QueuedExtractorTest, CreateAlwaysMakesTheMovieExtractor) {
    if (!VtMediaLibTest::hasEncoder("libmp3lame"))
        GTEST_SKIP() << "no MP3 encoder";
    write({44100, 44100, 2, "libmp3lame", AudioSignal::Sine}, "sound.mp3");
    auto extractor = open();
    EXPECT_NE(dynamic_cast<QueuedAsynchronousMovieAudioExtractor*>(extractor.get()), nullptr);
}

TEST_F(QueuedExtractorTest, AFileCutPartWayEndsTheClientInSilence) {
    std::string const whole = folder.file("whole.mov");
    path = folder.file("cut.mov");
    channels = 2;
    VtMediaLibTest::writeSoundFile(whole, {{441000, 44100, 2, "aac", AudioSignal::Sine}}, true);
    VtMediaLibTest::writeTruncatedCopy(whole, path, std::filesystem::file_size(whole) / 2);
    auto extractor = open();
    std::uint32_t const id = client(*extractor);
    testing::internal::CaptureStderr();
    Samples const all = readFrames(reader(*extractor, id), 2, 441000, 1470);
    std::string const report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("QueuedExtractorActor: buffer " + std::to_string(id) +
                          ": MovieAudioExtractionFillBuffer " + path),
              std::string::npos)
        << report;
    ASSERT_EQ(all[0].size(), 441000u);
    EXPECT_NE(all[0][1000], 0.0f);
    for (std::size_t s = 400000; s < 441000; ++s)
        ASSERT_EQ(all[0][s], 0.0f) << s;
}

TEST_F(QueuedExtractorTest, AMissingFileFailsAtCreation) {
    path = folder.file("missing.mov");
    EXPECT_THROW(QueuedAudioExtractor::create(path, 1470), std::runtime_error);
}
