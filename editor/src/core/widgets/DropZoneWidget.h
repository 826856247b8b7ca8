// The marker of where a drop will land. The platform class draws it. Main thread only.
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
