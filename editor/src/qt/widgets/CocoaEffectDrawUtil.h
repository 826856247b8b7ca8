// The drawing an effect drawer's bars share: a bar from its left cap, repeated middle and right cap
// images (the middle alone when the bar is too narrow for its caps), the effect's name with a
// shadow, and the trim grippers at its ends; and the image set every selected effect bar is drawn
// with. Main thread only.
#pragma once

#include "editor/core/datatypes/Rect.h"

#include <QImage>
#include <QRectF>
#include <map>
#include <memory>
#include <string>

class QPainter;

namespace VtEditor {

// Images by key: "left", "repeat", "right", and for the clip speed "left_selected", "right_selected".
using EffectImageSet = std::map<std::string, QImage>;

class CocoaEffectDrawUtil {
public:
    // The visible rectangle and the geometry are in the view's coordinates.
    static void drawEffect(QPainter& painter, QRectF const& visible, Rect const& geometry,
                           std::string const& name, bool selected, bool hideLeftGripper,
                           bool hideRightGripper, QImage const& left, QImage const& repeat,
                           QImage const& right);
    // A bar as tall as the visible part when that exceeds the cap image by more than 4, else the cap's.
    static double barHeight(QRectF const& visible, QImage const& left);
    // The three images into the rectangle, the caps at its ends.
    static void drawThreePart(QPainter& painter, QRectF const& rect, QImage const& left, QImage const& repeat,
                              QImage const& right);
    static void drawEffectName(QPainter& painter, QRectF const& rect, double dx, double dy,
                               std::string const& name, bool selected);
    // Made once: "SelectionLeftEdge", "SelectionRepeat", "SelectionRightEdge".
    static std::shared_ptr<EffectImageSet const> colorsForSelectedEffect();
    // The image under the key; a null image when the set has none.
    static QImage const& image(EffectImageSet const& set, std::string const& key);
};

} // namespace VtEditor
