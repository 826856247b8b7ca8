// One edge modification of a clip or effect: an animated double parameter
// (shared with the clip that owns it) and the edge function applied to it.
// A value that owns its function; evaluated by any thread allowed to read the
// model, changed only by its owner on the editing thread.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/edgemods/EdgeModFunc.h"
#include "medialib/parameters/Parameter.h"

#include <memory>

namespace VtMediaLib {

class EdgeModification {
public:
    // A placeholder to be assigned to: no parameter, a fade in.
    EdgeModification();
    EdgeModification(std::shared_ptr<Parameter<double> const> parameter, EdgeModFunc const& func);
    EdgeModification(EdgeModification const& other);
    EdgeModification& operator=(EdgeModification const& other);
    ~EdgeModification();

    std::shared_ptr<Parameter<double> const> parameter() const { return m_parameter; }
    EdgeModFunc const& func() const { return *m_func; }

    // The function applied to the parameter's value at `time`. A placeholder
    // without a parameter throws VtMediaLibException.
    double execute(SafeRational progress, RationalTime time) const;

private:
    std::shared_ptr<Parameter<double> const> m_parameter;
    std::unique_ptr<EdgeModFunc> m_func;
};

} // namespace VtMediaLib
