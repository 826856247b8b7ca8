// The cursor tab's panel of the selected screen recordings: the size and the opacity with which their
// recorded cursor is drawn, two animated parameters of the recording clip itself, each with its
// reset. The controls can be used while at least one selected recording has cursor data that can be
// drawn with an opacity. Main thread.
#pragma once

#include "editor/qt/properties/PropertyPanelController.h"

namespace VtEditor {

class BoundField;
class BoundSlider;
class CocoaProperty;

class CursorPanel : public PropertyPanelController {
public:
    explicit CursorPanel(std::shared_ptr<AbstractPropertiesController> controller);

    int panelType() const override { return e_PanelTypeCursor; }
    void formatStatusMessage() override;
    void adjustUserInterfaceToPlayheadPropertyMessage(
        std::shared_ptr<AbstractCachedProjectState> const& state) override;

    CocoaProperty* scaleProperty() const { return m_scaleProperty; }
    CocoaProperty* opacityProperty() const { return m_opacityProperty; }
    // At least one selected recording has cursor data drawn with an opacity.
    bool enableCursorProperties() const;

    void resetScale();
    void resetOpacity();

private:
    void followEnableCursorProperties();

    CocoaProperty* m_scaleProperty = nullptr;
    CocoaProperty* m_opacityProperty = nullptr;
    std::vector<QWidget*> m_cursorControls;
};

} // namespace VtEditor
