/*
 * Gives editing access to the components and flattens them into one parameter list. The non-const
 * getters go through the virtual const accessors and cast constness off the same shared object, so
 * an edit changes the transformer's own component. Implementations must therefore return objects
 * that were not created const.
 */
#include "medialib/parameters/Transformer.h"

#include "medialib/parameters/Parametric.h"
#include "medialib/parameters/VectorParam.h"

namespace VtMediaLib {

std::shared_ptr<VectorParam> Transformer::nonConstTranslation() {
    return std::const_pointer_cast<VectorParam>(translation());
}

std::shared_ptr<VectorParam> Transformer::nonConstRotation() {
    return std::const_pointer_cast<VectorParam>(rotation());
}

std::shared_ptr<VectorParam> Transformer::nonConstShear() {
    return std::const_pointer_cast<VectorParam>(shear());
}

std::shared_ptr<VectorParam> Transformer::nonConstScale() {
    return std::const_pointer_cast<VectorParam>(scale());
}

std::shared_ptr<VectorParam> Transformer::nonConstAnchor() {
    return std::const_pointer_cast<VectorParam>(anchor());
}

// With an empty list and three elements per vector, translation lands at indexes 0 to 2, rotation
// at 3 to 5, shear at 6 to 8, scale at 9 to 11 and anchor at 12 to 14.
void Transformer::addTransformerParametersToParameters(Transformer const* transformer, ParameterList* list) {
    Parametric::addVectorParamToParameters(transformer->translation(), list);
    Parametric::addVectorParamToParameters(transformer->rotation(), list);
    Parametric::addVectorParamToParameters(transformer->shear(), list);
    Parametric::addVectorParamToParameters(transformer->scale(), list);
    Parametric::addVectorParamToParameters(transformer->anchor(), list);
}

} // namespace VtMediaLib
