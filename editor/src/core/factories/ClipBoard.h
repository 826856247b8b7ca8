// The system clipboard as the core uses it: a copied piece of timeline goes onto it. Implemented by
// the platform; one per process, from the editor-object factory; main thread only.
#pragma once

#include <memory>

namespace VtMediaLib {
class Clipping;
}

namespace VtEditor {

class ClipBoard {
public:
    virtual ~ClipBoard() = default;
    virtual void setClipping(std::shared_ptr<VtMediaLib::Clipping> clipping) = 0;
};

} // namespace VtEditor
