/*
 * Collects the table-of-contents entries of a project into one ordered set of global ticks and
 * answers the first, last, next and previous queries from that set alone. Each entry is tested in
 * its owner's parameter time and only then converted, first to the owner's time and from there to
 * the timeline's. Entries that land on the same tick count once. The set is a snapshot, so an edit
 * to the model shows only after another ofProject() call.
 */
#include "editor/core/timeline/TOCEntryTimes.h"

#include "editor/core/application/Veltrano.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// The global ticks of the owner's entries whose parameter times lie within [from, to].
void addEntries(Parametric const& owner, std::shared_ptr<Parameter<std::string> const> const& toc,
                RationalTime from, RationalTime to, std::set<long long>& times) {
    if (!toc)
        return;
    auto const keyFrameTimes = toc->keyframeTimes();
    for (RationalTime const& time : *keyFrameTimes) {
        // Both limits are in the parameter's own time, like the key frames, so they are compared
        // before any conversion.
        if (time < from || to < time)
            continue;
        SafeRational const ownerTime(RationalUtil::toVtTime(owner.fromParameterTime(toc, time)));
        times.insert(RationalUtil::toVtTime(owner.fromParametricToGlobalTime(ownerTime)));
    }
}

} // namespace

TOCEntryTimes TOCEntryTimes::ofProject(std::shared_ptr<Project const> const& project) {
    std::set<long long> times;
    auto const timeline = project ? project->timeline() : nullptr;
    if (!timeline)
        return TOCEntryTimes(times);
    addEntries(*timeline, timeline->toc(), RationalTime(0),
               RationalTime(std::numeric_limits<long long>::max()), times);
    auto const mixer = Veltrano::unifiedMixer(project);
    for (int i = 0, n = mixer ? mixer->numTracks() : 0; i < n; ++i) {
        for (auto const& clip : mixer->trackAtIndex(static_cast<unsigned>(i))->allMedias()) {
            auto const* faces = dynamic_cast<MediaFaces const*>(clip.get());
            auto const toc = faces ? faces->toc() : nullptr;
            if (!toc)
                continue;
            // The limits start as clip-local times, 0 and the clip's duration, and go through the
            // same mapping as the entries.
            addEntries(*clip, toc, clip->toParameterTime(toc, SafeRational(0)),
                       clip->toParameterTime(toc, SafeRational(clip->trackRange().duration())), times);
        }
    }
    return TOCEntryTimes(times);
}

long long TOCEntryTimes::first() const {
    return m_times.empty() ? kNoEntry : *m_times.begin();
}

long long TOCEntryTimes::last() const {
    return m_times.empty() ? kNoEntry : *m_times.rbegin();
}

long long TOCEntryTimes::next(long long time) const {
    // upper_bound passes over an entry at the time itself: with entries 10 and 20, next(10) is 20.
    auto const found = m_times.upper_bound(time);
    return found == m_times.end() ? kNoEntry : *found;
}

long long TOCEntryTimes::previous(long long time) const {
    if (m_times.empty() || time <= *m_times.begin())
        return kNoEntry;
    if (time > *m_times.rbegin())
        return *m_times.rbegin();
    // An entry lies before the time and another at or after it, so std::prev has one to reach:
    // with 10, 20 and 30, time 20 gives 10 and time 25 gives 20.
    return *std::prev(m_times.lower_bound(time));
}

} // namespace VtEditor
