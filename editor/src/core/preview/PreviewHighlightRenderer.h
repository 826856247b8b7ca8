// An outline the canvas draws over the preview around drop zones while something is dragged onto it:
// the canvas controller keeps two (for where a clip may drop, and for the clips an effect drag has
// already changed) and tells them which quads to outline. The platform makes them through the
// editor-object factory and draws them on the render thread at each frame; setHighlightDropZones runs
// on the main thread and must take the implementation's own lock.
#pragma once

#include "engine/playback/PostRenderer.h"
#include "medialib/datatypes/Quad.h"

#include <list>

namespace VtEditor {

class PreviewHighlightRenderer : public VtRenderLib::PostRenderer {
public:
    // The quads to outline, in canvas coordinates; an empty list clears the highlight.
    virtual void setHighlightDropZones(std::list<VtMediaLib::Quad> const& zones) = 0;
};

} // namespace VtEditor
