// The base of every cursor and click effect panel of screen recordings: it sits under the cursor tab,
// counts the selected recordings that carry cursor effects, and keeps the panel's effect parameter
// properties by key ("radiusProperty"), each with its reset and a row of controls.
#pragma once

#include "editor/qt/properties/Effects/EffectController.h"

#include <string>
#include <vector>

namespace VtEditor {

class BoundField;
class ColorSwatchGrid;
class MaskedColorWell;
class VisualEffectProperty;

class CursorEffectController : public EffectController {
public:
    using EffectController::EffectController;

    // Selected screen recordings with at least one cursor effect, each counted once.
    int numMedia() const override;
    int panelType() const override { return e_PanelTypeCursor; }

    // The property bound to the key, or null.
    VisualEffectProperty* property(QString const& key) const;
    // Resets the property of the key (the panel's reset actions).
    void resetProperty(QString const& key);
    // The colour outlets of the panels with a colour; null in the others.
    ColorSwatchGrid* colorGrid() const { return m_colorGrid; }
    MaskedColorWell* maskedColorWell() const { return m_maskedColorWell; }

protected:
    // One row of the panel over a parameter of its effect: a number (a fraction shows in per cent)
    // with a slider and a field within the property's limits, or a colour with the swatch grid and
    // the masked colour well. Every row has its reset.
    enum class Shown { Number, Percent, Colour };
    struct EffectControl {
        char const* label;
        char const* key;
        std::string const& parameter;
        Shown shown;
        int decimals;
    };
    // The properties and rows, in order; the panel owns the properties. A colour row's grid and well
    // become the panel's colour outlets.
    void addEffectControls(std::vector<EffectControl> const& controls);

    ColorSwatchGrid* m_colorGrid = nullptr;
    MaskedColorWell* m_maskedColorWell = nullptr;

private:
    void addColorRow(QString const& label, QString const& key);

    std::vector<std::pair<QString, VisualEffectProperty*>> m_effectProperties;
};

// One of each cursor and click effect panel, in the inspector's order; the caller owns them.
std::vector<EffectController*>
createCursorEffectPanels(std::shared_ptr<AbstractPropertiesController> const& controller);

} // namespace VtEditor
