// A colour a user can animate, kept by the model as three number parameters named after it with
// "-red", "-green" and "-blue" (each 0 to 1), shown to a colour well as one opaque colour. Writing a
// colour changes the three components in one command list; alpha is never stored. Main thread.
#pragma once

#include "editor/core/properties/PropertyParameter.h"
#include "medialib/vector/VectorNode.h"

#include <functional>

namespace VtEditor {

class ColorPropertyParameter : public PropertyParameter<VtMediaLib::Color> {
public:
    using Finder = std::function<std::shared_ptr<VtMediaLib::Parameter<double> const>(std::string const&)>;

    // Empty unless all three components are found. With a finder, the owner holds every component.
    static std::shared_ptr<ColorPropertyParameter> create(std::string const& name, Finder const& finder,
                                                          VtMediaLib::ParametricHolder owner,
                                                          ActionBinPtr const& bin, bool changeAll);
    // Each component from the drawing, owned by the node that carries it.
    static std::shared_ptr<ColorPropertyParameter>
    create(std::string const& name, VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const& root,
           ActionBinPtr const& bin, bool changeAll);

    ColorPropertyParameter(VtMediaLib::ParametricHolder owner, std::shared_ptr<PropertyParameter<double>> red,
                           std::shared_ptr<PropertyParameter<double>> green,
                           std::shared_ptr<PropertyParameter<double>> blue);

    VtMediaLib::Color valueAtParametricTime(long long time) const override;
    ZuCommandPtr commandToSetValueAtGlobalTime(VtMediaLib::Color const& value, long long time,
                                               bool changeAll) const override;
    bool holdsOneValue() const override {
        return m_red->holdsOneValue() && m_green->holdsOneValue() && m_blue->holdsOneValue();
    }
    VtMediaLib::Color heldValue() const override;

private:
    std::shared_ptr<PropertyParameter<double>> m_red;
    std::shared_ptr<PropertyParameter<double>> m_green;
    std::shared_ptr<PropertyParameter<double>> m_blue;
};

} // namespace VtEditor
