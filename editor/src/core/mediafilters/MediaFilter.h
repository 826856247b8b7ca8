// Whether a clip accepts something dragged or pasted onto it (an effect, an animation, a transition,
// a zoom-and-pan). Filters are small, held by shared pointers to const and combined in pairs; used on
// the editor's main thread.
#pragma once

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class MediaFilter {
public:
    virtual ~MediaFilter() = default;
    virtual bool acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const = 0;
};

} // namespace VtEditor
