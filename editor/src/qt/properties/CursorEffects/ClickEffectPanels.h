// The panels of the click effects of screen recordings: animations drawn at the cursor when the
// recorded button goes down, in five styles (rings, ripple, warp, target, scope), each for the left
// and the right button. Every click panel has the checkbox that says whether part of the animation
// plays before the click: it follows the share that plays after it ("postClickPercent"), off at the
// whole animation after the click, mixed over differing shares; turning it off sets the share to the
// whole, turning it on brings back each clip's former share. A style's panel owns the style's
// properties; the left and right panels only name their effect. A selected recording made where the
// desktop showed the recorder no clicks (Wayland) has none to animate: the panel says why.
#pragma once

#include "editor/qt/properties/CursorEffects/CursorEffectController.h"

class QCheckBox;
class QLabel;

namespace VtEditor {

class CocoaProperty;

class ClickEffectController : public CursorEffectController {
public:
    ClickEffectController(std::shared_ptr<AbstractPropertiesController> controller, std::string effectDefName,
                          QString const& nibName, QString localizedEffectName);
    ~ClickEffectController() override;

    CocoaProperty* postClickPercentProperty() const { return m_postClickPercentProperty; }
    QCheckBox* showEffectCheckbox() const { return m_showEffectCheckbox; }
    // The line that says why the selected recordings have no clicks; hidden while they have them.
    QLabel* noClicksLabel() const { return m_noClicksLabel; }

    void togglePreClick();
    void resetPostClickPercent();
    // The checkbox shows the property: mixed over differing values, on while the share is below the
    // maximum (compared as whole numbers), off at the maximum.
    static void adjustCheckboxToProperty(QCheckBox* checkbox, CocoaProperty* property);
    // The checkbox's state written to the property: off sets the maximum, on or mixed resets.
    static void adjustPropertyToCheckbox(CocoaProperty* property, QCheckBox* checkbox);

    // The panel's height follows the selection's recordings before the inspector places it.
    void setMedia(std::shared_ptr<VtMediaLib::Media const> clip,
                  std::shared_ptr<VtMediaLib::Effect const> effect) override;
    void activatePanel() override;
    void deactivatePanel() override;

protected:
    // The checkbox row, then the ease rows and the delete button.
    void finishClickLayout();

private:
    // Shows the line over a selection that holds a recording whose clicks the desktop kept back.
    void showWhyNoClicks();

    CocoaProperty* m_postClickPercentProperty = nullptr;
    QCheckBox* m_showEffectCheckbox = nullptr;
    QLabel* m_noClicksLabel = nullptr;
    bool m_observing = false;
};

// Rings, target and scope: colour, colour opacity, radius, scale and click length.
class ClickColouredStyleController : public ClickEffectController {
public:
    CocoaProperty* colorProperty() const;
    void resetColor() { resetProperty("colorProperty"); }
    void resetColorOpacity() { resetProperty("colorOpacityProperty"); }
    void resetRadius() { resetProperty("radiusProperty"); }
    void resetScale() { resetProperty("scaleProperty"); }
    void resetClickDuration() { resetProperty("clickDurationProperty"); }

protected:
    ClickColouredStyleController(std::shared_ptr<AbstractPropertiesController> controller,
                                 std::string effectDefName, QString const& nibName,
                                 QString localizedEffectName);
};

// Ripple and warp: radius, scale and click length.
class ClickPlainStyleController : public ClickEffectController {
public:
    void resetRadius() { resetProperty("radiusProperty"); }
    void resetScale() { resetProperty("scaleProperty"); }
    void resetClickDuration() { resetProperty("clickDurationProperty"); }

protected:
    ClickPlainStyleController(std::shared_ptr<AbstractPropertiesController> controller,
                              std::string effectDefName, QString const& nibName, QString localizedEffectName);
};

class ClickRingsController : public ClickColouredStyleController {
protected:
    ClickRingsController(std::shared_ptr<AbstractPropertiesController> controller, std::string effectDefName);
};

class ClickTargetController : public ClickColouredStyleController {
protected:
    ClickTargetController(std::shared_ptr<AbstractPropertiesController> controller,
                          std::string effectDefName);
};

class ClickScopeController : public ClickColouredStyleController {
protected:
    ClickScopeController(std::shared_ptr<AbstractPropertiesController> controller, std::string effectDefName);
};

class ClickRippleController : public ClickPlainStyleController {
protected:
    ClickRippleController(std::shared_ptr<AbstractPropertiesController> controller,
                          std::string effectDefName);
};

class ClickWarpController : public ClickPlainStyleController {
protected:
    ClickWarpController(std::shared_ptr<AbstractPropertiesController> controller, std::string effectDefName);
};

// The ten panels the inspector makes, one per effect.
#define VT_CLICK_EFFECT_PANEL(Name, Style)                                                                   \
    class Name##Controller : public Style##Controller {                                                      \
    public:                                                                                                  \
        explicit Name##Controller(std::shared_ptr<AbstractPropertiesController> controller);                 \
        static std::string const& effectName();                                                              \
    };
VT_CLICK_EFFECT_PANEL(LeftClickRings, ClickRings)
VT_CLICK_EFFECT_PANEL(RightClickRings, ClickRings)
VT_CLICK_EFFECT_PANEL(LeftClickRipple, ClickRipple)
VT_CLICK_EFFECT_PANEL(RightClickRipple, ClickRipple)
VT_CLICK_EFFECT_PANEL(LeftClickWarp, ClickWarp)
VT_CLICK_EFFECT_PANEL(RightClickWarp, ClickWarp)
VT_CLICK_EFFECT_PANEL(LeftClickTarget, ClickTarget)
VT_CLICK_EFFECT_PANEL(RightClickTarget, ClickTarget)
VT_CLICK_EFFECT_PANEL(LeftClickScope, ClickScope)
VT_CLICK_EFFECT_PANEL(RightClickScope, ClickScope)
#undef VT_CLICK_EFFECT_PANEL

} // namespace VtEditor
