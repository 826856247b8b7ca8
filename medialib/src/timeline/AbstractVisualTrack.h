// The base of the drawn track kinds: a track with a transform of its own
// (translation, rotation, shear, scale, anchor) applied to every clip on it,
// and a view of its clips as visual clips. Owned by its visual mixer; const
// members may be called by any thread allowed to read the model.
#pragma once

#include "medialib/parameters/TransformerImpl.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackTypedView.h"

#include <map>
#include <memory>

namespace VtMediaLib {

class VisualMedia;

class AbstractVisualTrack : public Track, public TransformerImpl {
public:
    using MediaType = VisualMedia;
    using VisualMediaMap = TrackTypedView<VisualMedia>::Map;
    using ConstVisualMediaIterator = ConstIterator<VisualMediaMap>;

    ~AbstractVisualTrack() override;

    std::string description() const override;
    int numParameters() const override;
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    void xmlName(XMLOptions& options) const override;
    // The track body, then the transformer's element.
    void xmlBody(XMLOptions& options, int indent) const override;

    // The clips by start tick as visual clips, brought in step with the clip
    // map first (empty pointers for clips that are not visual).
    virtual VisualMediaMap& visualMedias();
    virtual VisualMediaMap const& visualMedias() const;
    VisualMediaMap::iterator visualMediaBegin();
    VisualMediaMap::iterator visualMediaEnd();
    // Each holds the project's read lock while it lives.
    ConstVisualMediaIterator visualMediaBegin() const;
    ConstVisualMediaIterator visualMediaEnd() const;
    ConstVisualMediaIterator typeSafeMediaBegin() const;
    ConstVisualMediaIterator typeSafeMediaEnd() const;
    std::shared_ptr<TrackSubSection<VisualMedia>> subSection(Range<long long> const& range) const;

    using TransformerImpl::calcTransformAtTime;

protected:
    explicit AbstractVisualTrack(std::weak_ptr<ThreadSafe const> projectMutex);
    AbstractVisualTrack(AbstractVisualTrack const& other);

private:
    TrackTypedView<VisualMedia> m_visualMedias;
};

} // namespace VtMediaLib
