// The base of every cursor and click effect panel of screen recordings: it sits under the cursor tab,
// counts the selected recordings that carry cursor effects, and keeps the panel's effect parameter
// properties by key ("radiusProperty"), each with its reset and a row of controls.
#pragma once

#include "editor/cocoa/properties/Effects/EffectController.h"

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
    // A property on the parameter of the panel's effect, owned by the panel.
    VisualEffectProperty* addEffectProperty(QString const& key, std::string const& parameter, int type);
    // A slider and field row over the property's limits; a fraction shows in per cent.
    BoundField* addEffectRow(QString const& label, QString const& key, bool percent, int decimals);
    // The colour row of the property: the swatch grid and the masked colour well, both bound to it,
    // and its reset. The grid and well become the panel's colour outlets.
    void addColorRow(QString const& label, QString const& key);

    ColorSwatchGrid* m_colorGrid = nullptr;
    MaskedColorWell* m_maskedColorWell = nullptr;

private:
    std::vector<std::pair<QString, VisualEffectProperty*>> m_effectProperties;
};

// One of each cursor and click effect panel, in the inspector's order; the caller owns them.
std::vector<EffectController*>
createCursorEffectPanels(std::shared_ptr<AbstractPropertiesController> const& controller);

} // namespace VtEditor
