// The panel for the placement of visual clips: position in three axes, rotation about three axes (each
// with a dial in degrees), scale and opacity, each with its reset.
#pragma once

#include "editor/qt/properties/PropertyPanelController.h"

namespace VtEditor {

class CocoaProperty;
class ObjectRotationSliderControl;

// The constructor makes all properties, fields and dials, and the members are not reassigned
// afterwards. Each rotation is kept in the model's radians by its property, and degrees exist only
// in the field and dial.
class GeneralPropertiesPanel : public PropertyPanelController {
public:
    explicit GeneralPropertiesPanel(std::shared_ptr<AbstractPropertiesController> controller);
    ~GeneralPropertiesPanel() override;

    int panelType() const override { return e_PanelTypeVisual; }

    // The properties returned here and below belong to the panel as Qt children; callers may use
    // them while the panel lives but must not delete them.
    CocoaProperty* scaleProperty() const { return m_scaleProperty; }
    CocoaProperty* opacityProperty() const { return m_opacityProperty; }
    CocoaProperty* rotateXProperty() const { return m_rotateXProperty; }
    CocoaProperty* rotateYProperty() const { return m_rotateYProperty; }
    CocoaProperty* rotateZProperty() const { return m_rotateZProperty; }
    CocoaProperty* positionXProperty() const { return m_positionXProperty; }
    CocoaProperty* positionYProperty() const { return m_positionYProperty; }
    CocoaProperty* positionZProperty() const { return m_positionZProperty; }
    ObjectRotationSliderControl* rotateXDial() const { return m_rotateXObjectSliderControl; }
    ObjectRotationSliderControl* rotateZDial() const { return m_rotateZObjectSliderControl; }

    // Degrees to the model's radians, which turn the other way.
    static double degreesToRadians(double degrees) { return degrees * -0.017453292519943295; }
    // Writes the dial's current angle to the property, negated by degreesToRadians: a dial at 90
    // stores about -1.5708. A null dial is ignored, but the property must not be null.
    void setRotationSliderValueFromObject(ObjectRotationSliderControl* dial, CocoaProperty* property);

private:
    // Makes a dial owned by the panel, puts it in the given grid row and links it to the property
    // both ways.
    ObjectRotationSliderControl* addDial(QString const& key, CocoaProperty* property, int row);

    // Plain pointers to Qt children of the panel, all set by the end of the constructor.
    CocoaProperty* m_scaleProperty = nullptr;
    CocoaProperty* m_opacityProperty = nullptr;
    CocoaProperty* m_rotateXProperty = nullptr;
    ObjectRotationSliderControl* m_rotateXObjectSliderControl = nullptr;
    CocoaProperty* m_rotateYProperty = nullptr;
    ObjectRotationSliderControl* m_rotateYObjectSliderControl = nullptr;
    CocoaProperty* m_rotateZProperty = nullptr;
    ObjectRotationSliderControl* m_rotateZObjectSliderControl = nullptr;
    CocoaProperty* m_positionXProperty = nullptr;
    CocoaProperty* m_positionYProperty = nullptr;
    CocoaProperty* m_positionZProperty = nullptr;
};

} // namespace VtEditor
