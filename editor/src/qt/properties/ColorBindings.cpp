/*
 * Ties a colour grid and a colour well to one property in both directions. For each control a show
 * function copies the property's value into it, run once at binding time and again on every value
 * change, while a colour picked in the control goes back through the property's setValue. The
 * widgets hold no link to each other: a pick in one reaches the other through the property's
 * change callback.
 */
#include "editor/qt/properties/ColorBindings.h"

#include "editor/qt/panels/ColorSwatchGrid.h"
#include "editor/qt/panels/MaskedColorWell.h"
#include "editor/qt/properties/CocoaProperty.h"
#include "editor/qt/widgets/CocoaNamedImage.h"

#include <memory>

namespace VtEditor {

namespace {

// A marker stands in for a value that is no single colour, so it becomes an invalid QColor rather
// than being converted.
QColor shownColor(QVariant const& value) {
    return CocoaProperty::isMarker(value) ? QColor() : value.value<QColor>();
}

} // namespace

void bindColorGrid(ColorSwatchGrid* grid, CocoaProperty* property) {
    // The callbacks can outlive the property, so they hold a QPointer, which turns null when the
    // property is destroyed, and test it first.
    QPointer<CocoaProperty> bound(property);
    // Set while the grid shows the property's colour, which is no pick.
    auto updating = std::make_shared<bool>(false);
    auto const show = [grid, bound, updating] {
        if (!bound)
            return;
        *updating = true;
        QVariant const value = bound->value();
        grid->setEnabled(!CocoaProperty::isNoSelection(value));
        grid->setColor(shownColor(value));
        *updating = false;
    };
    property->onValueChanged(grid, show);
    // An invalid grid colour, as show sets for a marker, is never written to the property.
    grid->onColorChanged(grid, [grid, bound, updating] {
        if (!*updating && bound && grid->color().isValid())
            bound->setValue(grid->color());
    });
    show();
}

void bindColorWell(ColorWell* well, CocoaProperty* property) {
    QPointer<CocoaProperty> bound(property);
    auto const show = [well, bound] {
        if (!bound)
            return;
        QVariant const value = bound->value();
        well->setEnabled(!CocoaProperty::isNoSelection(value));
        well->setColor(shownColor(value));
    };
    property->onValueChanged(well, show);
    well->onColorChosen(well, [bound](QColor const& color) {
        if (bound && color.isValid())
            bound->setValue(color);
    });
    // The callback reports later changes only, so the present value is shown here.
    show();
}

ColorControls makeColorControls(QWidget* parent, QString const& key, CocoaProperty* property,
                                QString const& maskName) {
    ColorControls controls;
    controls.grid = new ColorSwatchGrid(parent);
    controls.grid->setObjectName(key + "Grid");
    controls.grid->setAccessibleName(key + "Grid");
    controls.grid->awakeFromNib();
    bindColorGrid(controls.grid, property);
    controls.well = new MaskedColorWell(parent);
    controls.well->setObjectName(key + "Well");
    controls.well->setAccessibleName(key + "Well");
    controls.well->setImageMask(namedImage(maskName.toStdString()));
    controls.well->setSelectedMask(namedImage(maskName.toStdString() + "_Selected"));
    controls.well->setFixedSize(44, 42);
    bindColorWell(controls.well, property);
    return controls;
}

} // namespace VtEditor
