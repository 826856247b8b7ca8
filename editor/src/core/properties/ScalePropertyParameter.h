// A visual clip's scale as one value: the larger of its horizontal and vertical scales. Setting it
// sets the larger component and keeps the ratio between the two, so a clip scaled unevenly keeps its
// aspect. Main thread.
#pragma once

#include "editor/core/properties/PropertyParameter.h"

namespace VtEditor {

class ScalePropertyParameter : public PropertyParameter<double> {
public:
    // Empty when the clip lacks either component. Both components are made without change-all.
    static std::shared_ptr<ScalePropertyParameter>
    create(std::shared_ptr<VtMediaLib::Media const> const& clip, ActionBinPtr const& bin, bool changeAll,
           AbstractCachedProjectState* lookups = nullptr);

    ScalePropertyParameter(VtMediaLib::ParametricHolder owner, std::shared_ptr<PropertyParameter<double>> x,
                           std::shared_ptr<PropertyParameter<double>> y);

    double valueAtParametricTime(long long time) const override;
    bool holdsOneValue() const override { return m_x->holdsOneValue() && m_y->holdsOneValue(); }
    double heldValue() const override;
    // The horizontal command, then the vertical one, in one list.
    ZuCommandPtr commandToSetValueAtGlobalTime(double const& value, long long time,
                                               bool changeAll) const override;
    ZuCommandPtr commandToSetXValueAtGlobalTime(double value, long long time, bool changeAll) const;
    ZuCommandPtr commandToSetYValueAtGlobalTime(double value, long long time, bool changeAll) const;

private:
    std::shared_ptr<PropertyParameter<double>> m_x;
    std::shared_ptr<PropertyParameter<double>> m_y;
};

} // namespace VtEditor
