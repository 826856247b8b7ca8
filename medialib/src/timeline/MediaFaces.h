// The faces every clip kind carries beside its Media interface: the timeline object
// (SubTimeline), clone decorators, shared ownership as a Media, edge modifications and the link
// in the effect time chain, plus the clip's effect iterators and table of contents. No data; the
// clip kinds (MediaImpl, AudioMediaImpl, VisualMediaImpl and the kinds built on them) derive from
// it together with Media. A clip hands out shared pointers to itself only while a shared pointer owns
// it; copies get that ownership through TrackMediaOps::sharedCopy, the one way clips are copied.
#pragma once

#include "medialib/attributes/DecoratedCloneable.h"
#include "medialib/datatypes/IndexingIterator.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/effects/EffectTimeConverter.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/SubTimeline.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class Effect;

namespace TrackMediaOps {
std::shared_ptr<Media> sharedCopy(Media const& media);
}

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

    // This clip as a shared Media. These hide the plain enable_shared_from_this forms so that every
    // clip kind gets the check: a clip that no shared pointer owns throws VtMediaLibException
    // rather than std::bad_weak_ptr, which the model's callers would not expect.
    std::shared_ptr<Media> shared_from_this();
    std::shared_ptr<Media const> shared_from_this() const;

protected:
    MediaFaces() = default;
    MediaFaces(MediaFaces const& other)
        : SubTimeline(other), DecoratedCloneable<Media>(other), std::enable_shared_from_this<Media>(),
          EdgeModifiable(other), EffectTimeConverter(other) {}

private:
    friend std::shared_ptr<Media> TrackMediaOps::sharedCopy(Media const& media);

    // Puts a new copy, which nothing owns yet, under a shared pointer. The pointer has to be of a
    // class that is both a Media and these faces: only that connects enable_shared_from_this<Media>,
    // which sits beside Media rather than in it. Each family of clip kinds answers for its own.
    virtual std::shared_ptr<Media> adoptCopy() = 0;
};

} // namespace VtMediaLib
