/*
 * Feeds a SoundTimeline buffers, pauses and stops at chosen times and checks how many frames of
 * silence it asks for, so that sound keeps its place in time when some is lost. A table holds the
 * sequences; a second test covers streams without capture times. Each sequence begins with
 * start(), and each answer depends on the frames counted before it.
 */
#include "recorder/SoundTimeline.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using KryCapture::SoundTimeline;

namespace {

// At 1,000 frames a second a buffer of 100 frames lasts 0.1 s; the stream starts at 500 s.
constexpr double kRate = 1000.0, kStart = 500.0;
constexpr uint64_t kBuffer = 100;

struct Event {
    enum Kind { Buffer, Pause, Stop } kind;
    double at;         // seconds after the start: when the buffer's first frame was taken, or the stop
    uint64_t silence;  // frames of silence the timeline answers
    bool lost = false; // the stream said input was lost before this buffer
};

// The frames expected are 100 for each buffer plus the silence answered along the way.
struct TimelineCase {
    char const* what;
    std::vector<Event> events;
    uint64_t frames; // in all, silence included
};

// A gap is measured from where the frames counted so far end. After one buffer that is 0.1 s, so a
// buffer at 0.6 s marked as lost needs 500 frames, and three buffers make 800 in all. The same
// kind of gap without the mark adds nothing, except before the first buffer, where 1.6 s gives
// 1600 frames. At a stop the rest is filled too: 200 frames by 1.0 s leave 800 to add.
std::vector<TimelineCase> const kTimelineCases = {
    {"buffers on time, the stop within a buffer of the last: nothing added",
     {{Event::Buffer, 0.0, 0}, {Event::Buffer, 0.1, 0}, {Event::Buffer, 0.2, 0}, {Event::Stop, 0.35, 0}},
     300},
    {"delivery a little late or early: within the tolerance",
     {{Event::Buffer, 0.15, 0}, {Event::Buffer, 0.22, 0}, {Event::Buffer, 0.38, 0}, {Event::Stop, 0.45, 0}},
     300},
    {"the first buffer 1.6 s after the start (a busy sound server): the 1.6 s before it are silence",
     {{Event::Buffer, 1.6, 1600}, {Event::Buffer, 1.7, 0}, {Event::Stop, 1.8, 0}},
     1800},
    {"half a second the server dropped: held by silence, later buffers go on in their place",
     {{Event::Buffer, 0.0, 0},
      {Event::Buffer, 0.6, 500, true},
      {Event::Buffer, 0.7, 0},
      {Event::Stop, 0.8, 0}},
     800},
    {"a buffer's time 0.3 s late with nothing lost (capture times jitter on a busy machine): no silence "
     "goes into sound that all came",
     {{Event::Buffer, 0.0, 0}, {Event::Buffer, 0.4, 0}, {Event::Buffer, 0.2, 0}, {Event::Stop, 0.35, 0}},
     300},
    {"a tail still on its way at the stop: the stop's time is reached with silence",
     {{Event::Buffer, 0.0, 0}, {Event::Buffer, 0.1, 0}, {Event::Stop, 1.0, 800}},
     1000},
    {"a pause: the sound goes on after it with no silence for the paused time",
     {{Event::Buffer, 0.0, 0},
      {Event::Pause, 0.1, 0},
      {Event::Buffer, 30.0, 0},
      {Event::Buffer, 30.1, 0},
      {Event::Stop, 30.2, 0}},
     300},
    {"stopped while paused: nothing added after the pause",
     {{Event::Buffer, 0.0, 0}, {Event::Pause, 0.1, 0}, {Event::Stop, 30.0, 0}},
     100},
    {"a buffer whose time is from another clock: no minute of silence, the sound goes on",
     {{Event::Buffer, 0.0, 0}, {Event::Buffer, 1.0e6, 0}, {Event::Buffer, 1.0e6 + 0.1, 0}},
     300},
};

TEST(SoundTimelineTest, LostSoundIsHeldBySilenceSoTheFramesKeepTheirTime) {
    for (TimelineCase const& c : kTimelineCases) {
        SCOPED_TRACE(c.what);
        // A new timeline for each case, as frames and silence add up over its whole life.
        SoundTimeline timeline(kRate);
        timeline.start(kStart);
        uint64_t silent = 0;
        for (Event const& event : c.events) {
            SCOPED_TRACE("at " + std::to_string(event.at) + " s");
            // Stays zero for a pause, which returns no count and must add no silence.
            uint64_t answered = 0;
            switch (event.kind) {
            case Event::Buffer:
                answered = timeline.silenceBefore(kStart + event.at, kBuffer, event.lost);
                break;
            case Event::Pause:
                timeline.continueAtNextBuffer();
                break;
            case Event::Stop:
                answered = timeline.silenceUntil(kStart + event.at);
                break;
            }
            EXPECT_EQ(answered, event.silence);
            silent += answered;
        }
        EXPECT_EQ(timeline.frames(), c.frames);
        // The timeline's own total must agree with the sum of its answers, so silence can't be
        // counted without being asked for.
        EXPECT_EQ(timeline.silentFrames(), silent);
    }
}

// A host that gives no capture times (0) never has silence added, nor does a stream whose start had
// no time.
TEST(SoundTimelineTest, WithoutTimesNothingIsAdded) {
    SoundTimeline timed(kRate);
    timed.start(kStart);
    EXPECT_EQ(timed.silenceBefore(0.0, kBuffer), 0u);
    EXPECT_EQ(timed.silenceBefore(0.0, kBuffer), 0u);
    // Buffers without a time still count towards the frames; they just never lead to silence.
    EXPECT_EQ(timed.frames(), 2 * kBuffer);

    SoundTimeline untimedStart(kRate);
    // A start time of zero means the start is unknown, so the 3 seconds before the first buffer
    // can't be called lost.
    untimedStart.start(0.0);
    EXPECT_EQ(untimedStart.silenceBefore(kStart + 3.0, kBuffer), 0u) << "the first buffer sets the time";
    EXPECT_EQ(untimedStart.silenceBefore(kStart + 3.1, kBuffer), 0u);
    // Two buffers from 3.0 s on end at 3.2 s; the next, marked as lost, comes at 4.2 s, and the
    // missing second is 1000 frames.
    EXPECT_EQ(untimedStart.silenceBefore(kStart + 4.2, kBuffer, true), 1000u);
    // A stop without a time gives nothing to fill up to.
    EXPECT_EQ(untimedStart.silenceUntil(0.0), 0u);
}

} // namespace
