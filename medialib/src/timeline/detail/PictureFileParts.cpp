/*
 * Builds the parameter list and the XML pieces that picture clips have in common, reading
 * everything through the clip's own accessors and keeping no state.
 */
#include "medialib/timeline/detail/PictureFileParts.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/VisualMediaImpl.h"

namespace VtMediaLib {

std::unique_ptr<Parametric::ParameterList> PictureFileParts::parameterVector(VisualMediaImpl const& clip) {
    auto list = std::make_unique<Parametric::ParameterList>(clip.projectMutex());
    Transformer::addTransformerParametersToParameters(&clip, list.get());
    Parametric::addVectorParamToParameters(clip.sourceCropParam(), list.get());
    Parametric::addVectorParamToParameters(clip.geometryCropParam(), list.get());
    // Opacity and the table of contents go in as single entries, while the two crops above pass
    // through the vector helper.
    list->push_back(clip.opacity());
    list->push_back(clip.toc());
    return list;
}

void PictureFileParts::writeTocIfKeyed(VisualMediaImpl const& clip, XMLOptions& options, int indent) {
    std::shared_ptr<Parameter<std::string> const> const contents = clip.toc();
    // With 0 keyframes nothing is written, not even an empty element; from 1 keyframe on the whole
    // parameter is.
    if (contents->numKeyFrames() > 0)
        contents->toXML(options, indent, "name=\"toc\"");
}

void PictureFileParts::writeIdent(VisualMediaImpl const& clip, XMLOptions& options, int indent) {
    clip.identAttribute()->toXML(options, indent, "name=\"ident\"");
}

} // namespace VtMediaLib
