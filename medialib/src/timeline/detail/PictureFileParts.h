// What the file-backed picture clips (video and still-image file clips) write and list alike: the
// parameter list of a picture clip, the table of contents when it has keyframes, the ident
// attribute. Internal to those clips; called under the caller's read lock.
#pragma once

#include "medialib/parameters/Parametric.h"

#include <memory>

namespace VtMediaLib {

class VisualMediaImpl;
class XMLOptions;

namespace PictureFileParts {

// Transformer, source crop, geometry crop, opacity, table of contents.
std::unique_ptr<Parametric::ParameterList> parameterVector(VisualMediaImpl const& clip);
void writeTocIfKeyed(VisualMediaImpl const& clip, XMLOptions& options, int indent);
void writeIdent(VisualMediaImpl const& clip, XMLOptions& options, int indent);

} // namespace PictureFileParts

} // namespace VtMediaLib
