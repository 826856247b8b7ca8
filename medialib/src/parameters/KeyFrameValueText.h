// The text of a keyframe value inside the project document: the common value
// texts for ordinary values, the code for interpolators, and a presence mark
// for image clips (never read back). Stateless; any thread may call.
#pragma once

#include "datatypes/XMLRepresentation.h"
#include "parameters/Interpolater.h"
#include "parameters/ParameterValueTypes.h"

#include <memory>
#include <sstream>
#include <string>

namespace VtMediaLib {

template <class T>
std::string keyframeValueText(const T& value)
{
    return xml_representation(value);
}

// An interpolator is written as its code; the pointer must be set.
template <class X>
std::string keyframeValueText(const std::shared_ptr<Interpolater<X>>& interpolater)
{
    std::ostringstream text;
    text << interpolater->name();
    return text.str();
}

// Image parameters are not read back from documents, so an address would mean
// nothing there: a missing image is "0", a present one "1".
inline std::string keyframeValueText(const std::shared_ptr<IMFile>& image)
{
    return image ? "1" : "0";
}

} // namespace VtMediaLib
