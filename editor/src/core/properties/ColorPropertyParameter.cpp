/*
 * Presents three number parameters as one colour. Both create functions look the components up by
 * suffixed name and give up at the first one missing. Reads scale each component from the model's
 * 0 to 1 up to 0 to 255, and writes divide by 255 again. Time conversion and keyframes are left to
 * the component parameters.
 */
#include "editor/core/properties/ColorPropertyParameter.h"

#include "actionlib/commands/CommandListCmd.h"
#include "medialib/vector/VectorNodeParameterSearch.h"

namespace VtEditor {

namespace {

// The order is fixed: indexes 0, 1 and 2 are passed on as red, green and blue. The name "fill"
// gives "fill-red", "fill-green" and "fill-blue".
char const* const components[] = {"-red", "-green", "-blue"};

} // namespace

std::shared_ptr<ColorPropertyParameter>
ColorPropertyParameter::create(std::string const& name, Finder const& finder,
                               VtMediaLib::ParametricHolder owner, ActionBinPtr const& bin, bool changeAll) {
    std::shared_ptr<PropertyParameter<double>> parts[3];
    for (int i = 0; i < 3; ++i) {
        auto parameter = finder(name + components[i]);
        if (!parameter)
            return {};
        // The owner is copied on each pass; it may be moved only after the loop, when every part
        // has its own holder.
        parts[i] = std::make_shared<BasicPropertyParameter<double>>(owner, parameter, bin, changeAll);
    }
    return std::make_shared<ColorPropertyParameter>(std::move(owner), parts[0], parts[1], parts[2]);
}

std::shared_ptr<ColorPropertyParameter>
ColorPropertyParameter::create(std::string const& name,
                               VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const& root,
                               ActionBinPtr const& bin, bool changeAll) {
    std::shared_ptr<PropertyParameter<double>> parts[3];
    for (int i = 0; i < 3; ++i) {
        auto found =
            VtMediaLib::VectorNodeUtil::vectorNodeFindParameterPair<double>(root, name + components[i]);
        if (!found.second)
            return {};
        // The components may sit on different nodes of the drawing, so each part gets the node it
        // was found on; the colour as a whole gets the root.
        parts[i] = std::make_shared<BasicPropertyParameter<double>>(VtMediaLib::ParametricHolder(found.first),
                                                                    found.second, bin, changeAll);
    }
    return std::make_shared<ColorPropertyParameter>(VtMediaLib::ParametricHolder(root), parts[0], parts[1],
                                                    parts[2]);
}

ColorPropertyParameter::ColorPropertyParameter(VtMediaLib::ParametricHolder owner,
                                               std::shared_ptr<PropertyParameter<double>> red,
                                               std::shared_ptr<PropertyParameter<double>> green,
                                               std::shared_ptr<PropertyParameter<double>> blue)
    : PropertyParameter<VtMediaLib::Color>(std::move(owner)), m_red(std::move(red)),
      m_green(std::move(green)), m_blue(std::move(blue)) {}

VtMediaLib::Color ColorPropertyParameter::valueAtParametricTime(long long time) const {
    auto const component = [time](std::shared_ptr<PropertyParameter<double>> const& part) {
        // The cast drops the fraction: 0.5 gives 127.5 and so 127, while 1.0 gives 255.
        return static_cast<int>(part->valueAtParametricTime(time) * 255);
    };
    return VtMediaLib::Color(component(m_red), component(m_green), component(m_blue), 255);
}

VtMediaLib::Color ColorPropertyParameter::heldValue() const {
    auto const component = [](std::shared_ptr<PropertyParameter<double>> const& part) {
        return static_cast<int>(part->heldValue() * 255);
    };
    return VtMediaLib::Color(component(m_red), component(m_green), component(m_blue), 255);
}

ZuCommandPtr ColorPropertyParameter::commandToSetValueAtGlobalTime(VtMediaLib::Color const& value,
                                                                   long long time, bool changeAll) const {
    // Each part receives the global time unchanged and converts it through its own owner. A red of
    // 51 is written as 0.2; the alpha of the value is ignored.
    auto list = ZuMediaLib::CommandListCmd::create();
    list->addCommand(m_red->commandToSetValueAtGlobalTime(value.red() / 255.0, time, changeAll));
    list->addCommand(m_green->commandToSetValueAtGlobalTime(value.green() / 255.0, time, changeAll));
    list->addCommand(m_blue->commandToSetValueAtGlobalTime(value.blue() / 255.0, time, changeAll));
    return list;
}

} // namespace VtEditor
