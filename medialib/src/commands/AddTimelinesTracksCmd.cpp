/*
 * Walks the registered pairs in order and, for each clip on the source track, makes a detached
 * copy and records a step that puts it on the destination. Pairs must therefore be registered
 * before execution, and the list of copies is filled only by it. The copying is driven by the
 * pairs alone; the timeline pointer is used just for the XML output.
 */
#include "medialib/commands/AddTimelinesTracksCmd.h"

#include "medialib/commands/AddMediaCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtMediaLib {

template <class T>
AddTimelinesTracksCmd<T>::AddTimelinesTracksCmd(std::shared_ptr<Timeline const> timeline, long long time)
    : m_time(time), m_timeline(std::move(timeline)) {}

// The argument is ignored on purpose of the empty copy: the base is default-constructed, so no
// steps are shared, and the time falls back to 0.
template <class T>
AddTimelinesTracksCmd<T>::AddTimelinesTracksCmd(AddTimelinesTracksCmd const&) : MultiCommand() {}

template <class T> std::string AddTimelinesTracksCmd<T>::description() const {
    return std::string();
}

template <class T> AddTimelinesTracksCmd<T>* AddTimelinesTracksCmd<T>::clone() const {
    return new AddTimelinesTracksCmd(*this);
}

template <class T>
void AddTimelinesTracksCmd<T>::addTrackMap(std::shared_ptr<T const> clipTrack,
                                           std::shared_ptr<T const> destinationTrack) {
    // Pairing one clip track with two destinations copies its clips to both, while mappedTrack
    // reports just the first.
    m_trackPairs.emplace_back(std::move(clipTrack), std::move(destinationTrack));
}

template <class T>
bool AddTimelinesTracksCmd<T>::hasMapping(std::shared_ptr<T const> const& clipTrack) const {
    for (auto const& pair : m_trackPairs)
        if (pair.first == clipTrack)
            return true;
    return false;
}

template <class T>
std::shared_ptr<T const>
AddTimelinesTracksCmd<T>::mappedTrack(std::shared_ptr<T const> const& clipTrack) const {
    for (auto const& pair : m_trackPairs)
        if (pair.first == clipTrack)
            return pair.second;
    // A pair registered with an empty destination also yields null; hasMapping tells the two cases
    // apart.
    return nullptr;
}

template <class T> void AddTimelinesTracksCmd<T>::executeCommands(CommandHandler const*) {
    // Without this a second run would list the copies of the earlier run beside the new ones.
    m_clones.clear();
    for (auto const& [clipTrack, destination] : m_trackPairs)
        for (auto it = clipTrack->typeSafeMediaBegin(); it != clipTrack->typeSafeMediaEnd(); ++it) {
            // A copy of the same kind, on no track, with its effects set up for it.
            auto copy = std::dynamic_pointer_cast<Clip>(TrackMediaOps::sharedCopy(*it->second));
            // The list and the step below get the same object, so callers can link or inspect the
            // very clip that was added.
            m_clones.push_back(copy);
            // The map key is the clip's start tick: with a time of 500, a clip at 35 is added at
            // 535.
            execute(AddMediaCmd::create(destination, copy, m_time + it->first));
        }
}

template <class T> void AddTimelinesTracksCmd<T>::xmlName(XMLOptions& options) const {
    options << "AddTimelinesTracksCmd";
}

template <class T> void AddTimelinesTracksCmd<T>::xmlAttributes(XMLOptions& options) const {
    options << "time=\"" << m_time << "\" clip=\"" << static_cast<void const*>(m_timeline.get()) << '"';
}

// Objects are identified by their memory addresses, which match those in other output of the same
// run only.
template <class T> void AddTimelinesTracksCmd<T>::xmlBody(XMLOptions& options, int indent) const {
    std::ostream& out = options.outStream();
    out << genIndent(indent) << "<TrackMaps>\n";
    for (auto const& [clipTrack, destination] : m_trackPairs)
        out << genIndent(indent + 1) << "<Map clipTrack=\"" << static_cast<void const*>(clipTrack.get())
            << "\" destTrack=\"" << static_cast<void const*>(destination.get()) << "\"/>\n";
    out << genIndent(indent) << "</TrackMaps>\n";
}

// The template bodies are visible only here, so these two lines supply the code for the header's
// extern declarations.
template class AddTimelinesTracksCmd<AbstractVisualTrack>;
template class AddTimelinesTracksCmd<AudioTrack>;

} // namespace VtMediaLib
