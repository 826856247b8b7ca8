// A clip that is drawn: it places itself on the canvas with its own transform, crops its picture
// and fades with its opacity. Owned like every clip by its track; const members may be called by
// any thread allowed to read the model, changes run on the editing thread.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/timeline/Media.h"

#include <memory>

namespace VtMediaLib {

class ScreenMetaData;
class VectorParam;
class XMLOptions;
template <class T> class Attribute;
template <class T> class InterpolatingParam;

// Like Media, the operations below carry a body only so that light stand-ins stay small; it
// throws VtMediaLibException. The clip kinds (VisualMediaImpl and the joined clip) answer all.
class VisualMedia : public virtual Media {
public:
    using ScreenMetaDataAttribute = Attribute<std::shared_ptr<ScreenMetaData const>>;

    ~VisualMedia() override = default;

    // The clip's transform at a time relative to the clip, its parameters
    // read through the given parametric (normally the clip itself).
    virtual TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const = 0;

    // --- transform parameters (x, y, z each) ---
    virtual std::shared_ptr<VectorParam const> translation() const;
    virtual std::shared_ptr<VectorParam const> rotation() const;
    virtual std::shared_ptr<VectorParam const> shear() const;
    virtual std::shared_ptr<VectorParam const> scale() const;
    virtual std::shared_ptr<VectorParam const> anchor() const;
    virtual void genXMLForTransformer(XMLOptions& options, int indent) const;
    // Under the project's read lock, the clip's own transform at a clip time.
    virtual TransformMatrix transformAtTime(SafeRational time) const;

    // --- crops: insets left, top, right, bottom in picture units ---
    // The visible part of the source picture, origin at its lower-left corner.
    virtual Rect<double> sourceCropRectAtTime(long long time, TransformMatrix const& matrix) const;
    virtual Rect<double> sourceCropRectAtTime(long long time) const;
    // The displayed part of the clip, origin at the picture's centre, before the transform.
    virtual Rect<double> geometryCropRectAtTime(SafeRational time, TransformMatrix const& matrix) const;
    virtual Rect<double> geometryCropRectAtTime(SafeRational time) const;
    virtual std::shared_ptr<VectorParam> sourceCropParam();
    virtual std::shared_ptr<VectorParam const> sourceCropParam() const;
    virtual std::shared_ptr<VectorParam> geometryCropParam();
    virtual std::shared_ptr<VectorParam const> geometryCropParam() const;

    // --- picture (its size at a clip time is the clip kind's: VisualMediaImpl::width, height) ---
    virtual std::shared_ptr<InterpolatingParam<double>> opacity();
    virtual std::shared_ptr<InterpolatingParam<double> const> opacity() const;
    virtual Range<double> visualMediaRange() const;
    // The attribute holding the screen recording's metadata of a clip made from one; an empty
    // pointer for the kinds that have none (callouts, text boxes, transitions, groups).
    virtual std::shared_ptr<ScreenMetaDataAttribute const> screenMetaData() const;
    virtual std::shared_ptr<ScreenMetaDataAttribute> screenMetaData();
};

} // namespace VtMediaLib
