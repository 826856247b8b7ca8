// The inspector's callout panel: one class behind the five layouts "CalloutPanel", "ArrowPanel",
// "ShapePanel", "HighlightPanel" and "BlurPanel", each holding the controls its callouts have. It edits
// the fill (colour, solid or gradient, opacity), the outline (colour, dash, width, opacity), the corner
// radius, the two end shapes of an arrow and the clip's opacity of every selected callout, and gives
// shapes and callouts another look from the style templates ("calloutindices.plist" names them) as
// one undo step. Made once per inspector and layout; main thread.
#pragma once

#include "editor/qt/properties/PropertyPanelController.h"

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QPushButton;

namespace VtMediaLib {
class Callout;
class VectorNode;
template <class T> class refcount_ptr;
} // namespace VtMediaLib
namespace ZuMediaLib {
class ZuCommand;
}

namespace VtEditor {

class BoundPopUp;
class CocoaCalloutProperty;
class ColorSwatchGrid;
class MaskedColorWell;

class CalloutController : public PropertyPanelController {
public:
    using Template = VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const>;
    using CommandGenerator = std::function<std::shared_ptr<ZuMediaLib::ZuCommand>(
        std::shared_ptr<VtMediaLib::Callout const> const& callout, Template const& drawing,
        std::vector<std::string> const& extraNames)>;

    // The layout is one of the five names above.
    CalloutController(std::shared_ptr<AbstractPropertiesController> controller, QString const& nibName);
    ~CalloutController() override;

    int panelType() const override { return e_PanelTypeCallout; }

    // --- the properties, under the keys their controls are bound by
    // ------------------------------------------
    CocoaCalloutProperty* fillColorProperty() const { return m_fillColorProperty; }
    CocoaCalloutProperty* fillColorStyleProperty() const { return m_fillColorStyleProperty; }
    CocoaCalloutProperty* fillOpacityProperty() const { return m_fillOpacityProperty; }
    CocoaCalloutProperty* strokeColorProperty() const { return m_strokeColorProperty; }
    CocoaCalloutProperty* strokeStyleProperty() const { return m_strokeStyleProperty; }
    CocoaCalloutProperty* strokeWidthProperty() const { return m_strokeWidthProperty; }
    CocoaCalloutProperty* strokeOpacityProperty() const { return m_strokeOpacityProperty; }
    CocoaProperty* opacityProperty() const { return m_opacityProperty; }
    CocoaCalloutProperty* radiusProperty() const { return m_radiusProperty; }
    CocoaCalloutProperty* headStyleProperty() const { return m_headStyleProperty; }
    CocoaCalloutProperty* tailStyleProperty() const { return m_tailStyleProperty; }
    // The layout's style chooser, whose items carry the template indexes; none where the layout has none.
    QComboBox* fillStylePopUpButton() const { return m_fillStyle_PopUpButton; }
    ColorSwatchGrid* fillColorGrid() const { return m_fillColorGrid; }
    ColorSwatchGrid* outlineColorGrid() const { return m_outlineColorGrid; }
    MaskedColorWell* maskedFillWell() const { return m_maskedFillWell; }
    MaskedColorWell* maskedStrokeWell() const { return m_maskedStrokeWell; }
    bool canResetArrowStyle() const { return m_canResetArrowStyle; }

    // --- what the property messages do ---------------------------------------------------------------------
    void commandHistoryChangedPropertyMessage() override;
    void adjustUserInterfaceToPlayheadPropertyMessage(
        std::shared_ptr<AbstractCachedProjectState> const& state) override;
    // The chooser shows the template index of the first selected callout's kind (none for -1).
    void updateCalloutStyle();

    // --- the actions of the controls
    // ------------------------------------------------------------------------
    void changeShapeStyle(int tag);
    void changeCalloutStyle(int tag);
    void changeArrowStyles();
    void resetHeadStrokeTail();
    void resetFillColor();
    void resetFillStyle() {}
    void resetFillColorStyle();
    void resetFillOpacity();
    void resetStrokeColor();
    void resetStrokeStyle();
    void resetHeadStyle();
    void resetTailStyle();
    void resetStrokeWidth();
    void resetStrokeOpacity();
    void resetOpacity();
    void resetRadius();
    void didResetProperties() override;

    // The template drawing of the type ("Shape", "Callout") whose index is the tag, read with the
    // project's lock; none when no entry matches or the file is no drawing.
    Template vectorNodeForAnnotationOfType(std::string const& type, int tag) const;
    // Gives every selected callout of the type's family the template's look, one undo step for all.
    void changeStyleOfSelectedCalloutsOfType(std::string const& type, Template const& drawing,
                                             CommandGenerator const& commandGenerator);

private:
    CocoaCalloutProperty* makeCalloutProperty(std::string const& name, int type);
    void addStyleChooser(std::string const& type);
    BoundPopUp* addPopUpRow(QString const& label, QString const& key, QStringList const& items,
                            CocoaProperty* property, QString const& transformer);

    CocoaCalloutProperty* m_fillColorProperty;
    QComboBox* m_fillStyle_PopUpButton = nullptr;
    CocoaCalloutProperty* m_fillColorStyleProperty;
    BoundPopUp* m_fillColorStyle_PopUpButton = nullptr;
    CocoaCalloutProperty* m_fillOpacityProperty;
    CocoaCalloutProperty* m_strokeColorProperty;
    CocoaCalloutProperty* m_strokeStyleProperty;
    CocoaCalloutProperty* m_strokeWidthProperty;
    CocoaCalloutProperty* m_strokeOpacityProperty;
    CocoaProperty* m_opacityProperty;
    CocoaCalloutProperty* m_radiusProperty;
    CocoaCalloutProperty* m_headStyleProperty;
    CocoaCalloutProperty* m_tailStyleProperty;
    ColorSwatchGrid* m_fillColorGrid = nullptr;
    ColorSwatchGrid* m_outlineColorGrid = nullptr;
    MaskedColorWell* m_maskedStrokeWell = nullptr;
    MaskedColorWell* m_maskedFillWell = nullptr;
    QPushButton* m_resetHeadStrokeTailButton = nullptr;
    bool m_canResetArrowStyle = false;
};

} // namespace VtEditor
