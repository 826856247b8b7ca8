// The common base of what lives inside a timeline and carries parameters, effects and attributes
// (clips, groups, tracks, mixers): gathers their interfaces and writes the shared part of their
// element body. No data; locking as its subclasses do (writers run under the project's read lock).
#pragma once

#include "medialib/attributes/Attributable.h"
#include "medialib/attributes/Identified.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Temporal.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/Parametric.h"

namespace VtMediaLib {

// Observable is a virtual base: the track and mixer kinds name it in their copies' initialisers.
class SubTimeline : public SubProject,
                    public virtual Observable,
                    public virtual Parametric,
                    public Effectable,
                    public Attributable,
                    public Temporal,
                    public Identified {
public:
    ~SubTimeline() override = default;

    virtual void xmlOfParameters(XMLOptions& options, int indent) const = 0;
    virtual void xmlOfAttributes(XMLOptions& options, int indent) const = 0;
    // 1; it decides only whether the "Attributes" block is written.
    int numAttributes() const override;

    // The "Parameters" block, or nothing when there are no parameters.
    void xmlOfJustParameters(XMLOptions& options, int indent) const;
    // "Parameters", "Effects", "Attributes" and the metadata, in that order, each only with content.
    void xmlOfParametersEffectsAttributes(XMLOptions& options, int indent) const;

protected:
    SubTimeline() = default;
    SubTimeline(SubTimeline const&) = default;
};

} // namespace VtMediaLib
