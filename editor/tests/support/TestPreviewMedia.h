// The canvas's view of one visual clip for the core's tests, read from the clip's own parameters at
// the time asked as the platform's does (the platform's lives in the Qt half, out of the core tests'
// reach). Immutable.
#pragma once

#include "editor/core/preview/PreviewMedia.h"

#include <memory>

namespace VtMediaLib {
class VectorParam;
class VisualMedia;
} // namespace VtMediaLib

namespace VtEditorTest {

class TestPreviewMedia : public VtEditor::PreviewMedia {
public:
    // Null for a clip that is not visual.
    static std::shared_ptr<TestPreviewMedia> create(std::shared_ptr<VtMediaLib::Media const> clip);
    explicit TestPreviewMedia(std::shared_ptr<VtMediaLib::VisualMedia const> clip);

    VtMediaLib::Rect<double>
    objectRectAtTime(long long time,
                     std::shared_ptr<VtMediaLib::Timeline const> const& timeline) const override;
    VtMediaLib::TransformMatrix
    mediaTransformAtTime(std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                         long long time) const override;
    VtMediaLib::TransformMatrix mediaTransformAtTime(long long time) const override;
    double widthAtTime(long long time,
                       std::shared_ptr<VtMediaLib::Timeline const> const& timeline) const override;
    double heightAtTime(long long time,
                        std::shared_ptr<VtMediaLib::Timeline const> const& timeline) const override;
    VtMediaLib::Point anchorPtAtTime(long long time) const override;
    VtMediaLib::Point scaleAtTime(long long time) const override;
    bool isVisuallyEditable() const override { return true; }

private:
    double componentAt(VtMediaLib::VectorParam const& vector, int index, long long time) const;

    std::shared_ptr<VtMediaLib::VisualMedia const> m_clip;
};

} // namespace VtEditorTest
