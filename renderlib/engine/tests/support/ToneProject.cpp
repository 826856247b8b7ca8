/*
 * Builds a project through commands, lays clips on its tracks and plays them through the clip
 * renderer into float vectors a test can compare. Changes to the project go through
 * project->execute, either wrapped by edit() or as the load and add commands of place(). The
 * constructor fills m_tracks, which place() needs for its target; renderer() pairs a clip with its
 * track's entry in m_cached, and play() drives the result tick by tick.
 */
#include "ToneProject.h"

#include "AudioTestSupport.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Timeline.h"
#include "support/FunctionCommand.h"

#include <sndfile.h>
#include <stdexcept>

using namespace VtMediaLib;

namespace VtRenderLibTest {

// Needs at least one channel, and every channel at least as long as the first, because the first
// one sets the frame count; samples beyond that count are not written.
void writeWav(std::string const& path, std::vector<std::vector<float>> const& channels) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = static_cast<int>(channels.size());
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A failed open leaves no handle to ask, so the error text is fetched with a null one.
    if (!file)
        throw std::runtime_error("writeWav: " + std::string(sf_strerror(nullptr)));
    std::size_t const frames = channels.front().size();
    // libsndfile takes frames with their channels side by side: in stereo, frame 3 of channel 1
    // lands at index 3 * 2 + 1 = 7.
    std::vector<float> interleaved(frames * channels.size());
    for (std::size_t f = 0; f < frames; ++f)
        for (std::size_t c = 0; c < channels.size(); ++c)
            interleaved[f * channels.size() + c] = channels[c][f];
    sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(frames));
    sf_close(file);
}

// At 30 ticks a second and 44100 Hz one tick is 44100 / 30 = 1470 frames, the block size play()
// uses; change the rates and that number together.
ToneProject::ToneProject() : project(InternalProject::create(ProjectEditRate::EditRate(30, 1))) {
    edit([&](CommandHandler& h) {
        h.newAudioMixer(44100, 16, 2);
        for (int i = 0; i < 8; ++i)
            m_tracks.push_back(h.newAudioTrack(-1));
    });
}

ToneProject::~ToneProject() = default;

void ToneProject::edit(std::function<void(CommandHandler&)> run) {
    project->execute(std::make_shared<VtTest::FunctionCommand>(std::move(run)));
}

// Indexes 0 to 7 exist; at() throws std::out_of_range for others, and a negative index turns into
// a huge one and throws too.
std::shared_ptr<AudioTrack const> ToneProject::track(int index) const {
    return m_tracks.at(static_cast<std::size_t>(index));
}

std::shared_ptr<AMFile const> ToneProject::place(std::string const& path, long long start, long long duration,
                                                 long long mediaStart, int trackIndex) {
    // The command must run before its source() is read; a null source afterwards is reported as a
    // failed load.
    auto const load = LoadSourceCmd::create(path);
    project->execute(load);
    if (!load->source())
        throw std::logic_error("ToneProject: " + path + " did not load");
    auto const source = load->source();
    auto const own = source->timeline()->audioMixer();
    auto const command = AddSourceCmd::create(source, start, Range<long long>(mediaStart, duration));
    // Only the source's track 0 is mapped, onto the chosen project track.
    command->addTrackMap<AudioTrack>(std::dynamic_pointer_cast<AudioTrack const>(own->trackAtIndex(0)),
                                     track(trackIndex));
    project->execute(command);
    // The new clip is found by asking the track what lies at start; the cast gives null when that
    // is not an AMFile.
    auto const clip = std::dynamic_pointer_cast<AMFile const>(track(trackIndex)->mediaAtTime(start).second);
    if (!clip)
        throw std::logic_error("ToneProject: no clip was laid");
    return clip;
}

std::shared_ptr<Source const> ToneProject::sourceOf(std::shared_ptr<AMFile const> const& clip) const {
    return clip->source();
}

// The static local is made on the first call and lives until the program ends, so the reference
// can be kept.
VtRenderLib::AudioStreamBasicDescription const& ToneProject::format() {
    static VtRenderLib::AudioStreamBasicDescription const f =
        VtRenderLib::AudioUnitInstance::canonicalFormat();
    return f;
}

// Made on first request and then shared by every renderer of that track. The reference points into
// m_cached, which a later call with a higher index may reallocate, so copy the pointer to keep it.
std::shared_ptr<VtRenderLib::AudioTrackCachedData> const& ToneProject::cachedData(int index) {
    if (m_cached.size() <= static_cast<std::size_t>(index))
        m_cached.resize(static_cast<std::size_t>(index) + 1);
    auto& cached = m_cached[static_cast<std::size_t>(index)];
    if (!cached)
        cached = VtRenderLib::AudioTrackCachedData::create(format());
    return cached;
}

std::unique_ptr<VtRenderLib::POAMFile> ToneProject::renderer(std::shared_ptr<AMFile const> const& clip,
                                                             int index) {
    return std::unique_ptr<VtRenderLib::POAMFile>(
        VtRenderLib::POAMFile::create(clip, format(), cachedData(index)));
}

// Preparing and prefilling come before the first render. From 10 with 3 ticks renders ticks 10, 11
// and 12, in order.
std::vector<std::vector<float>> ToneProject::play(VtRenderLib::POAMFile& renderer, long long from,
                                                  long long ticks) {
    renderer.prepareAudioForPlayback(from);
    renderer.prefillBuffers(0, 1470);
    std::vector<std::vector<float>> out(2);
    StereoBuffers buffers(1470);
    for (long long t = from; t < from + ticks; ++t) {
        // One set of buffers serves all ticks, so each tick's samples are appended to out before
        // the next round reuses them.
        buffers.rewind();
        renderer.renderAudio(t, 1470, buffers.list());
        for (int c = 0; c < 2; ++c)
            out[c].insert(out[c].end(), buffers.channel(c).begin(), buffers.channel(c).end());
    }
    return out;
}

} // namespace VtRenderLibTest
