/*
 * Builds up a handle's record by appending parameter entries in call order, without looking for
 * duplicates.
 */
#include "editor/core/callouts/ControlPointInfo.h"

namespace VtEditor {

ControlPointInfo::ControlPointInfo(std::string name, VtMediaLib::Point const& point)
    : m_name(std::move(name)), m_point(point) {}

ControlPointInfo&
ControlPointInfo::addParam(VtMediaLib::ParametricHolder const& holder,
                           std::shared_ptr<VtMediaLib::Parameter<double> const> const& param,
                           ControlPointEditFunc const& func) {
    m_params.push_back(ParamFuncInfo{holder, param, func});
    return *this;
}

ControlPointInfo& ControlPointInfo::addParams(ControlPointInfo const& other) {
    // A copy first: other may be this record.
    ParamList const added = other.m_params;
    // Inserting a vector's own range into itself is not allowed, since growth can invalidate the
    // source iterators; the copy makes info.addParams(info) simply double the entries.
    m_params.insert(m_params.end(), added.begin(), added.end());
    return *this;
}

} // namespace VtEditor
