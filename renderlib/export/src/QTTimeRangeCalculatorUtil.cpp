/*
 * Turns a clip's place in its source and on its track into movie time ranges. A dispatcher reads
 * the source range out of whichever kind of media the clip is. The continuous calculation first
 * widens both ranges over matching neighbours, while the discrete one takes the clip alone. Both
 * then scale by the same tick, whose timeValue is the length of one range unit and whose timeScale
 * is passed on to the results.
 */
#include "export/QTTimeRangeCalculatorUtil.h"

#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <algorithm>

namespace VtRenderLib {

using VtMediaLib::Range;

namespace {

// Receives the clip as its concrete type and keeps that type's media range. The range starts at
// (0, 0), which is what a kind that sets nothing leaves behind.
class MediaRangeFinder : public VtMediaLib::ConstMediaDispatcher {
public:
    Range<double> range{0, 0};

    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> m) override { range = m->mediaRange(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const> m) override {
        range = m->mediaRange();
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> m) override { range = m->mediaRange(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) override {}
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> m) override { range = m->mediaRange(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const> m) override {
        range = m->mediaRange();
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> m) override {
        range = m->mediaRange();
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> m) override {
        range = m->mediaRange();
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> m) override {
        range = m->mediaRange();
    }
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> m) override { range = m->mediaRange(); }
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> m) override {
        // Only the visual part counts; without one the range stays (0, 0).
        m->accessInternals([this](auto const&, auto const& visual) {
            if (visual)
                range = visual->mediaRange();
        });
    }
};

bool mediasHaveSameSource(VtMediaLib::Media const& a, VtMediaLib::Media const& b) {
    VtMediaLib::SourceForMediaDispatcher first, second;
    a.receiveDispatcher(&first);
    b.receiveDispatcher(&second);
    // Two absent sources would compare equal below and join unrelated clips, so they are ruled out
    // first.
    if (!first.source() && !second.source())
        return false;
    return first.source() == second.source() && first.trackNumber() == second.trackNumber();
}

// The smallest range covering both, any gap included. Range takes a start and a duration: 10 to 15
// joined with 15 to 35 gives start 10, duration 25.
template <class T> Range<T> joined(Range<T> const& a, Range<T> const& b) {
    T start = std::min(a.start(), b.start());
    T end = std::max(a.end(), b.end());
    return Range<T>(start, end - start);
}

} // namespace

Range<double> QTTimeRangeCalculatorUtil::mediaRangeOf(VtMediaLib::Media const& media) {
    MediaRangeFinder finder;
    media.receiveDispatcher(&finder);
    return finder.range;
}

// Starts from the clip itself and grows both ranges together, first backward, then forward.
// Neighbours are compared with the source of the given clip, but with the edges of the run found
// so far.
void QTTimeRangeCalculatorUtil::findContinuousRange(TrackPtr const& track, MediaPtr const& media,
                                                    Range<double>& mediaRange, Range<long long>& trackRange) {
    mediaRange = mediaRangeOf(*media);
    trackRange = media->trackRange();
    // Backward: the clip that ends where the run starts.
    for (;;) {
        MediaPtr before = track->mediaAtTime(trackRange.start()).first;
        if (!before || before == media || !mediasHaveSameSource(*before, *media))
            break;
        Range<double> beforeRange = mediaRangeOf(*before);
        // Exact comparison: a neighbour whose source ends at 40 continues a run starting at 40,
        // but one ending at 39.5 is a cut and ends the search.
        if (beforeRange.end() != mediaRange.start())
            break;
        trackRange = joined(trackRange, before->trackRange());
        mediaRange = joined(mediaRange, beforeRange);
    }
    // Forward: the clip that starts where the run ends.
    for (;;) {
        MediaPtr after = track->mediaAtTime(trackRange.end()).second;
        if (!after || after == media || !mediasHaveSameSource(*after, *media))
            break;
        Range<double> afterRange = mediaRangeOf(*after);
        if (afterRange.start() != mediaRange.end())
            break;
        // Moves the end of the run, so the next lookup starts behind the clip just added.
        trackRange = joined(trackRange, after->trackRange());
        mediaRange = joined(mediaRange, afterRange);
    }
}

// The track must be the one that holds the clip; unlike the discrete calculation, this one does
// not check it.
void QTTimeRangeCalculatorUtil::calcContinuousQTTimeRanges(TrackPtr const& track, MediaPtr const& media,
                                                           QTTimeRange& source, QTTimeRange& destination,
                                                           QTTime const& tick) {
    Range<double> mediaRange;
    Range<long long> trackRange;
    findContinuousRange(track, media, mediaRange, trackRange);
    source = calcSrcQTTimeRange(mediaRange, tick);
    destination = calcDstQTTimeRange(trackRange, tick);
}

void QTTimeRangeCalculatorUtil::calcDiscreteQTTimeRanges(TrackPtr const& track, MediaPtr const& media,
                                                         QTTimeRange& source, QTTimeRange& destination,
                                                         QTTime const& tick) {
    // The clip's link to its track is weak, so the lock gives null when there is no track any
    // more.
    auto parent = media->parentTrack().lock();
    if (!parent || parent != track) {
        // The time scale is zero here too, so a caller must not divide by it.
        source = destination = QTTimeRange{};
        return;
    }
    source = calcSrcQTTimeRange(mediaRangeOf(*media), tick);
    destination = calcDstQTTimeRange(media->trackRange(), tick);
}

// The media range may be fractional; the cast cuts the product toward zero. With a timeValue of
// 100, a start of 12.5 becomes 1250; with 1 it becomes 12.
QTTimeRange QTTimeRangeCalculatorUtil::calcSrcQTTimeRange(Range<double> const& range, QTTime const& tick) {
    QTTimeRange result;
    result.time = {static_cast<std::int64_t>(range.start() * static_cast<double>(tick.timeValue)),
                   tick.timeScale, 0};
    result.duration = {static_cast<std::int64_t>(range.duration() * static_cast<double>(tick.timeValue)),
                       tick.timeScale, 0};
    return result;
}

// Whole numbers throughout, so nothing is rounded: start 10 and duration 5 with a tick of 100/3000
// give 1000 and 500 in scale 3000.
QTTimeRange QTTimeRangeCalculatorUtil::calcDstQTTimeRange(Range<long long> const& range, QTTime const& tick) {
    QTTimeRange result;
    result.time = {range.start() * tick.timeValue, tick.timeScale, 0};
    result.duration = {range.duration() * tick.timeValue, tick.timeScale, 0};
    return result;
}

} // namespace VtRenderLib
