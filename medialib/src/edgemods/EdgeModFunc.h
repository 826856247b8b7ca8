// A fade function applied to a double parameter near a clip's edge: it turns
// the parameter's value into the modified value according to the progress
// through the edge region, and writes itself as one empty XML element.
// Immutable once made; owned by its EdgeModification; any thread may call it.
#pragma once

#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/XMLable.h"

#include <string>

namespace VtMediaLib {

// What slide and rotate edge functions of the edge-modifier code need to know
// of the clip and timeline they work on; defined by that code.
struct AuxEdgeModInfo;

// Progress runs from 0 at the start of the edge region to 1 at its end, in
// time order. Nothing clamps it: values outside 0..1 extrapolate linearly.
class EdgeModFunc : public XMLable {
public:
    ~EdgeModFunc() override = default;

    // The element is named after the kind and has no body.
    void xmlName(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

    // A new function of the same kind and value; the caller owns it.
    virtual EdgeModFunc* clone() const = 0;
    virtual double execute(SafeRational progress, double value) const = 0;
    // The kind's name, also the element name.
    virtual std::string ident() const = 0;
    // Ignored by the fades; functions that move the clip use it.
    virtual void setAuxInfo(AuxEdgeModInfo const& info);
};

} // namespace VtMediaLib
