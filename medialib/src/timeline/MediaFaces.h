// The faces every clip kind carries beside its Media interface: the timeline object
// (SubTimeline), clone decorators, shared ownership as a Media, edge modifications and the link
// in the effect time chain, plus the clip's effect iterators and table of contents. No data; the
// clip kinds (MediaImpl, AudioMediaImpl, VisualMediaImpl and the kinds built on them) derive from
// it together with Media.
#pragma once

#include <memory>
#include <string>

#include "medialib/attributes/DecoratedCloneable.h"
#include "medialib/datatypes/IndexingIterator.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/effects/EffectTimeConverter.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/SubTimeline.h"

namespace VtMediaLib {

class Effect;

class MediaFaces : public SubTimeline,
                   public DecoratedCloneable<Media>,
                   public std::enable_shared_from_this<Media>,
                   public EdgeModifiable,
                   public EffectTimeConverter {
public:
    using EffectIterator = IndexingIterator<Effectable, std::shared_ptr<Effect>>;
    using ConstEffectIterator = IndexingIterator<Effectable const, std::shared_ptr<Effect const>>;

    ~MediaFaces() override = default;

    // Positions 0 and numEffects() over the clip's effect list; each dereference fetches
    // effectAtIndex of the position. The const forms hold the project's read lock while they live.
    virtual EffectIterator effectBegin() = 0;
    virtual EffectIterator effectEnd() = 0;
    virtual ConstEffectIterator effectBegin() const = 0;
    virtual ConstEffectIterator effectEnd() const = 0;

    // The table-of-contents entries of the clip.
    virtual std::shared_ptr<Parameter<std::string>> toc() = 0;
    virtual std::shared_ptr<Parameter<std::string> const> toc() const = 0;

protected:
    MediaFaces() = default;
    MediaFaces(MediaFaces const& other)
        : SubTimeline(other), DecoratedCloneable<Media>(other), std::enable_shared_from_this<Media>(),
          EdgeModifiable(other), EffectTimeConverter(other)
    {
    }
};

} // namespace VtMediaLib
