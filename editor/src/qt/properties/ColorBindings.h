// The colour controls of the panels bound to a colour property: the swatch grid's colour and a colour
// well both show the property's merged colour (none without a selection or over differing colours),
// and a picked swatch or a colour chosen for the well sets it on every selected clip. A panel's colour
// row is a grid and a masked well side by side under the property's key. Main thread.
#pragma once

#include <QString>

class QWidget;

namespace VtEditor {

class CocoaProperty;
class ColorSwatchGrid;
class ColorWell;
class MaskedColorWell;

void bindColorGrid(ColorSwatchGrid* grid, CocoaProperty* property);
void bindColorWell(ColorWell* well, CocoaProperty* property);

struct ColorControls {
    ColorSwatchGrid* grid = nullptr;
    MaskedColorWell* well = nullptr;
};

// A woken grid named key + "Grid" and a masked well named key + "Well" with the mask pictures of the
// named images (maskName and maskName + "_Selected"), both children of the parent and bound to the
// property. The caller places them.
ColorControls makeColorControls(QWidget* parent, QString const& key, CocoaProperty* property,
                                QString const& maskName = "pui_CalloutFillPicker");

} // namespace VtEditor
