/*
 * Adds a transform and a typed view of the clips to a track. The view is a cache over the track's
 * own clip map: the accessors bring it in step before handing it out, so code here should go
 * through them and not keep the map across edits. In the document the transform follows the track
 * body.
 */
#include "medialib/timeline/AbstractVisualTrack.h"

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtMediaLib {

AbstractVisualTrack::AbstractVisualTrack(std::weak_ptr<ThreadSafe const> projectMutex)
    : Track(projectMutex), TransformerImpl(projectMutex, nullptr) {}

// The virtual bases Observable and Parametric start fresh. The typed view is left out of the list
// too, so it starts default-constructed and is filled from the copy's own clips when first read.
AbstractVisualTrack::AbstractVisualTrack(AbstractVisualTrack const& other)
    : Observable(), Parametric(), Track(other), TransformerImpl(other) {}

AbstractVisualTrack::~AbstractVisualTrack() = default;

std::string AbstractVisualTrack::description() const {
    return std::string();
}

int AbstractVisualTrack::numParameters() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return Track::numParameters() + 2;
}

std::unique_ptr<Parametric::ParameterList> AbstractVisualTrack::parameterVector() const {
    return std::make_unique<Parametric::ParameterList>(projectMutex());
}

// Writes nothing, because the transform goes out through xmlBody instead.
void AbstractVisualTrack::xmlOfParameters(XMLOptions&, int) const {}
void AbstractVisualTrack::xmlName(XMLOptions& options) const {
    options << "AbstractVisualTrack";
}

void AbstractVisualTrack::xmlBody(XMLOptions& options, int indent) const {
    Track::xmlBody(options, indent);
    genXMLForTransformer(options, indent);
}

AbstractVisualTrack::VisualMediaMap& AbstractVisualTrack::visualMedias() {
    return m_visualMedias.inStepWith(medias());
}

// Reading through a const track can still refresh the cached view.
AbstractVisualTrack::VisualMediaMap const& AbstractVisualTrack::visualMedias() const {
    return m_visualMedias.inStepWith(medias());
}

// Goes through the virtual visualMedias(), so a kind that overrides it has its own map walked
// here. Begin and end each refresh the view, so the clips must not change between the two calls.
AbstractVisualTrack::VisualMediaMap::iterator AbstractVisualTrack::visualMediaBegin() {
    return visualMedias().begin();
}
AbstractVisualTrack::VisualMediaMap::iterator AbstractVisualTrack::visualMediaEnd() {
    return visualMedias().end();
}

// The view is in step with the clip map each time it is read, so the visual view of a kind that
// keeps a narrower view of its own answers the same clips.
AbstractVisualTrack::ConstVisualMediaIterator AbstractVisualTrack::visualMediaBegin() const {
    // Takes the track itself, not just the map, since the iterator holds the project's read lock
    // while it lives.
    return m_visualMedias.constBegin(*this);
}

AbstractVisualTrack::ConstVisualMediaIterator AbstractVisualTrack::visualMediaEnd() const {
    return m_visualMedias.constEnd(*this);
}

AbstractVisualTrack::ConstVisualMediaIterator AbstractVisualTrack::typeSafeMediaBegin() const {
    return visualMediaBegin();
}

AbstractVisualTrack::ConstVisualMediaIterator AbstractVisualTrack::typeSafeMediaEnd() const {
    return visualMediaEnd();
}

std::shared_ptr<TrackSubSection<VisualMedia>>
AbstractVisualTrack::subSection(Range<long long> const& range) const {
    return subSectionImpl<VisualMedia>(range);
}

} // namespace VtMediaLib
