// One handle of a callout on the canvas: its name, its point in the callout's object coordinates
// (origin at the drawing's centre, y upward) and every animated parameter a drag of it changes, each
// with the function that computes the parameter's new value from the drag. A value; each entry shares
// ownership of its parameter and of the parameter's owner, so a list stays valid while it is held.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/ParametricHolder.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace VtEditor {

// (start point a, current point b, start value v, flags) to the parameter's new value. a and b are in
// object coordinates; flags: 1 free proportions, 2 resize about the centre (only edge handles read it).
using ControlPointEditFunc =
    std::function<double(VtMediaLib::Point const& a, VtMediaLib::Point const& b, double v, int flags)>;

class ControlPointInfo {
public:
    struct ParamFuncInfo {
        VtMediaLib::ParametricHolder holder;
        std::shared_ptr<VtMediaLib::Parameter<double> const> param;
        ControlPointEditFunc func;
    };
    using ParamList = std::vector<ParamFuncInfo>;

    // No name, no parameters, the point (0, 0, 0).
    ControlPointInfo() = default;
    ControlPointInfo(std::string name, VtMediaLib::Point const& point);

    std::string name() const { return m_name; }
    VtMediaLib::Point point() const { return m_point; }
    void setPoint(VtMediaLib::Point const& point) { m_point = point; }
    ParamList const& params() const { return m_params; }

    // Each appends and answers the record itself, so that calls chain.
    ControlPointInfo& addParam(VtMediaLib::ParametricHolder const& holder,
                               std::shared_ptr<VtMediaLib::Parameter<double> const> const& param,
                               ControlPointEditFunc const& func);
    // Copies of all of other's entries, in its order, after this record's own.
    ControlPointInfo& addParams(ControlPointInfo const& other);

private:
    std::string m_name;
    ParamList m_params;
    VtMediaLib::Point m_point{0.0, 0.0, 0.0};
};

using ControlPointList = std::list<ControlPointInfo>;

} // namespace VtEditor
