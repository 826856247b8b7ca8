// A clip as the core model code sees it: its place on the track, its links to
// other clips and the track that holds it. Clips are owned by their tracks
// through shared pointers; readers on any thread call the const members while
// they may read the model, changes run on the editing thread.
#pragma once

#include <list>
#include <memory>

#include "datatypes/ConstIterator.h"
#include "parameters/Parametric.h"

namespace VtMediaLib {

class Track;

// The Parametric part is the one a clip's own parameters are evaluated
// through; visual clips reach it through this (virtual) base.
class Media : public virtual Parametric {
public:
    using LinkList = std::list<std::weak_ptr<Media const>>;
    using LinkIterator = ConstIterator<LinkList>;

    ~Media() override = default;

    // Start position on the track, in ticks.
    virtual long long startTime() const = 0;

    // The clip's links; each iterator keeps the project read-locked while it
    // lives. A linked clip may be gone already: lock before use.
    virtual LinkIterator linkBegin() const = 0;
    virtual LinkIterator linkEnd() const = 0;
    virtual bool isLinkedWith(std::shared_ptr<Media const> const& other) const = 0;
    // Links both ways; nothing happens for the clip itself or a clip already
    // linked.
    virtual void link(std::shared_ptr<Media> const& other) = 0;

    // Empty when the clip is on no track.
    virtual std::weak_ptr<Track const> parentTrack() const = 0;
};

} // namespace VtMediaLib
