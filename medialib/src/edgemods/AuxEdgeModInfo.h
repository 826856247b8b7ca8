// The context an edge function receives when it is attached to an owner: the
// visual clip whose edge it animates and the timeline that gives the canvas.
// Held by value inside the edge function that uses it; weak references only, so
// it keeps neither clip nor timeline alive. Read on any thread that may read
// the model; changed only while the function is being attached.
#pragma once

#include <memory>

namespace VtMediaLib {

class VisualMedia;
class Timeline;

// Declared as a struct where the edge-function base forward-declares it.
struct AuxEdgeModInfo {
public:
    // Both references empty.
    AuxEdgeModInfo();
    AuxEdgeModInfo(AuxEdgeModInfo const& other);
    AuxEdgeModInfo& operator=(AuxEdgeModInfo const& other);
    virtual ~AuxEdgeModInfo();

    // Each replaces one reference and answers the object, so calls chain.
    AuxEdgeModInfo& setVisualMedia(std::weak_ptr<VisualMedia const> media);
    AuxEdgeModInfo& setTimeline(std::weak_ptr<Timeline const> timeline);

    // Empty when the owner is no visual clip (an effect, an audio clip).
    std::weak_ptr<VisualMedia const> visualMedia() const;
    std::weak_ptr<Timeline const> timeline() const;

private:
    struct AuxEdgeModInfoImpl;
    std::unique_ptr<AuxEdgeModInfoImpl> m_impl;
};

} // namespace VtMediaLib
