// The visual effect panels: colour adjustment, colourise, glow, reflection, window spotlight, sepia,
// drop shadow and device frame. Each edits its effect's parameters on every selected clip that carries
// it, a row per parameter within the catalogue's limits, plus the ease lengths and the delete button
// of every effect panel. The colour panels add the swatch grid and the masked well; the drop shadow
// its angle dial (clock-face degrees over the model's radians); the device frame its frame and
// orientation menus. Made once per inspector; main thread.
#pragma once

#include "editor/qt/properties/CocoaEffectProperty.h"
#include "editor/qt/properties/Effects/EffectController.h"

namespace VtEditor {

class BoundPopUp;
class ColorSwatchGrid;
class MaskedColorWell;
class ObjectRotationSliderControl;
class ValueTransformer;

// The shared making of a visual effect panel's properties.
class VisualEffectPanel : public VisualEffectController {
public:
    using VisualEffectController::VisualEffectController;

protected:
    // A property of the panel's effect, owned by the panel, in the order made.
    VisualEffectProperty* makeProperty(std::string const& parameter,
                                       int type = CocoaProperty::e_PropertyTypeDouble);
};

class ColorAdjustmentController : public VisualEffectPanel {
public:
    explicit ColorAdjustmentController(std::shared_ptr<AbstractPropertiesController> controller);
    VisualEffectProperty* brightnessProperty() const { return m_brightnessProperty; }
    VisualEffectProperty* contrastProperty() const { return m_contrastProperty; }
    VisualEffectProperty* saturationProperty() const { return m_saturationProperty; }
    void resetBrightness();
    void resetContrast();
    void resetSaturation();

private:
    VisualEffectProperty* m_brightnessProperty;
    VisualEffectProperty* m_contrastProperty;
    VisualEffectProperty* m_saturationProperty;
};

class ColorizeController : public VisualEffectPanel {
public:
    explicit ColorizeController(std::shared_ptr<AbstractPropertiesController> controller);
    VisualEffectProperty* amountProperty() const { return m_amountProperty; }
    VisualEffectProperty* colorProperty() const { return m_colorProperty; }
    ColorSwatchGrid* colorGrid() const { return m_colorGrid; }
    MaskedColorWell* maskedColorWell() const { return m_maskedColorWell; }
    void resetAmount();
    void resetColor();

private:
    VisualEffectProperty* m_amountProperty;
    VisualEffectProperty* m_colorProperty;
    ColorSwatchGrid* m_colorGrid = nullptr;
    MaskedColorWell* m_maskedColorWell = nullptr;
};

class GlowController : public VisualEffectPanel {
public:
    explicit GlowController(std::shared_ptr<AbstractPropertiesController> controller);
    VisualEffectProperty* radiusProperty() const { return m_radiusProperty; }
    VisualEffectProperty* intensityProperty() const { return m_intensityProperty; }
    void resetRadius();
    void resetIntensity();

private:
    VisualEffectProperty* m_radiusProperty;
    VisualEffectProperty* m_intensityProperty;
};

class ReflectionController : public VisualEffectPanel {
public:
    explicit ReflectionController(std::shared_ptr<AbstractPropertiesController> controller);
    VisualEffectProperty* opacityProperty() const { return m_opacityProperty; }
    VisualEffectProperty* distanceProperty() const { return m_distanceProperty; }
    void resetDistance();
    void resetOpacity();

private:
    VisualEffectProperty* m_opacityProperty;
    VisualEffectProperty* m_distanceProperty;
};

// Its layout is "WindowSpotlight"; it is filed under its effect's name "FrontMostWindowHighlight".
class WindowSpotlightController : public VisualEffectPanel {
public:
    explicit WindowSpotlightController(std::shared_ptr<AbstractPropertiesController> controller);
    VisualEffectProperty* zoomUpProperty() const { return m_zoomUpProperty; }
    VisualEffectProperty* opacityProperty() const { return m_opacityProperty; }
    VisualEffectProperty* blurProperty() const { return m_blurProperty; }
    void resetZoomUp();
    void resetOpacity();
    void resetBlur();

private:
    VisualEffectProperty* m_zoomUpProperty;
    VisualEffectProperty* m_opacityProperty;
    VisualEffectProperty* m_blurProperty;
};

class SepiaController : public VisualEffectPanel {
public:
    explicit SepiaController(std::shared_ptr<AbstractPropertiesController> controller);
    VisualEffectProperty* intensityProperty() const { return m_intensityProperty; }
    void resetIntensity();

private:
    VisualEffectProperty* m_intensityProperty;
};

class DropShadowController : public VisualEffectPanel {
public:
    explicit DropShadowController(std::shared_ptr<AbstractPropertiesController> controller);
    VisualEffectProperty* angleProperty() const { return m_angleProperty; }
    VisualEffectProperty* offsetProperty() const { return m_offsetProperty; }
    VisualEffectProperty* blurProperty() const { return m_blurProperty; }
    VisualEffectProperty* opacityProperty() const { return m_opacityProperty; }
    VisualEffectProperty* colorProperty() const { return m_colorProperty; }
    ObjectRotationSliderControl* angleObjectSlider() const { return m_angleObjectSlider; }
    ColorSwatchGrid* colorGrid() const { return m_colorGrid; }
    MaskedColorWell* maskedColorWell() const { return m_maskedColorWell; }
    // The dial's action: its clock-face degrees as the model's radians on the angle.
    void setSliderAngle(ObjectRotationSliderControl* sender);
    void resetAngle();
    void resetOffset();
    void resetBlur();
    void resetOpacity();
    void resetColor();

private:
    VisualEffectProperty* m_angleProperty;
    VisualEffectProperty* m_offsetProperty;
    VisualEffectProperty* m_blurProperty;
    VisualEffectProperty* m_opacityProperty;
    VisualEffectProperty* m_colorProperty;
    ObjectRotationSliderControl* m_angleObjectSlider = nullptr;
    ColorSwatchGrid* m_colorGrid = nullptr;
    MaskedColorWell* m_maskedColorWell = nullptr;
    std::unique_ptr<ValueTransformer> m_angleTransformer;
};

class FrameEffectController : public VisualEffectPanel {
public:
    explicit FrameEffectController(std::shared_ptr<AbstractPropertiesController> controller);
    ~FrameEffectController() override;
    VisualEffectProperty* frameTypeProperty() const { return m_frameTypeProperty; }
    VisualEffectProperty* frameOrientationProperty() const { return m_frameOrientationProperty; }
    // Whether the frame type shown has a landscape form: the phones and tablets.
    bool isHorizontalAllowed() const;
    static bool frameTypeHasHorizontalOrientation(QVariant const& frameType);
    // Called whenever isHorizontalAllowed may have changed (the frame type changed).
    void onHorizontalAllowedChanged(QObject* context, std::function<void()> follower);
    BoundPopUp* frameTypePopUp() const { return m_frameTypePopUp; }
    BoundPopUp* frameOrientationPopUp() const { return m_frameOrientationPopUp; }
    void resetFrameType();
    void resetFrameOrientation();

private:
    VisualEffectProperty* m_frameTypeProperty;
    VisualEffectProperty* m_frameOrientationProperty;
    BoundPopUp* m_frameTypePopUp = nullptr;
    BoundPopUp* m_frameOrientationPopUp = nullptr;
};

} // namespace VtEditor
