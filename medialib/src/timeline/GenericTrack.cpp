/*
 * Adds to the base track what lets it take media of any kind: addMedia() goes straight to the base
 * class's insert without a type check. The track brings no parameters of its own, and dispatchers
 * receive it under its concrete type. Storing the clips and copying them is left to Track.
 */
#include "medialib/timeline/GenericTrack.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/TrackDispatcher.h"

namespace VtMediaLib {

GenericTrack::GenericTrack(std::weak_ptr<ThreadSafe const> projectMutex) : Track(std::move(projectMutex)) {}
GenericTrack::GenericTrack(GenericTrack const& other) : Observable(), Parametric(), Track(other) {}
GenericTrack::~GenericTrack() = default;

std::string GenericTrack::description() const {
    return std::string();
}

int GenericTrack::numParameters() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // Has to agree with parameterVector(), which returns an empty list.
    return 0;
}

std::unique_ptr<Parametric::ParameterList> GenericTrack::parameterVector() const {
    return std::make_unique<ParameterList>(projectMutex());
}

// Every kind is welcome; only overlaps and parented clips are refused.
void GenericTrack::addMedia(std::shared_ptr<Media> media, long long start) {
    addMediaSansTypeCheck(std::move(media), start);
}

GenericTrack* GenericTrack::clone() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return new GenericTrack(*this);
}

void GenericTrack::receiveDispatcher(ConstTrackDispatcher* dispatcher) const {
    // The cast lets the dispatcher see a GenericTrack and not just a Track. shared_from_this()
    // needs the track to be owned by a shared_ptr already.
    dispatcher->dispatchTrack(std::static_pointer_cast<GenericTrack const>(shared_from_this()));
}

void GenericTrack::receiveDispatcher(TrackDispatcher* dispatcher) {
    dispatcher->dispatchTrack(std::static_pointer_cast<GenericTrack>(shared_from_this()));
}

void GenericTrack::xmlName(XMLOptions& options) const {
    options << "GenericTrack";
}

void GenericTrack::xmlOfAttributes(XMLOptions& options, int indent) const {
    // The ident comes from the base class and is the one attribute element this track writes here.
    identAttribute()->toXML(options, indent, "name=\"ident\"");
}

} // namespace VtMediaLib
