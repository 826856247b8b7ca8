/*
 * Builds a project with one audio mixer and track, loads the generated movie into it and lays
 * trimmed copies of its sound on that track. The edits to the project go through commands. The
 * executor passes functions between threads through one mutex-guarded queue: each entry carries
 * its guard and a promise, and running or dropping the entry fulfils the promise, which releases a
 * poster that waits. The executor takes the thread that constructs it for the main thread, so the
 * queue has to be run from there.
 */
#include "SoundProject.h"

#include "editor/core/factories/EditorObjectFactory.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "support/FunctionCommand.h"

#include <chrono>
#include <stdexcept>

namespace VtEditorWaveformTest {

std::string const& twoTrackSoundFile() {
    // Both statics are set up on the first call only. The folder comes first because the path is
    // made in it.
    static VtMediaLibTest::ScratchFolder const folder;
    static std::string const path = [] {
        std::string const file = folder.file("two-tracks.mov");
        // Widened before multiplying: 44100 * 4 = 176400 samples for each track.
        long long const samples = static_cast<long long>(kSampleRate) * kFileSeconds;
        VtMediaLibTest::writeMedia(file, {},
                                   {VtMediaLibTest::AudioShape{samples, kSampleRate, 2, "pcm_s16le"},
                                    VtMediaLibTest::AudioShape{samples, kSampleRate, 1, "pcm_s16le"}});
        return file;
    }();
    return path;
}

SoundProject::SoundProject(unsigned ticksPerSecond)
    : project(VtMediaLib::InternalProject::create(VtMediaLib::ProjectEditRate::EditRate(ticksPerSecond, 1))) {
    // clip() takes the track at index 0 of the timeline's mixer, so both must exist before it is
    // called.
    project->execute(std::make_shared<VtTest::FunctionCommand>([](VtMediaLib::CommandHandler& h) {
        h.newAudioMixer(kSampleRate, 16, 2);
        h.newAudioTrack(-1);
    }));
    auto const load = VtMediaLib::LoadSourceCmd::create(twoTrackSoundFile());
    project->execute(load);
    source = load->source();
    // clip() dereferences the source unchecked, so a failed load has to end here.
    if (!source)
        throw std::runtime_error("the two-track sound file did not load");
}

std::shared_ptr<VtMediaLib::AudioMedia const> SoundProject::clip(unsigned trackNumber, long long start,
                                                                 long long duration, long long mediaStart) {
    // Cutting a copy leaves the source's media whole for the next clip.
    auto const clip = VtMediaLib::TrackMediaOps::sharedCopy(*source->mediaForTrackNumber(trackNumber));
    VtMediaLib::ParentlessMedia edit(clip);
    // Both trims are amounts, not positions, and the second reads the duration left by the first.
    // At 25 ticks a second the file has 100 ticks: for mediaStart 25 and duration 50, trimming 25
    // off the start leaves 75, then 75 - 50 = 25 comes off the end.
    edit.trimStart(mediaStart - clip->trackRange().start());
    edit.trimEnd(clip->trackRange().duration() - duration);
    edit.setTrackStart(0);
    auto const track = project->timeline()->audioMixer()->trackAtIndex(0);
    project->execute(std::make_shared<VtTest::FunctionCommand>(
        [&](VtMediaLib::CommandHandler& h) { h.addMedia(track, clip, start); }));
    return std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(clip);
}

void QueuedExecutor::executeOnMainThread(std::function<void()> function,
                                         std::shared_ptr<VtEditor::ExecutionGuard> guard, bool wait) {
    // Waiting in the queue would block the very thread that has to run it, so the call is made at
    // once, ahead of anything queued. An unsafe guard skips it silently.
    if (wait && isOnMainThread()) {
        if (!guard || guard->isSafe())
            function();
        return;
    }
    // The future is taken before the promise moves into the queue, as another thread may run the
    // entry once the lock is released.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        m_queue.push_back({std::move(function), std::move(guard), std::move(done)});
    }
    // A test that stops running the pending functions would hang the thread that waits here.
    if (wait && finished.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        throw std::runtime_error("the function handed to the main thread did not run within 60 s");
}

int QueuedExecutor::runPending() {
    std::deque<Posted> batch;
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        // Taking the whole queue lets the functions run without the lock, so they may post again;
        // what they post waits for the next call.
        batch.swap(m_queue);
    }
    int run = 0;
    for (Posted& posted : batch) {
        // The guard is asked now, not when the function was posted. A skipped entry is not
        // counted, but its promise is still fulfilled so that its poster does not wait in vain.
        if (!posted.guard || posted.guard->isSafe()) {
            posted.function();
            ++run;
        }
        posted.done->set_value();
    }
    return run;
}

// Entries whose guard has become unsafe still count until they are run or dropped.
std::size_t QueuedExecutor::pendingCount() {
    std::lock_guard<std::mutex> const lock(m_mutex);
    return m_queue.size();
}

InstalledQueueFactory::InstalledQueueFactory() {
    VtEditor::EditorObjectFactory::setInstance(&m_factory);
}

void QueuedExecutor::dropPending() {
    std::deque<Posted> batch;
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        batch.swap(m_queue);
    }
    for (Posted& posted : batch)
        posted.done->set_value();
}

InstalledQueueFactory::~InstalledQueueFactory() {
    // Posters still waiting are released while the factory is alive; the instance is then cleared
    // before the member it points to is destroyed.
    executor().dropPending();
    VtEditor::EditorObjectFactory::setInstance(nullptr);
}

QueuedExecutor& InstalledQueueFactory::executor() {
    // Casting to a reference throws std::bad_cast if the factory's executor is of another type.
    return dynamic_cast<QueuedExecutor&>(*m_factory.executor());
}

} // namespace VtEditorWaveformTest
