/*
 * Extends the plain well with its own look and with a process-wide pointer to the masked well
 * activated last. Painting fills the control with the colour and lays a mask picture over it,
 * chosen by the active state. The activate and deactivate overrides keep the pointer in step with
 * the base class's list.
 */
#include "editor/qt/panels/MaskedColorWell.h"

#include "editor/qt/properties/PropertiesUtil.h"

#include <QPainter>
#include <QPainterPath>
#include <stdexcept>

namespace VtEditor {

namespace {

// Not owned: a well clears it when it stops being active or goes.
MaskedColorWell* s_activeMaskedWell = nullptr;

} // namespace

MaskedColorWell::MaskedColorWell(QWidget* parent) : ColorWell(parent) {}

MaskedColorWell::~MaskedColorWell() {
    // Must run here: the base destructor clears its own list but knows nothing of
    // s_activeMaskedWell, which would be left dangling.
    deactivate();
}

void MaskedColorWell::setImageMask(QImage const& mask) {
    m_imageMask = mask;
    update();
}

void MaskedColorWell::setSelectedMask(QImage const& mask) {
    m_selectedMask = mask;
    update();
}

void MaskedColorWell::setHasGradient(bool hasGradient) {
    m_hasGradient = hasGradient;
    update();
}

void MaskedColorWell::setNilValueForKey(QString const& key) {
    if (key != "hasGradient")
        throw std::invalid_argument("MaskedColorWell: no nil value for key " + key.toStdString());
    setHasGradient(false);
}

void MaskedColorWell::activate(bool exclusive) {
    ColorWell::activate(exclusive);
    // Set after the base call, which may deactivate the previous masked well and so clear the
    // pointer.
    s_activeMaskedWell = this;
}

void MaskedColorWell::deactivate() {
    // Wells can be active together when activated non-exclusively, so one that ends must not clear
    // a pointer that has passed to another.
    if (s_activeMaskedWell == this)
        s_activeMaskedWell = nullptr;
    ColorWell::deactivate();
}

MaskedColorWell* MaskedColorWell::activeColorWell() {
    return s_activeMaskedWell;
}

void MaskedColorWell::drawRect(QPainter& painter, QRectF const& bounds) {
    drawColorWithRect(painter, bounds);
    drawState(painter);
}

void MaskedColorWell::drawColorWithRect(QPainter& painter, QRectF const& rect) {
    if (!color().isValid())
        return;
    if (m_hasGradient) {
        QPainterPath path;
        path.addRect(rect);
        PropertiesUtil::drawGradient(painter, PropertiesUtil::gradientForColor(color()), path, 90);
    } else {
        painter.fillRect(rect, color());
    }
}

void MaskedColorWell::drawState(QPainter& painter) {
    // Without a selected mask, an active well keeps its ordinary one.
    if (isActive() && !m_selectedMask.isNull())
        drawOverlayImage(painter, m_selectedMask);
    else
        drawOverlayImage(painter, m_imageMask);
}

void MaskedColorWell::drawOverlayImage(QPainter& painter, QImage const& image) {
    if (image.isNull())
        return;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    // The picture is stretched to the whole control; the colour shows only where the picture is
    // transparent.
    painter.drawImage(QRectF(0, 0, width(), height()), image);
}

} // namespace VtEditor
