// The chroma key panel, "Remove a Color": the tolerance, softness, colour compensation and defringe
// of the effect, its key colour in a colour well, and whether the effect is inverted. The key colour
// can also be picked anywhere on the screen with the magnifier button's picker; a pick is one undo
// step on every selected clip's key colour, a cancelled pick changes nothing. Made once per
// inspector; main thread.
#pragma once

#include "editor/qt/properties/ChromaKey/MagnifierView.h"
#include "editor/qt/properties/Effects/VisualEffectPanels.h"
#include "editor/qt/widgets/BorderlessWindow.h"

#include <QPointer>

class QCheckBox;
class QToolButton;

namespace VtEditor {

class ChromaKeyController : public VisualEffectPanel, public MagnifierViewDelegate {
public:
    explicit ChromaKeyController(std::shared_ptr<AbstractPropertiesController> controller);
    ~ChromaKeyController() override;

    VisualEffectProperty* toleranceProperty() const { return m_toleranceProperty; }
    VisualEffectProperty* softnessProperty() const { return m_softnessProperty; }
    VisualEffectProperty* clrCompensateProperty() const { return m_clrCompensateProperty; }
    VisualEffectProperty* defringeProperty() const { return m_defringeProperty; }
    VisualEffectProperty* colorProperty() const { return m_colorProperty; }
    VisualEffectProperty* invertEffectProperty() const { return m_invertEffectProperty; }
    MaskedColorWell* maskedColorWell() const { return m_maskedColorWell; }
    QCheckBox* invertEffectCheckbox() const { return m_invertEffectCheckbox; }
    QToolButton* magnifierButton() const { return m_magnifierButton; }
    // The picker's window while a pick is under way.
    BorderlessWindow* magnifier() const { return m_magnifier; }

    void activatePanel() override;
    void deactivatePanel() override;

    // The check box follows the invert value: on at the maximum, off below, mixed over differing
    // values or without any.
    void updateInvertEffectCheckbox();
    // The check box's action: on or mixed sets 1, off sets 0.
    void toggleInvertEffect();
    // The magnifier button's action: opens the picker.
    void pickColor();
    void colorSelected(std::optional<QColor> const& color) override;

    void resetTolerance();
    void resetSoftness();
    void resetColorCompensation();
    void resetDefringe();
    void resetColor();
    void resetInvertEffect();

private:
    VisualEffectProperty* m_toleranceProperty;
    VisualEffectProperty* m_softnessProperty;
    VisualEffectProperty* m_clrCompensateProperty;
    VisualEffectProperty* m_defringeProperty;
    VisualEffectProperty* m_colorProperty;
    VisualEffectProperty* m_invertEffectProperty;
    MaskedColorWell* m_maskedColorWell = nullptr;
    QCheckBox* m_invertEffectCheckbox = nullptr;
    QToolButton* m_magnifierButton = nullptr;
    QPointer<BorderlessWindow> m_magnifier;
};

} // namespace VtEditor
