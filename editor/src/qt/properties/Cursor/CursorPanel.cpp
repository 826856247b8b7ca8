/*
 * Builds two number rows, scale and opacity, over two clip parameters and keeps their widgets
 * enabled only while the selection's analysis counts a clip that supports cursor opacity. The
 * constructor collects those widgets once; each status or playhead message then asks the analysis
 * again and passes the answer to them.
 */
#include "editor/qt/properties/Cursor/CursorPanel.h"

#include "editor/core/properties/AbstractPropertiesController.h"
#include "editor/core/properties/PropertyDefaultsRegistry.h"
#include "editor/qt/properties/CocoaParameterProperty.h"
#include "editor/qt/properties/PropertyBindings.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace VtEditor {

CursorPanel::CursorPanel(std::shared_ptr<AbstractPropertiesController> controller)
    : PropertyPanelController(std::move(controller), "CursorPanel") {
    // Both parameters have the fixed default 1, as a single-precision number.
    auto const make = [this](std::string const& parameter) -> CocoaProperty* {
        // The float 1 is widened to double to match the property's declared type; 1.0f converts
        // exactly.
        auto* property = new VisualMediaProperty(this, parameter, CocoaProperty::e_PropertyTypeDouble,
                                                 static_cast<double>(1.0f));
        property->setParent(this);
        addPropertyObject(property);
        return property;
    };
    m_scaleProperty = make(PropertyDefaultsRegistry::cursorScaleParameterName);
    m_opacityProperty = make(PropertyDefaultsRegistry::cursorOpacityParameterName);

    // Taken before the rows are added, so the loop below visits only the rows made here.
    int const first = grid()->rowCount();
    // The limits are in shown percent, so the default of 1 reads as 100 and the scale's upper
    // limit of 500 stands for 5.
    addNumberRow("Cursor Scale", "scaleProperty", m_scaleProperty, "ScaleByOneHundredTransformer", 0.0, 500.0,
                 0, true);
    addNumberRow("Cursor Opacity", "opacityProperty", m_opacityProperty, "ScaleByOneHundredTransformer", 0.0,
                 100.0, 0, true);
    // The labels, sliders and fields follow whether the cursor can be edited; the reset buttons
    // follow their properties.
    for (int row = first; row < grid()->rowCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            // Empty cells and items that hold no widget, such as nested layouts, are passed over.
            if (QLayoutItem* item = grid()->itemAtPosition(row, column); item && item->widget())
                m_cursorControls.push_back(item->widget());
        }
    }
    // Comes after the rows, since the size hint has to count them.
    resize(307, sizeHint().height());
}

bool CursorPanel::enableCursorProperties() const {
    // One supporting clip is enough, and the same count governs both the scale and the opacity
    // row.
    return modelController()->currentAnalysis().clipsSupportingCursorOpacity > 0;
}

void CursorPanel::followEnableCursorProperties() {
    bool const enabled = enableCursorProperties();
    for (QWidget* control : m_cursorControls)
        control->setEnabled(enabled);
}

void CursorPanel::formatStatusMessage() {
    auto const& analysis = modelController()->currentAnalysis();
    setSelectionStatus(statusForSelection(analysis.mediaName, analysis.videoFiles));
    followEnableCursorProperties();
}

void CursorPanel::adjustUserInterfaceToPlayheadPropertyMessage(
    std::shared_ptr<AbstractCachedProjectState> const& state) {
    // Support can change without a new status message, so the enabled state is refreshed here too,
    // before the base class handles the playhead.
    followEnableCursorProperties();
    PropertyPanelController::adjustUserInterfaceToPlayheadPropertyMessage(state);
}

void CursorPanel::resetScale() {
    m_scaleProperty->resetValue();
}

void CursorPanel::resetOpacity() {
    m_opacityProperty->resetValue();
}

} // namespace VtEditor
