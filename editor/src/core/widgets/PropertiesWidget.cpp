/*
 * Takes over the three shared pointers the panel is built from and holds them until destruction,
 * so the project, selection and playhead data live at least as long as the widget.
 */
#include "editor/core/widgets/PropertiesWidget.h"

namespace VtEditor {

PropertiesWidget::PropertiesWidget(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                   std::shared_ptr<ZuSelectedObjects> selection,
                                   std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData)
    : m_project(std::move(project)), m_selection(std::move(selection)),
      m_playheadData(std::move(playheadData)) {}

PropertiesWidget::~PropertiesWidget() = default;

} // namespace VtEditor
