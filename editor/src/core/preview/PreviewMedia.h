// The canvas's view of one visual clip: where it lies and how it is transformed on the canvas at a
// time. The canvas controller, the selection and the canvas overlays ask it instead of the model;
// the platform makes one per clip through the editor-object factory's `createPreviewMedia`. The
// timed queries other than the two-argument `mediaTransformAtTime` take the clip-local time (the
// timeline time minus `trackStartTime()`). Immutable; read on the main thread and on the preview's
// render thread, always under the project's read lock.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/TransformMatrix.h"

#include <memory>

namespace VtMediaLib {
class Media;
class Timeline;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class PreviewMedia {
public:
    explicit PreviewMedia(std::shared_ptr<VtMediaLib::Media const> media);
    virtual ~PreviewMedia();
    PreviewMedia(PreviewMedia const&) = delete;
    PreviewMedia& operator=(PreviewMedia const&) = delete;

    std::shared_ptr<VtMediaLib::Media const> const& media() const { return m_media; }
    // The clip's range on its track and the start of it, in ticks.
    VtMediaLib::Range<long long> trackRange() const;
    long long trackStartTime() const;
    // Empty once the clip's track is gone.
    std::shared_ptr<VtMediaLib::Track const> parentTrack() const;

    // The clip's visible rectangle in its own coordinates.
    virtual VtMediaLib::Rect<double>
    objectRectAtTime(long long time, std::shared_ptr<VtMediaLib::Timeline const> const& timeline) const = 0;
    // The complete model matrix on the canvas at a timeline time.
    virtual VtMediaLib::TransformMatrix
    mediaTransformAtTime(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                         long long time) const = 0;
    // The clip's own transform.
    virtual VtMediaLib::TransformMatrix mediaTransformAtTime(long long time) const = 0;
    virtual double widthAtTime(long long time,
                               std::shared_ptr<VtMediaLib::Timeline const> const& timeline) const = 0;
    virtual double heightAtTime(long long time,
                                std::shared_ptr<VtMediaLib::Timeline const> const& timeline) const = 0;
    virtual VtMediaLib::Point anchorPtAtTime(long long time) const = 0;
    // Scale factors per axis; 1 is 100 %.
    virtual VtMediaLib::Point scaleAtTime(long long time) const = 0;
    // Whether the canvas may move, scale and rotate the clip.
    virtual bool isVisuallyEditable() const = 0;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
};

} // namespace VtEditor
