// The canvas size of a project as the editor and the exporters read it: the visual mixer's size
// whenever the timeline has a visual mixer, the timeline's own otherwise; width() and height() are
// held to the sides a project holds (DocumentRanges). Any thread allowed to read the project.
#pragma once

#include <memory>

namespace VtMediaLib {
class Project;
template <class T> class Attribute;
} // namespace VtMediaLib

namespace VtRenderLib::ProjectDimensions {

std::shared_ptr<VtMediaLib::Attribute<float> const>
widthAttribute(std::shared_ptr<VtMediaLib::Project const> const& project);
std::shared_ptr<VtMediaLib::Attribute<float> const>
heightAttribute(std::shared_ptr<VtMediaLib::Project const> const& project);
double width(std::shared_ptr<VtMediaLib::Project const> const& project);
double height(std::shared_ptr<VtMediaLib::Project const> const& project);

} // namespace VtRenderLib::ProjectDimensions
