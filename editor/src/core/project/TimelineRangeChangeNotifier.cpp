/*
 * Turns edits to a project's clips into ranges of timeline ticks and hands them to the observers
 * once a command is done. preCommandNotify makes the clip watchers before the command runs, so
 * that they hold the state to compare with. During the command, mixer callbacks, clip watchers and
 * keyframe watchers feed the notifier's rangeChanged, which merges into m_pending;
 * postCommandNotify delivers that list and empties it. A ParameterObserver reports in parameter
 * time, and its MediaObserver converts this to ticks from the clip's start and then to timeline
 * ticks.
 */
#include "editor/core/project/TimelineRangeChangeNotifier.h"

#include "actionlib/ZuProject.h"
#include "editor/core/dispatchers/MediaParameterTimeFinder.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualMedia.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// The clip's parameter time at its own start. Groups and transitions keep no keyframes in a time of
// their own; their watchers only follow the clip's place, so 0 serves.
RationalTime parameterTimeAtStart(std::shared_ptr<Media const> const& media) {
    MediaParameterTimeFinder finder(0);
    try {
        // The dispatch leaves its result in the finder; a clip for which it throws a runtime_error
        // gets 0, while other exceptions pass through.
        media->receiveDispatcher(&finder);
    } catch (std::runtime_error const&) {
        return RationalTime(0);
    }
    return finder.parameterTime;
}

// A clip with a table of contents is observable as one (the cheaper cast); any other clip is asked.
Observable const* observableOf(Media const& media) {
    if (auto const* faces = dynamic_cast<MediaFaces const*>(&media))
        return faces;
    return dynamic_cast<Observable const*>(&media);
}

bool touches(Range<long long> const& a, Range<long long> const& b) {
    // Ranges that just share an edge count too: 0 to 10 and 10 to 20 become one range.
    return a.intersects(b) || a.end() == b.start() || a.start() == b.end();
}

Range<long long> spanning(long long a, long long b) {
    // Range takes a start and a duration, so the two points may come in either order: 30 and 10
    // give start 10, duration 20.
    return {std::min(a, b), std::abs(b - a)};
}

} // namespace

// --- the notifier ------------------------------------------------------------------------------------

TimelineRangeChangeNotifier::TimelineRangeChangeNotifier(std::shared_ptr<ZuMediaLib::ZuProject> project)
    : m_project(std::move(project)) {
    std::shared_ptr<Timeline const> const timeline = m_project->timeline();
    for (std::string const& name : timeline->mixerNames()) {
        std::shared_ptr<Mixer const> const mixer = timeline->mixer(name);
        if (!mixer)
            continue;
        mixer->attachAddObserver(this);
        m_mixers.push_back(mixer);
    }
    m_project->attachCommandObserver(this);
}

void TimelineRangeChangeNotifier::watchClips() {
    if (m_watching)
        return;
    // none_of is true for an empty list, so without observers this returns too, and the question
    // is asked again before the next command.
    if (std::none_of(m_observers.begin(), m_observers.end(),
                     [](TimelineRangeChangeObserver const* observer) { return observer->needsRanges(); }))
        return;
    m_watching = true;
    for (std::shared_ptr<Mixer const> const& mixer : m_mixers) {
        for (auto track = mixer->trackBegin(); track != mixer->trackEnd(); ++track) {
            m_mediaObservers.reserve(m_mediaObservers.size() + (*track)->numMedias());
            for (auto clip = (*track)->mediaBegin(); clip != (*track)->mediaEnd(); ++clip) {
                std::shared_ptr<Media const> const& media = clip->second;
                // The watcher has to be built inside its map node: it attaches its own address to
                // the clip and cannot be copied, and nodes stay put when the map rehashes.
                m_mediaObservers.try_emplace(media, media, this);
            }
        }
    }
    m_mixers.clear();
    m_mixers.shrink_to_fit();
}

TimelineRangeChangeNotifier::~TimelineRangeChangeNotifier() {
    // Callbacks are cut off before any member goes. The clip watchers are cleared while the
    // notifier is still whole, and their destructors detach them from clips that may outlive it.
    m_project->detachCommandObserver(this);
    std::shared_ptr<Timeline const> const timeline = m_project->timeline();
    for (std::string const& name : timeline->mixerNames())
        if (std::shared_ptr<Mixer const> const mixer = timeline->mixer(name))
            mixer->detachAddObserver(this);
    m_mediaObservers.clear();
    m_pending.clear();
}

void TimelineRangeChangeNotifier::addObserver(TimelineRangeChangeObserver* observer) {
    m_observers.push_back(observer);
}

void TimelineRangeChangeNotifier::removeObserver(TimelineRangeChangeObserver* observer) {
    auto const found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found != m_observers.end())
        m_observers.erase(found);
}

void TimelineRangeChangeNotifier::rangeChanged(Range<long long> const& range) {
    Range<long long> merged = range;
    // With 0 to 10 and 20 to 30 pending, a new 10 to 20 absorbs both and leaves 0 to 30. One pass
    // is enough: pending ranges do not touch each other, so one already passed over cannot touch
    // one absorbed later.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (touches(merged, *it)) {
            long long const start = std::min(merged.start(), it->start());
            long long const end = std::max(merged.end(), it->end());
            merged = Range<long long>(start, end - start);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    m_pending.push_back(merged);
}

int TimelineRangeChangeNotifier::transactionNumber() const {
    return m_project->commandHistory()->transactionNumber();
}

void TimelineRangeChangeNotifier::onMixerAddMedia(std::shared_ptr<Mixer const>, std::shared_ptr<Track const>,
                                                  std::shared_ptr<Media const> media) {
    // Unwatched, the clip is met with the others before the first command that needs ranges.
    if (m_watching) {
        // A watcher still held for this clip is replaced, as try_emplace alone would keep it with
        // its old place and keyframes.
        m_mediaObservers.erase(media);
        m_mediaObservers.try_emplace(media, media, this);
    }
    rangeChanged(media->trackRange());
}

void TimelineRangeChangeNotifier::onMixerAddTrack(std::shared_ptr<Mixer const>,
                                                  std::shared_ptr<Track const>) {}

void TimelineRangeChangeNotifier::onMixerRemoveMedia(std::shared_ptr<Mixer const>,
                                                     std::shared_ptr<Track const>,
                                                     std::shared_ptr<Media const> media) {
    // The clip has to report its old place still when this is called. Until clips are watched the
    // map is empty and the erase does nothing.
    rangeChanged(media->trackRange());
    m_mediaObservers.erase(media);
}

void TimelineRangeChangeNotifier::onMixerRemoveTrack(std::shared_ptr<Mixer const>,
                                                     std::shared_ptr<Track const>) {}

void TimelineRangeChangeNotifier::preCommandNotify(std::shared_ptr<Command>) {
    watchClips();
}

void TimelineRangeChangeNotifier::postCommandNotify() {
    // An observer must leave the observer list and the pending ranges alone while it is told,
    // since both loops stand on their nodes.
    for (TimelineRangeChangeObserver* observer : m_observers)
        for (Range<long long> const& range : m_pending)
            observer->rangeChanged(range);
    m_pending.clear();
}

// --- one clip ----------------------------------------------------------------------------------------

TimelineRangeChangeNotifier::MediaObserver::MediaObserver(std::shared_ptr<Media const> media,
                                                          TimelineRangeChangeNotifier* notifier)
    : m_media(std::move(media)), m_observable(observableOf(*m_media)), m_notifier(notifier),
      m_parameterTimeOffset(parameterTimeAtStart(m_media)) {
    // m_media is declared first and so is set before the members computed from it; their
    // initialisers read m_media because the parameter has been moved from. m_observable may be
    // null, and then the clip's place is not followed.
    if (m_observable)
        m_observable->attach(this);
    m_trackRange = m_media->trackRange();
    m_duration = m_trackRange.duration();
    m_scalar = m_media->rationalScalar();
    if (auto const* visual = dynamic_cast<VisualMedia const*>(m_media.get())) {
        std::shared_ptr<VectorParam const> const scale = visual->scale();
        std::shared_ptr<VectorParam const> const translation = visual->translation();
        // Each value watcher is built in place because it attaches its own address to the
        // parameter. A clip that is not visual leaves all five empty.
        m_opacity.emplace(this, visual->opacity());
        m_scaleX.emplace(this, scale->at(0));
        m_scaleY.emplace(this, scale->at(1));
        m_translationX.emplace(this, translation->at(0));
        m_translationY.emplace(this, translation->at(1));
    }
}

TimelineRangeChangeNotifier::MediaObserver::~MediaObserver() {
    if (m_observable)
        m_observable->detach(this);
}

void TimelineRangeChangeNotifier::MediaObserver::observerUpdate() {
    int const transaction = m_notifier->transactionNumber();
    // Of several updates in one transaction, the first is compared and the rest return here.
    if (transaction == m_transactionNumber)
        return;
    m_transactionNumber = transaction;

    RationalTime const offset = parameterTimeAtStart(m_media);
    SafeRational const scalar = m_media->rationalScalar();
    Range<long long> const current = m_media->trackRange();
    // Speed is tested first because a speed change also changes the duration and would pass for a
    // trim. Old and new place are reported as one: a clip from 100 to 300 that now ends at 200
    // reports 100 to 300.
    if (scalar != m_scalar) {
        long long const start = std::min(m_trackRange.start(), current.start());
        long long const end = std::max(m_trackRange.end(), current.end());
        m_notifier->rangeChanged(Range<long long>(start, end - start));
    } else if (offset != m_parameterTimeOffset) {
        // Trimmed at its start: the start moved together with the media's in-point.
        m_notifier->rangeChanged(spanning(m_trackRange.start(), current.start()));
    } else if (current.duration() != m_duration) {
        // Trimmed at its end.
        long long const end = current.start() + current.duration();
        // With the start unchanged, the second point is the old end. A clip at 100 cut from 50
        // ticks to 30 ends at 130, and 130 + 20 is 150, so 130 to 150 is reported; lengthened to
        // 80 instead, it reports 150 to 180.
        m_notifier->rangeChanged(spanning(end, end + (m_duration - current.duration())));
    } else {
        // A move from 0 to 10 over to 50 to 60 leaves two ranges. An update that changed none of
        // the compared values lands here too, and its two equal ranges merge into one over the
        // whole clip.
        m_notifier->rangeChanged(current);
        m_notifier->rangeChanged(m_trackRange);
    }
    // Everything is stored after every change, so that the next edit compares with the clip as it now
    // stands (a trim at the start also changes the duration, a speed change the end).
    m_trackRange = current;
    m_parameterTimeOffset = offset;
    m_duration = current.duration();
    m_scalar = scalar;
}

void TimelineRangeChangeNotifier::MediaObserver::notify(Range<long long> const& clipRange) {
    long long const start = clipRange.start() + m_media->trackRange().start();
    // For a clip at 1000 that is 300 ticks long, start 50 with duration 100 becomes 1050 to 1150,
    // and with duration 0 it becomes 1050 to 1300.
    if (clipRange.duration() != 0)
        m_notifier->rangeChanged(Range<long long>(start, clipRange.duration()));
    else
        m_notifier->rangeChanged(
            Range<long long>(start, m_media->trackRange().duration() - clipRange.start()));
}

void TimelineRangeChangeNotifier::MediaObserver::notify(Range<RationalTime> const& parameterRange) {
    Range<SafeRational> clipTime;
    {
        std::unique_ptr<Parametric::ParameterList> const parameters = m_media->parameterVector();
        if (parameters->empty())
            return;
        // The first parameter stands for all of the clip's parameters in this conversion; a clip
        // with none reports nothing.
        clipTime = m_media->fromParameterTimeRange(parameters->front(), parameterRange);
    }
    notify(Range<long long>(RationalUtil::toVtTime(clipTime.start()),
                            RationalUtil::toVtTime(clipTime.duration())));
}

// --- one animated value ------------------------------------------------------------------------------

template <class T>
TimelineRangeChangeNotifier::ParameterObserver<T>::ParameterObserver(
    MediaObserver* owner, std::shared_ptr<Parameter<T> const> parameter)
    : m_owner(owner), m_parameter(std::move(parameter)) {
    m_parameter->attach(this);
    // These first values are what the next update compares with; without them a value with
    // keyframes would differ in count and report the whole clip.
    storeValues();
}

template <class T> TimelineRangeChangeNotifier::ParameterObserver<T>::~ParameterObserver() {
    m_parameter->detach(this);
}

template <class T> void TimelineRangeChangeNotifier::ParameterObserver<T>::observerUpdate() {
    // A keyframe's value shapes the curve on both sides: with keyframes at 0, 10 and 20, a change
    // at 10 reports 0 to 10 and 10 to 20. For the first keyframe previous equals t; for the last,
    // a duration of 0 reaches to the clip's end.
    auto const reportKeyFrame = [this](RationalTime previous, RationalTime t) {
        if (t != previous) {
            m_owner->notify(Range<RationalTime>(previous, t - previous));
        } else if (m_owner->parameterTimeOffset() < t) {
            // The first keyframe's value holds from the clip's start up to it.
            RationalTime const start = m_owner->parameterTimeOffset();
            m_owner->notify(Range<RationalTime>(start, t - start));
        }
        RationalTime const next = m_parameter->nextKeyFrameTime(t);
        if (next != endOfTimeSentinel())
            m_owner->notify(Range<RationalTime>(t, next - t));
        else
            m_owner->notify(Range<RationalTime>(t, RationalTime(0)));
    };

    bool sameKeyFrames = m_parameter->numKeyFrames() == static_cast<int>(m_values.size());
    if (sameKeyFrames) {
        RationalTime previous = m_parameter->firstKeyFrameTime();
        for (RationalTime t = previous; t != endOfTimeSentinel(); t = m_parameter->nextKeyFrameTime(t)) {
            auto const stored = std::lower_bound(m_values.begin(), m_values.end(), t,
                                                 [](std::pair<RationalTime, T> const& value,
                                                    RationalTime const& time) { return value.first < time; });
            // With equal counts, a time not found means that the keyframes sit elsewhere: stored 0
            // and 10 against 0 and 15 misses at 15. The walk stops and the whole clip is reported
            // below.
            if (stored == m_values.end() || stored->first != t) {
                sameKeyFrames = false;
                break;
            }
            if (m_parameter->valueAtTime(t) != stored->second)
                reportKeyFrame(previous, t);
            previous = t;
        }
    }
    // The long long range picks the overload in ticks, where start 0 with duration 0 means the
    // clip from its start to its end.
    if (!sameKeyFrames)
        m_owner->notify(Range<long long>(0, 0));
    storeValues();
}

template <class T> void TimelineRangeChangeNotifier::ParameterObserver<T>::storeValues() {
    // The list has to stay in the order of this walk, as observerUpdate finds stored keyframes by
    // binary search.
    m_values.clear();
    for (RationalTime t = m_parameter->firstKeyFrameTime(); t != endOfTimeSentinel();
         t = m_parameter->nextKeyFrameTime(t))
        m_values.emplace_back(t, m_parameter->valueAtTime(t));
}

// The template's members are defined in this file, so a ParameterObserver of another type used
// elsewhere needs its own line here.
template class TimelineRangeChangeNotifier::ParameterObserver<double>;

} // namespace VtEditor
