#include "timeline/VisualMixer.h"

#include "attributes/Attribute.h"
#include "datatypes/ReadWriteMutex.h"
#include "datatypes/XMLOptions.h"
#include "exceptions/TypeException.h"

namespace VtMediaLib {

VisualMixer::VisualMixer(float width, float height, std::weak_ptr<ThreadSafe const> projectMutex)
    : VisualMixer(std::make_shared<Attribute<float>>(width, projectMutex),
                  std::make_shared<Attribute<float>>(height, projectMutex), projectMutex)
{
}

VisualMixer::VisualMixer(std::shared_ptr<Attribute<float>> width, std::shared_ptr<Attribute<float>> height,
                         std::weak_ptr<ThreadSafe const> projectMutex)
    : Mixer(projectMutex), TransformerImpl(projectMutex, nullptr), m_width(std::move(width)),
      m_height(std::move(height))
{
}

VisualMixer::VisualMixer(VisualMixer const& other)
    : Observable(), Parametric(), Mixer(other), TransformerImpl(other), m_width(other.m_width->clone()),
      m_height(other.m_height->clone())
{
    for (auto it = other.trackBegin(), end = other.trackEnd(); it != end; ++it)
        m_tracks.push_back(sharedClone(std::shared_ptr<Track const>(*it)));
}

VisualMixer::~VisualMixer() = default;

std::shared_ptr<Attribute<float>> VisualMixer::attributeWidth() { return m_width; }
std::shared_ptr<Attribute<float>> VisualMixer::attributeHeight() { return m_height; }

std::shared_ptr<Attribute<float> const> VisualMixer::attributeWidth() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_width;
}

std::shared_ptr<Attribute<float> const> VisualMixer::attributeHeight() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_height;
}

void VisualMixer::addTrack(std::shared_ptr<Track> track, int index)
{
    if (!std::dynamic_pointer_cast<VisualTrack>(track))
        throw TypeException("VisualTrack");
    addTrackSansTypeCheck(std::move(track), index);
}

std::shared_ptr<AbstractVisualTrack> VisualMixer::visualTrackAtIndex(unsigned int index)
{
    return std::static_pointer_cast<AbstractVisualTrack>(trackAtIndex(index));
}

std::shared_ptr<AbstractVisualTrack const> VisualMixer::visualTrackAtIndex(unsigned int index) const
{
    return std::static_pointer_cast<AbstractVisualTrack const>(trackAtIndex(index));
}

Mixer::TrackVector& VisualMixer::trackList() { return m_tracks; }
Mixer::TrackVector const& VisualMixer::trackList() const { return m_tracks; }
std::string VisualMixer::description() const { return std::string(); }
int VisualMixer::numAttributes() const { return 2; }

std::unique_ptr<Parametric::ParameterList> VisualMixer::parameterVector() const
{
    return std::make_unique<Parametric::ParameterList>(projectMutex());
}

VisualMixer* VisualMixer::clone() const
{
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return new VisualMixer(*this);
}

void VisualMixer::xmlName(XMLOptions& options) const { options << "VisualMixer"; }

void VisualMixer::xmlBody(XMLOptions& options, int indent) const
{
    Mixer::xmlBody(options, indent);
    genXMLForTransformer(options, indent);
}

std::shared_ptr<VisualMixer> VisualMixer::copyPortion(std::vector<std::shared_ptr<Media const>> const& medias,
                                                      CloneMap* cloneMap) const
{
    return copyPortionImpl(this, medias, cloneMap);
}

std::shared_ptr<VisualMixer> VisualMixer::copyPortion(Range<long long> const& range, TrackSet const& tracks,
                                                      CloneMap* cloneMap) const
{
    return copyPortionImpl(this, range, tracks, cloneMap);
}

} // namespace VtMediaLib
