/*
 * Builds the panels for the picture effects, from plain number rows to the shadow's angle dial and
 * the device frame's menus. A panel creates its properties in the member initialisers, adds a row
 * for each in the constructor body, and calls finishLayout last so that the ease rows and delete
 * button come below. Controls and resets both work through the property, which is the shared state
 * between them. The shadow and frame panels also register followers on their properties, to keep
 * the dial and the orientation menu in step with the values.
 */
#include "editor/qt/properties/Effects/VisualEffectPanels.h"

#include "editor/core/util/Localizer.h"
#include "editor/qt/panels/ColorSwatchGrid.h"
#include "editor/qt/panels/MaskedColorWell.h"
#include "editor/qt/panels/ObjectRotationSliderControl.h"
#include "editor/qt/properties/BoundPopUp.h"
#include "editor/qt/properties/PropertyBindings.h"
#include "editor/qt/properties/Transformers/ValueTransformers.h"
#include "medialib/effects/EffectDef.h"

#include <QGridLayout>

namespace VtEditor {

namespace {

// Looks the text up in the same "Properties" table as the panel titles.
QString panelText(char const* key) {
    return QString::fromStdString(Localizer::localizeString(key, "Properties"));
}

} // namespace

// Can be called from a subclass's member initialisers because the base classes, and with them
// effectName(), are complete by then. The panel becomes the parent and deletes the property, so
// the raw pointers that subclasses keep are valid as long as the panel.
VisualEffectProperty* VisualEffectPanel::makeProperty(std::string const& parameter, int type) {
    auto* property = new VisualEffectProperty(this, effectName(), parameter, type);
    property->setParent(this);
    addPropertyObject(property);
    return property;
}

// --- colour adjustment -------------------------------------------------------------------------------------

ColorAdjustmentController::ColorAdjustmentController(std::shared_ptr<AbstractPropertiesController> controller)
    : VisualEffectPanel(std::move(controller), "ColorAdjustment",
                        VtMediaLib::EffectDef::colorAdjustmentEffectName, "Color Adjustment"),
      m_brightnessProperty(makeProperty("brightness")), m_contrastProperty(makeProperty("contrast")),
      m_saturationProperty(makeProperty("saturation")) {
    // The rows take their limits and number of decimals from the properties, so no ranges are
    // written here; the order of the calls is the order on screen.
    addEffectRow("Brightness", "brightnessProperty", m_brightnessProperty);
    addEffectRow("Contrast", "contrastProperty", m_contrastProperty);
    addEffectRow("Saturation", "saturationProperty", m_saturationProperty);
    finishLayout();
}

// Acts on this property alone; the effect's other parameters keep their values.
void ColorAdjustmentController::resetBrightness() {
    m_brightnessProperty->resetValue();
}
void ColorAdjustmentController::resetContrast() {
    m_contrastProperty->resetValue();
}
void ColorAdjustmentController::resetSaturation() {
    m_saturationProperty->resetValue();
}

// --- colourise ---------------------------------------------------------------------------------------------

ColorizeController::ColorizeController(std::shared_ptr<AbstractPropertiesController> controller)
    : VisualEffectPanel(std::move(controller), "Colorize", VtMediaLib::EffectDef::colorizeEffectName,
                        "Colorize"),
      m_amountProperty(makeProperty("amount")),
      m_colorProperty(makeProperty("color", CocoaProperty::e_PropertyTypeColor)) {
    addEffectRow("Amount", "amountProperty", m_amountProperty);
    // The colour property was created with the colour type, unlike the amount, and gets its own
    // kind of row. The row hands back the swatch grid and the colour well, which the panel keeps
    // as its colour outlets.
    ColorControls const colour = addColorRow("Color", "colorProperty", m_colorProperty);
    m_colorGrid = colour.grid;
    m_maskedColorWell = colour.well;
    finishLayout();
}

void ColorizeController::resetAmount() {
    m_amountProperty->resetValue();
}
void ColorizeController::resetColor() {
    m_colorProperty->resetValue();
}

// --- glow, reflection, window spotlight, sepia
// ---------------------------------------------------------------

GlowController::GlowController(std::shared_ptr<AbstractPropertiesController> controller)
    : VisualEffectPanel(std::move(controller), "Glow", VtMediaLib::EffectDef::glowEffectName, "Glow"),
      m_radiusProperty(makeProperty("radius")), m_intensityProperty(makeProperty("intensity")) {
    addEffectRow("Radius", "radiusProperty", m_radiusProperty);
    addEffectRow("Intensity", "intensityProperty", m_intensityProperty);
    // Reads the grid as the rows above left it, so a new parameter row belongs before this call.
    finishLayout();
}

void GlowController::resetRadius() {
    m_radiusProperty->resetValue();
}
void GlowController::resetIntensity() {
    m_intensityProperty->resetValue();
}

ReflectionController::ReflectionController(std::shared_ptr<AbstractPropertiesController> controller)
    : VisualEffectPanel(std::move(controller), "Reflection", VtMediaLib::EffectDef::reflectionEffectName,
                        "Reflection"),
      m_opacityProperty(makeProperty("opacity")), m_distanceProperty(makeProperty("distance")) {
    // Opacity is shown first, although the resets below are in another order; nothing depends on
    // the order of the resets.
    addEffectRow("Opacity", "opacityProperty", m_opacityProperty);
    addEffectRow("Distance", "distanceProperty", m_distanceProperty);
    finishLayout();
}

void ReflectionController::resetDistance() {
    m_distanceProperty->resetValue();
}
void ReflectionController::resetOpacity() {
    m_opacityProperty->resetValue();
}

WindowSpotlightController::WindowSpotlightController(std::shared_ptr<AbstractPropertiesController> controller)
    : VisualEffectPanel(std::move(controller), "WindowSpotlight",
                        VtMediaLib::EffectDef::windowSpotlightEffectName, "Window Spotlight"),
      m_zoomUpProperty(makeProperty("zoomUp")), m_opacityProperty(makeProperty("opacity")),
      m_blurProperty(makeProperty("blur")) {
    // The label and the parameter differ here: the row reads "Zoom", while the property edits
    // "zoomUp".
    addEffectRow("Zoom", "zoomUpProperty", m_zoomUpProperty);
    addEffectRow("Opacity", "opacityProperty", m_opacityProperty);
    addEffectRow("Blur", "blurProperty", m_blurProperty);
    finishLayout();
}

void WindowSpotlightController::resetZoomUp() {
    m_zoomUpProperty->resetValue();
}
void WindowSpotlightController::resetOpacity() {
    m_opacityProperty->resetValue();
}
void WindowSpotlightController::resetBlur() {
    m_blurProperty->resetValue();
}

SepiaController::SepiaController(std::shared_ptr<AbstractPropertiesController> controller)
    : VisualEffectPanel(std::move(controller), "Sepia", VtMediaLib::EffectDef::sepiaEffectName, "Sepia"),
      m_intensityProperty(makeProperty("intensity")) {
    // A panel with a single parameter still follows the full sequence, since the ease rows and the
    // delete button come from finishLayout.
    addEffectRow("Intensity", "intensityProperty", m_intensityProperty);
    finishLayout();
}

void SepiaController::resetIntensity() {
    m_intensityProperty->resetValue();
}

// --- drop shadow -------------------------------------------------------------------------------------------

DropShadowController::DropShadowController(std::shared_ptr<AbstractPropertiesController> controller)
    : VisualEffectPanel(std::move(controller), "DropShadow", VtMediaLib::EffectDef::dropShadowEffectName,
                        "Drop Shadow"),
      m_angleProperty(makeProperty("angle")), m_offsetProperty(makeProperty("offset")),
      m_blurProperty(makeProperty("blur")), m_opacityProperty(makeProperty("opacity")),
      m_colorProperty(makeProperty("color", CocoaProperty::e_PropertyTypeColor)),
      m_angleTransformer(std::make_unique<OffsetRadiansToDegreesTransformer>()) {
    // The angle field and dial show clock-face degrees. Neither clamps: the catalogue's limits (0 to
    // 2 pi) leave out the effect's own default of -pi/4, which the dial writes at 135 degrees.
    int const angleRow = grid()->rowCount();
    // The row index was taken before this call, which enlarges the grid. Asking for it afterwards
    // would put the dial one row too low.
    addNumberRow("Angle", "angleProperty", m_angleProperty, "OffsetRadiansToDegreesTransformer", {}, {}, 0,
                 false);
    m_angleObjectSlider = new ObjectRotationSliderControl("angleDial", this);
    // Shares the number row's line, in column 1, so that dial and field sit side by side.
    grid()->addWidget(m_angleObjectSlider, angleRow, 1, Qt::AlignLeft);
    // Brings the dial to the property's value. A marker stands in for a real angle and cannot be
    // converted, so the dial gets an empty value instead; an ordinary value goes from radians to
    // the dial's degrees.
    auto const show = [this] {
        QVariant const value = m_angleProperty->value();
        m_angleObjectSlider->setCurrentAngle(
            CocoaProperty::isMarker(value) ? QVariant() : m_angleTransformer->transformedValue(value));
    };
    // The dial is passed as the context of the follower, which uses it.
    m_angleProperty->onValueChanged(m_angleObjectSlider, show);
    // Sets the dial for the value present now, without waiting for a first change.
    show();
    // Closes the circle: turning the dial calls setSliderAngle, which writes the property, and the
    // property's change runs the follower that sets the dial. The number field is bound to the
    // same property, so the dial does not have to update it.
    m_angleObjectSlider->setTarget([this] { setSliderAngle(m_angleObjectSlider); }, true, true, false, true);
    // From here on the rows keep the catalogue's limits, unlike the angle above.
    addEffectRow("Offset", "offsetProperty", m_offsetProperty);
    addEffectRow("Blur", "blurProperty", m_blurProperty);
    addEffectRow("Opacity", "opacityProperty", m_opacityProperty);
    ColorControls const colour = addColorRow("Color", "colorProperty", m_colorProperty);
    m_colorGrid = colour.grid;
    m_maskedColorWell = colour.well;
    finishLayout();
}

// Turns the dial's degrees back into the radians that the effect stores, so 135 becomes -pi/4. It
// must use the same transformer as the display, or the dial would jump after each write. A null
// sender leaves the property untouched.
void DropShadowController::setSliderAngle(ObjectRotationSliderControl* sender) {
    if (!sender)
        return;
    m_angleProperty->setValue(m_angleTransformer->reverseTransformedValue(sender->currentAngleAsDouble()));
}

// Resets the stored radians; the dial needs no call of its own, as it follows the property.
void DropShadowController::resetAngle() {
    m_angleProperty->resetValue();
}
void DropShadowController::resetOffset() {
    m_offsetProperty->resetValue();
}
void DropShadowController::resetBlur() {
    m_blurProperty->resetValue();
}
void DropShadowController::resetOpacity() {
    m_opacityProperty->resetValue();
}
void DropShadowController::resetColor() {
    m_colorProperty->resetValue();
}

// --- device frame ------------------------------------------------------------------------------------------

FrameEffectController::FrameEffectController(std::shared_ptr<AbstractPropertiesController> controller)
    : VisualEffectPanel(std::move(controller), "FrameEffect", VtMediaLib::EffectDef::frameEffectName,
                        "Device Frame"),
      m_frameTypeProperty(makeProperty(VtMediaLib::EffectDef::frameEffect_frameTypeParameterName,
                                       CocoaProperty::e_PropertyTypeString)),
      m_frameOrientationProperty(makeProperty(VtMediaLib::EffectDef::frameEffect_OrientationParameterName,
                                              CocoaProperty::e_PropertyTypeInt)) {
    // In the frame type transformer's order.
    QStringList const frames = {
        panelText("iPhone 4"),         panelText("iPad 2"),        panelText("iMac"),
        panelText("MacBook Pro"),      panelText("MacBook Air"),   panelText("Thunderbolt Display"),
        panelText("iPhone 4 (White)"), panelText("iPad 2 (White)")};
    QGridLayout* layout = grid();
    // Returns the row it opened, which the menu and the reset button need in order to land beside
    // their label.
    int row = addRowLabel("Frame", "frameTypeProperty");
    // The property holds a frame type string while the menu shows translated titles. The
    // transformer links the two by position, so inserting or reordering a title without the same
    // change in the transformer would select the wrong frame.
    m_frameTypePopUp =
        new BoundPopUp("frameTypeProperty", frames, m_frameTypeProperty,
                       ValueTransformer::valueTransformerForName("FrameTypeTransformer"), this);
    layout->addWidget(m_frameTypePopUp, row, 1, 1, 2);
    addRowResetButton("frameTypeProperty", m_frameTypeProperty, row);
    row = addRowLabel("Orientation", "frameOrientationProperty");
    // No transformer is needed here, because the orientation is already an integer property. The
    // order of the two titles therefore carries meaning and cannot be swapped freely.
    m_frameOrientationPopUp =
        new BoundPopUp("frameOrientationProperty", {panelText("Portrait"), panelText("Landscape")},
                       m_frameOrientationProperty, nullptr, this);
    layout->addWidget(m_frameOrientationPopUp, row, 1, 1, 2);
    addRowResetButton("frameOrientationProperty", m_frameOrientationProperty, row);
    // Only the phones and tablets turn; the menu follows the frame type.
    auto const follow = [this] {
        // Refreshing comes first, because this follower never enables the menu itself; it only
        // switches it off. With iMac chosen the menu ends up disabled, while with iPad_2 it stays
        // as the refresh left it.
        m_frameOrientationPopUp->refresh();
        if (m_frameOrientationPopUp->isEnabled() && !isHorizontalAllowed())
            m_frameOrientationPopUp->setEnabled(false);
    };
    // The frame type decides whether the menu may be used, so a change of it runs the follower.
    onHorizontalAllowedChanged(m_frameOrientationPopUp, follow);
    // Orientation changes run it too, so that the frame type's restriction is applied again after
    // the menu has taken up a new value.
    m_frameOrientationProperty->onValueChanged(m_frameOrientationPopUp, follow);
    // Applies the rule to the initial values, before either property has changed.
    follow();
    finishLayout();
}

FrameEffectController::~FrameEffectController() = default;

// Tests the stored type strings, not the menu titles: "iPhone_4_white" gives true, "iMac" gives
// false, and the title "iPhone 4 (White)" would give false as well. A value that is not a string,
// such as an invalid one, also gives false. A new frame that can be turned has to be added to this
// list, or its orientation menu stays disabled.
bool FrameEffectController::frameTypeHasHorizontalOrientation(QVariant const& frameType) {
    if (frameType.typeId() != QMetaType::QString)
        return false;
    QString const type = frameType.toString();
    return type == "iPhone_4" || type == "iPad_2" || type == "iPhone_4_white" || type == "iPad_2_white";
}

// Worked out from the frame type on every call and stored nowhere, so it cannot fall out of step
// with the property.
bool FrameEffectController::isHorizontalAllowed() const {
    return frameTypeHasHorizontalOrientation(m_frameTypeProperty->value());
}

// Listening to the frame type is enough, since the answer depends on nothing else. A change from
// iPhone_4 to iPad_2 leaves the answer the same, so a follower should ask isHorizontalAllowed and
// not assume that it flipped.
void FrameEffectController::onHorizontalAllowedChanged(QObject* context, std::function<void()> follower) {
    m_frameTypeProperty->onValueChanged(context, std::move(follower));
}

// The orientation menu follows this reset through the property's change, as it does a choice made
// in the menu.
void FrameEffectController::resetFrameType() {
    m_frameTypeProperty->resetValue();
}
// Leaves the frame type alone, so whether the menu may be used does not change.
void FrameEffectController::resetFrameOrientation() {
    m_frameOrientationProperty->resetValue();
}

} // namespace VtEditor
