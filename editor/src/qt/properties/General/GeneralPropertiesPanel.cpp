/*
 * Makes the eight placement properties, hands them to the base panel and lays out a number field
 * for each, with a dial in the three rotation rows. Field and dial meet only in the property: a
 * reported change of its value redraws the dial, and turning the dial writes a new value to it.
 * The constructor does this in a single pass whose order matters, since the properties must exist
 * before their rows and each dial goes into a grid row counted as the fields are added.
 */
#include "editor/qt/properties/General/GeneralPropertiesPanel.h"

#include "editor/core/properties/PropertyDefaultsRegistry.h"
#include "editor/qt/panels/ObjectRotationSliderControl.h"
#include "editor/qt/properties/CocoaParameterProperty.h"
#include "editor/qt/properties/CocoaScaleProperty.h"
#include "editor/qt/properties/PropertyBindings.h"
#include "editor/qt/properties/Transformers/ValueTransformer.h"

#include <QGridLayout>

namespace VtEditor {

namespace {
using Names = PropertyDefaultsRegistry;
// The largest position (in pixels) or rotation (in degrees) a field takes.
double const unbounded = 100000;
// A field's height and the room below it.
int const kRowHeight = 24;
} // namespace

GeneralPropertiesPanel::GeneralPropertiesPanel(std::shared_ptr<AbstractPropertiesController> controller)
    : PropertyPanelController(std::move(controller), "GeneralPropertiesPanel") {
    // The default goes through float and back so that it equals what a single-precision value
    // gives: 0.1 would become about 0.100000001. The 0.0 and 1.0 used below pass through
    // unchanged.
    auto const make = [this](std::string const& parameter, double defaultValue) -> CocoaProperty* {
        auto* property = new VisualMediaProperty(this, parameter, CocoaProperty::e_PropertyTypeDouble,
                                                 static_cast<double>(static_cast<float>(defaultValue)));
        // As a child of the panel, the property is deleted with it, so the plain pointers kept in
        // the members must not be deleted by hand.
        property->setParent(this);
        return property;
    };
    m_rotateXProperty = make(Names::rotateXParameterName, 0.0);
    m_rotateYProperty = make(Names::rotateYParameterName, 0.0);
    m_rotateZProperty = make(Names::rotateZParameterName, 0.0);
    m_positionXProperty = make(Names::positionXParameterName, 0.0);
    m_positionYProperty = make(Names::positionYParameterName, 0.0);
    m_positionZProperty = make(Names::positionZParameterName, 0.0);
    m_opacityProperty = make(Names::opacityParameterName, 1.0);
    m_scaleProperty = new CocoaScaleProperty(this);
    m_scaleProperty->setParent(this);
    for (CocoaProperty* property :
         {m_rotateXProperty, m_rotateYProperty, m_rotateZProperty, m_positionXProperty, m_positionYProperty,
          m_positionZProperty, m_opacityProperty, m_scaleProperty})
        addPropertyObject(property);

    // The layout, top down: position, rotation, scale, opacity.
    addNumberRow("Position X", "positionXProperty", m_positionXProperty, {}, -unbounded, unbounded, 1, false);
    addNumberRow("Position Y", "positionYProperty", m_positionYProperty, {}, -unbounded, unbounded, 1, false);
    addNumberRow("Position Z", "positionZProperty", m_positionZProperty, {}, -unbounded, unbounded, 1, false);
    // Read before the first rotation field is added, so it is the index that field's row will get.
    // This holds only while addNumberRow appends exactly one row per call; with four rows present,
    // the rotation rows would be 4, 5 and 6.
    int row = grid()->rowCount();
    int const firstRotationRow = row;
    addNumberRow("Rotation X", "rotateXProperty", m_rotateXProperty, "RadiansToDegreesTransformer",
                 -unbounded, unbounded, 1, false);
    // The dial shares the row of the field just added, and the increment moves the count on to the
    // next field's row.
    m_rotateXObjectSliderControl = addDial("rotateXDial", m_rotateXProperty, row++);
    addNumberRow("Rotation Y", "rotateYProperty", m_rotateYProperty, "RadiansToDegreesTransformer",
                 -unbounded, unbounded, 1, false);
    m_rotateYObjectSliderControl = addDial("rotateYDial", m_rotateYProperty, row++);
    addNumberRow("Rotation Z", "rotateZProperty", m_rotateZProperty, "RadiansToDegreesTransformer",
                 -unbounded, unbounded, 1, false);
    m_rotateZObjectSliderControl = addDial("rotateZDial", m_rotateZProperty, row++);
    int const lastRotationRow = row - 1;
    // The limits are in the units the field shows, not the model's: the opacity default of 1.0
    // stands at the upper limit of 100 in the row below.
    addNumberRow("Scale", "scaleProperty", m_scaleProperty, "ScaleByOneHundredTransformer", 0.0, 1000.0, 1,
                 true);
    addNumberRow("Opacity", "opacityProperty", m_opacityProperty, "ScaleByOneHundredTransformer", 0.0, 100.0,
                 0, true);
    // The rotation rows sit on a shaded band between separator lines. Rows are two points apart so
    // that the three dials fit between the lines; the other rows keep their room in their height.
    grid()->setVerticalSpacing(2);
    // Rows outside the rotation band get the fixed height, but only if their first column holds an
    // item, so an empty grid row is not stretched into a gap.
    for (int other = 0; other < grid()->rowCount(); ++other)
        if ((other < firstRotationRow || other > lastRotationRow) && grid()->itemAtPosition(other, 0))
            grid()->setRowMinimumHeight(other, kRowHeight);
    addBandedView(firstRotationRow, lastRotationRow, 73, 176);
    // Comes last because the height hint depends on all the rows and their minimum heights.
    resize(307, sizeHint().height());
}

GeneralPropertiesPanel::~GeneralPropertiesPanel() = default;

// Wires both directions between a dial and its property; the row must be the one that already
// holds the property's number field.
ObjectRotationSliderControl* GeneralPropertiesPanel::addDial(QString const& key, CocoaProperty* property,
                                                             int row) {
    auto* dial = new ObjectRotationSliderControl(key, this);
    grid()->addWidget(dial, row, 1, Qt::AlignLeft);
    // The dial shows the model angle in degrees and writes every step of a drag back.
    ValueTransformer const* const degrees =
        ValueTransformer::valueTransformerForName("RadiansToDegreesTransformer");
    // A marker stands in for a plain value, so it is not converted; the dial gets an empty
    // QVariant instead of an angle.
    auto const show = [dial, property, degrees] {
        QVariant const value = property->value();
        dial->setCurrentAngle(CocoaProperty::isMarker(value) ? QVariant() : degrees->transformedValue(value));
    };
    property->onValueChanged(dial, show);
    // The callback runs only on later changes, so the dial is filled once here with the present
    // value.
    show();
    dial->setTarget([this, dial, property] { setRotationSliderValueFromObject(dial, property); }, true, true,
                    false, true);
    return dial;
}

void GeneralPropertiesPanel::setRotationSliderValueFromObject(ObjectRotationSliderControl* dial,
                                                              CocoaProperty* property) {
    if (!dial)
        return;
    // The angle is rounded to single precision before the conversion, so the model gets the
    // radians of the float angle.
    double const angle = static_cast<float>(dial->currentAngleAsDouble());
    property->setValue(degreesToRadians(angle));
}

} // namespace VtEditor
