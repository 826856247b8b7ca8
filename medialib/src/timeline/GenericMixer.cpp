/*
 * Holds a list of tracks that are all generic tracks and hands them out under that type. The type
 * is checked once, in addTrack(); the typed getters and iterators rely on that and cast without a
 * test. The base class reaches the same vector through trackList(), and a copied mixer gets clones
 * of the tracks instead of sharing them.
 */
#include "medialib/timeline/GenericMixer.h"

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/TypeException.h"

namespace VtMediaLib {

GenericMixer::GenericMixer(std::weak_ptr<ThreadSafe const> projectMutex) : Mixer(std::move(projectMutex)) {}

// Mixer(other) runs before m_tracks exists, so the tracks are cloned here in the body, in the
// source's order.
GenericMixer::GenericMixer(GenericMixer const& other) : Observable(), Parametric(), Mixer(other) {
    for (auto it = other.trackBegin(), end = other.trackEnd(); it != end; ++it)
        m_tracks.push_back(sharedClone(std::shared_ptr<Track const>(*it)));
}

GenericMixer::~GenericMixer() = default;

void GenericMixer::addTrack(std::shared_ptr<Track> track, int index) {
    // A null track fails this cast too, so it ends in the same exception before the list is
    // touched.
    if (!std::dynamic_pointer_cast<GenericTrack>(track))
        throw TypeException("unexpected type for genericmixer::addtrack");
    addTrackSansTypeCheck(std::move(track), index);
}

std::shared_ptr<GenericTrack> GenericMixer::genericTrackAtIndex(unsigned int index) {
    // The unchecked cast is valid only because addTrack() refuses other track types.
    return std::static_pointer_cast<GenericTrack>(trackAtIndex(index));
}

std::shared_ptr<GenericTrack const> GenericMixer::genericTrackAtIndex(unsigned int index) const {
    return std::static_pointer_cast<GenericTrack const>(trackAtIndex(index));
}

GenericMixer::ConstGenericTrackIterator GenericMixer::genericTrackBegin() const {
    return ConstGenericTrackIterator(trackBegin());
}

GenericMixer::ConstGenericTrackIterator GenericMixer::genericTrackEnd() const {
    return ConstGenericTrackIterator(trackEnd());
}

// The caller can change the vector through this reference without passing addTrack(), so whatever
// it puts in must be a GenericTrack as well.
Mixer::TrackVector& GenericMixer::trackList() {
    return m_tracks;
}
Mixer::TrackVector const& GenericMixer::trackList() const {
    return m_tracks;
}
std::string GenericMixer::description() const {
    return std::string();
}

std::unique_ptr<Parametric::ParameterList> GenericMixer::parameterVector() const {
    return std::make_unique<ParameterList>(projectMutex());
}

GenericMixer* GenericMixer::clone() const {
    // The lock is held until the copy is complete, so the tracks are cloned from one state of the
    // model.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return new GenericMixer(*this);
}

void GenericMixer::xmlName(XMLOptions& options) const {
    options << "GenericMixer";
}

std::shared_ptr<GenericMixer>
GenericMixer::copyPortion(std::vector<std::shared_ptr<Media const>> const& medias, CloneMap* cloneMap) const {
    return copyPortionImpl(this, medias, cloneMap);
}

std::shared_ptr<GenericMixer> GenericMixer::copyPortion(Range<long long> const& range, TrackSet const& tracks,
                                                        CloneMap* cloneMap) const {
    return copyPortionImpl(this, range, tracks, cloneMap);
}

} // namespace VtMediaLib
