// The five animated components that place a visual object on the canvas
// (translation, rotation, shear, scale, anchor) and the matrix they make at a
// time. An interface: tracks, mixers and the timeline inherit TransformerImpl,
// clips and groups hold one and forward. Read by any thread allowed to read
// the model; components change on the editing thread.
#pragma once

#include "medialib/datatypes/MTVector.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/TransformMatrix.h"

#include <memory>

namespace VtMediaLib {

class Parametric;
class ParameterInterface;
class VectorParam;
class XMLOptions;

// Each component is a vector parameter of three doubles (x, y, z). The
// calculations read the components through the owner's Parametric part, so
// times are the owner's times.
class Transformer {
public:
    using ParameterList = MTVector<std::shared_ptr<ParameterInterface const>>;

    virtual ~Transformer() = default;

    virtual std::shared_ptr<VectorParam const> translation() const = 0;
    // Angles about the x, y and z axes, in radians.
    virtual std::shared_ptr<VectorParam const> rotation() const = 0;
    // x by y, x by z, y by z.
    virtual std::shared_ptr<VectorParam const> shear() const = 0;
    virtual std::shared_ptr<VectorParam const> scale() const = 0;
    // The point that rotation, scale and shear keep fixed; it ends up at the
    // translation.
    virtual std::shared_ptr<VectorParam const> anchor() const = 0;

    virtual TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const = 0;
    // The same at a whole tick, with the given three doubles in place of the
    // scale component (or of the translation): what the editor shows while a
    // handle is dragged.
    virtual TransformMatrix calcTransformAtTimeWithScale(Parametric const* parametric, long long timeTicks,
                                                         double const* scale) const = 0;
    virtual TransformMatrix calcTransformAtTimeWithTranslation(Parametric const* parametric,
                                                               long long timeTicks,
                                                               double const* translation) const = 0;

    // Writes a "Transformer" element holding the five vector parameters.
    virtual void genXMLForTransformer(XMLOptions& options, int indent) const = 0;

    // The same components, for editing commands and the editor.
    std::shared_ptr<VectorParam> nonConstTranslation();
    std::shared_ptr<VectorParam> nonConstRotation();
    std::shared_ptr<VectorParam> nonConstShear();
    std::shared_ptr<VectorParam> nonConstScale();
    std::shared_ptr<VectorParam> nonConstAnchor();

    // Appends the fifteen components (translation, rotation, shear, scale,
    // anchor, each x, y, z) after what the list holds.
    static void addTransformerParametersToParameters(Transformer const* transformer, ParameterList* list);
};

} // namespace VtMediaLib
