// The canvas's view of one visual clip: every query reads the clip's own parameters at the time
// asked, with nothing cached. The platform's editor-object factory makes one for each visual clip the
// canvas works with; immutable. Any thread that holds the project's read lock.
#pragma once

#include "editor/core/preview/PreviewMedia.h"

#include <memory>

namespace VtMediaLib {
class VisualMedia;
}

namespace VtEditor {

class VisualPreviewMedia : public PreviewMedia {
public:
    explicit VisualPreviewMedia(std::shared_ptr<VtMediaLib::VisualMedia const> clip);

    // The clip's geometry crop rectangle; the timeline plays no part.
    VtMediaLib::Rect<double>
    objectRectAtTime(long long time,
                     std::shared_ptr<VtMediaLib::Timeline const> const& timeline) const override;
    // Timeline, mixer, track and clip transforms composed; a clip whose track is gone is computed
    // without a track.
    VtMediaLib::TransformMatrix
    mediaTransformAtTime(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                         long long time) const override;
    VtMediaLib::TransformMatrix mediaTransformAtTime(long long time) const override;
    // The clip's picture size; the timeline plays no part.
    double widthAtTime(long long time,
                       std::shared_ptr<VtMediaLib::Timeline const> const& timeline) const override;
    double heightAtTime(long long time,
                        std::shared_ptr<VtMediaLib::Timeline const> const& timeline) const override;
    // Components 0 and 1 of the anchor; z is always 0.
    VtMediaLib::Point anchorPtAtTime(long long time) const override;
    VtMediaLib::Point scaleAtTime(long long time) const override;
    // Every visual clip can be moved, scaled and rotated on the canvas.
    bool isVisuallyEditable() const override { return true; }

private:
    std::shared_ptr<VtMediaLib::VisualMedia const> m_clip;
};

} // namespace VtEditor
