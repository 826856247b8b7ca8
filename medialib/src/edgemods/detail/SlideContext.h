// Internal to the slide edge functions: the live clip and canvas of a context,
// or nothing when the context is empty, either object is gone, or they do not
// expose what a slide reads. Made on the calling thread for one execute.
#pragma once

#include "medialib/edgemods/AuxEdgeModInfo.h"
#include "medialib/edgemods/CanvasSizeSource.h"
#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"

#include <memory>
#include <optional>

namespace VtMediaLib::detail {

struct SlideContext {
    std::shared_ptr<Timeline const> timeline;
    std::shared_ptr<VisualMedia const> media;
    CanvasSizeSource const* canvas = nullptr;

    static std::optional<SlideContext> lock(AuxEdgeModInfo const* info) {
        if (info == nullptr)
            return std::nullopt;
        SlideContext context;
        context.timeline = info->timeline().lock();
        context.media = info->visualMedia().lock();
        if (!context.timeline || !context.media)
            return std::nullopt;
        context.canvas = dynamic_cast<CanvasSizeSource const*>(context.timeline.get());
        if (context.canvas == nullptr ||
            dynamic_cast<VisualMediaGeometrySource const*>(context.media.get()) == nullptr)
            return std::nullopt;
        return context;
    }

    VisualMediaGeometrySource const& geometry() const {
        return dynamic_cast<VisualMediaGeometrySource const&>(*media);
    }
};

} // namespace VtMediaLib::detail
