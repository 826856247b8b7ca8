// The holder of the properties panel: it keeps the project, the selection and the playhead data
// the platform class builds the panel from. Made by the widget factory; main thread only.
#pragma once

#include "editor/core/widgets/Widget.h"

#include <memory>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace VtEditor {

class ZuSelectedObjects;

class PropertiesWidget : public virtual Widget {
public:
    PropertiesWidget(std::shared_ptr<ZuMediaLib::ZuProject> project,
                     std::shared_ptr<ZuSelectedObjects> selection,
                     std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData);
    ~PropertiesWidget() override;

    std::shared_ptr<ZuMediaLib::ZuProject> project() const { return m_project; }
    std::shared_ptr<ZuSelectedObjects> selectedObjects() const { return m_selection; }
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData() const { return m_playheadData; }

private:
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
};

} // namespace VtEditor
