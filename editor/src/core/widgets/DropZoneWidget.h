// The marker of where a drop will land (a rounded frame the platform class draws). It has no
// behaviour of its own. Main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <string>

namespace VtEditor {

class DropZoneWidget : public virtual Widget {
public:
    std::string widgetType() override;
    ~DropZoneWidget() override;
};

} // namespace VtEditor
