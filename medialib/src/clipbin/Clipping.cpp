/*
 * Builds a self-contained excerpt of a timeline. The copying constructors let the source timeline
 * clone the chosen media into a new timeline, note the index of the source track behind each
 * cloned track, and then shift the clones towards time 0. The map from copied media to clones
 * links these steps and is dropped afterwards; the timeline and the track positions remain.
 */
#include "medialib/clipbin/Clipping.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <sstream>

namespace VtMediaLib {

namespace {

// The place of the track in the first of the timeline's mixers that holds it: audio, visual, then
// the named ones; -1 when none does.
int findTrackPosition(Timeline const& timeline, std::shared_ptr<Track const> const& track) {
    if (timeline.hasAudioMixer()) {
        int const index = timeline.audioMixer()->indexForTrack(track);
        if (index >= 0)
            return index;
    }
    if (timeline.hasVisualMixer()) {
        int const index = timeline.visualMixer()->indexForTrack(track);
        if (index >= 0)
            return index;
    }
    for (std::string const& name : timeline.mixerNames()) {
        // A name whose mixer comes back null is skipped.
        if (auto const mixer = timeline.mixer(name)) {
            int const index = mixer->indexForTrack(track);
            if (index >= 0)
                return index;
        }
    }
    return -1;
}

std::vector<std::shared_ptr<Media>>
sortClonesByTrackStart(std::map<std::shared_ptr<Media const>, std::shared_ptr<Media>> const& clones) {
    std::vector<std::shared_ptr<Media>> sorted;
    for (auto const& [copied, clone] : clones)
        sorted.push_back(clone);
    // The map is ordered by pointer address, which says nothing about time, hence the sort. Clones
    // with equal starts come in no particular order.
    std::sort(sorted.begin(), sorted.end(),
              [](auto const& a, auto const& b) { return a->trackRange().start() < b->trackRange().start(); });
    return sorted;
}

} // namespace

// Has a name only: timeline() returns null and the project mutex is empty.
Clipping::Clipping(std::string const& name)
    : m_name(std::make_shared<Attribute<std::string>>(name, std::weak_ptr<ThreadSafe const>())) {}

// Takes the timeline and positions as given, with no shift. Members are initialised in the order
// the class declares them, so m_name must be declared before m_projectMutex, which moves from the
// same argument.
Clipping::Clipping(std::string const& name, std::shared_ptr<Timeline> timeline,
                   TrackPositions const& trackPositions, std::weak_ptr<ThreadSafe const> projectMutex)
    : m_timeline(std::move(timeline)), m_name(std::make_shared<Attribute<std::string>>(name, projectMutex)),
      m_trackPositions(trackPositions), m_projectMutex(std::move(projectMutex)) {}

Clipping::Clipping(std::shared_ptr<Timeline const> const& source, Range<long long> const& range,
                   TrackSet const& tracks, std::string const& name, bool relativeToRangeStart)
    : m_name(std::make_shared<Attribute<std::string>>(name, source->projectMutex())),
      m_projectMutex(source->projectMutex()) {
    CloneMap clones;
    m_timeline = source->copyPortion(range, tracks, &clones);
    // An empty selection is allowed here and leaves no track positions; returning early also keeps
    // front() below from being called on an empty vector.
    if (clones.empty())
        return;
    genTrackPositions(*source, clones);
    // For a range starting at 100 and clones at 130 and 180, the first branch gives 30 and 80,
    // keeping the leading gap; the second shifts by 130 and gives 0 and 50.
    if (relativeToRangeStart)
        moveClonesBack(clones, range.start());
    else
        moveClonesBack(clones, sortClonesByTrackStart(clones).front()->trackRange().start());
}

Clipping::Clipping(std::shared_ptr<Timeline const> const& source, MediaVector const& medias,
                   std::string const& name)
    : m_name(std::make_shared<Attribute<std::string>>(name, source->projectMutex())),
      m_projectMutex(source->projectMutex()) {
    CloneMap clones;
    m_timeline = source->copyPortion(medias, &clones);
    // Unlike the range constructor, this one treats an empty result as an error.
    if (clones.empty())
        throw VtMediaLibException("trying to make a clipping with no medias");
    genTrackPositions(*source, clones);
    moveClonesBack(clones, sortClonesByTrackStart(clones).front()->trackRange().start());
}

Clipping::~Clipping() = default;

void Clipping::genTrackPositions(Timeline const& source, CloneMap const& clones) {
    // The first clone met on a source track names the clone track that stands for it.
    std::map<std::shared_ptr<Track const>, std::shared_ptr<Track const>> pairs;
    for (auto const& [copied, clone] : clones) {
        auto const sourceTrack = copied->parentTrack().lock();
        if (pairs.count(sourceTrack) == 0)
            pairs[sourceTrack] = std::shared_ptr<Track const>(clone->parentTrack().lock());
    }
    // Keyed by the cloned track, so trackPosition must be asked with tracks of this clipping's
    // timeline, not of the source.
    for (auto const& [sourceTrack, cloneTrack] : pairs)
        m_trackPositions[cloneTrack] = findTrackPosition(source, sourceTrack);
}

void Clipping::moveClonesBack(CloneMap const& clones, long long shift) {
    // Earliest first, all by the same amount, each on its own track: distances stay.
    for (auto const& clone : sortClonesByTrackStart(clones)) {
        auto const track =
            std::const_pointer_cast<Track>(std::shared_ptr<Track const>(clone->parentTrack().lock()));
        if (!track)
            throw VtMediaLibException("media not found in track");
        track->move(clone, -shift, false);
    }
}

std::shared_ptr<Timeline> Clipping::timeline() {
    return m_timeline;
}

// -1 stands for a track not recorded here as well as for one that no mixer of the source held.
int Clipping::trackPosition(std::shared_ptr<Track const> const& track) const {
    auto const found = m_trackPositions.find(track);
    return found == m_trackPositions.end() ? -1 : found->second;
}

std::shared_ptr<Clipping> Clipping::createCloneInProject(std::shared_ptr<Project> const& project) const {
    std::weak_ptr<ThreadSafe const> const lock = std::shared_ptr<ThreadSafe const>(project);
    return std::make_shared<Clipping>(std::string(), std::make_shared<Timeline>(lock), TrackPositions(),
                                      std::weak_ptr<ThreadSafe const>());
}

// The tracks appear as memory addresses, so the text differs between runs and suits diagnostics
// only.
std::string Clipping::description() const {
    std::ostringstream out;
    out << "Clipping\ntrack positions:\n";
    for (auto const& [track, position] : m_trackPositions)
        out << '\t' << static_cast<void const*>(track.get()) << " - " << position << '\n';
    return out.str();
}

std::weak_ptr<ThreadSafe const> Clipping::projectMutex() const {
    return m_projectMutex;
}

// Replaces any earlier map with an empty one, so pointers obtained from metaDataPtr before this
// call become invalid.
void Clipping::generateMetaDataMap() const {
    m_metaData = std::make_unique<MetaDataMap>();
}

// Null until generateMetaDataMap has run; the clipping keeps ownership.
SubProject::MetaDataMap* Clipping::metaDataPtr() const {
    return m_metaData.get();
}

void Clipping::xmlName(XMLOptions& options) const {
    options.outStream() << "Clipping";
}

void Clipping::xmlAttributes(XMLOptions&) const {}
void Clipping::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
