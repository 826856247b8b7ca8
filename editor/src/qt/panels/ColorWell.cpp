/*
 * Keeps the process-wide list of active wells and routes the one shared colour dialog to them.
 * Activating a well puts it on the list and loads its colour into the dialog; each colour chosen
 * there then goes through takeColorFrom to the wells on the list, which show it and tell their
 * followers. A well leaves the list by deactivate or, at the latest, in its destructor.
 */
#include "editor/qt/panels/ColorWell.h"

#include <QColorDialog>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace VtEditor {

namespace {

std::vector<QPointer<ColorWell>>& activeWellList() {
    static std::vector<QPointer<ColorWell>> wells;
    return wells;
}

// Set while a well hands its own colour to the panel, so that the panel's echo of it is no choice.
bool s_showingWellColour = false;

} // namespace

ColorWell::ColorWell(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

ColorWell::~ColorWell() {
    auto& wells = activeWellList();
    // Also drops entries whose well has already gone.
    wells.erase(std::remove_if(wells.begin(), wells.end(),
                               [this](QPointer<ColorWell> const& well) { return !well || well == this; }),
                wells.end());
}

void ColorWell::setColor(QColor const& color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QColorDialog* ColorWell::sharedColorPanel() {
    // Kept for the life of the process, as the platform keeps its colour panel.
    static QPointer<QColorDialog> panel;
    // The panel has no parent; should it ever be destroyed, the QPointer turns null and the next
    // call builds and connects a new one.
    if (!panel) {
        panel = new QColorDialog();
        panel->setObjectName("sharedColorPanel");
        panel->setOption(QColorDialog::ShowAlphaChannel);
        panel->setOption(QColorDialog::NoButtons);
        panel->setOption(QColorDialog::DontUseNativeDialog);
        panel->setModal(false);
        QObject::connect(panel, &QColorDialog::currentColorChanged, panel, [](QColor const& color) {
            if (s_showingWellColour)
                return;
            for (ColorWell* well : activeWells())
                well->takeColorFrom(color);
        });
        // Closing the panel ends every well's turn.
        QObject::connect(panel, &QDialog::finished, panel, [] {
            // activeWells returns a copy, so deactivate can erase from the real list while this
            // loop runs.
            for (ColorWell* well : activeWells())
                well->deactivate();
        });
    }
    return panel;
}

std::vector<ColorWell*> ColorWell::activeWells() {
    std::vector<ColorWell*> wells;
    for (QPointer<ColorWell> const& well : activeWellList()) {
        if (well)
            wells.push_back(well);
    }
    return wells;
}

void ColorWell::activate(bool exclusive) {
    if (exclusive) {
        for (ColorWell* well : activeWells()) {
            if (well != this)
                well->deactivate();
        }
    }
    // A well that is already active is not listed twice, but its colour is still loaded and the
    // panel raised again.
    if (!m_active) {
        m_active = true;
        activeWellList().emplace_back(this);
        update();
    }
    QColorDialog* panel = sharedColorPanel();
    // setCurrentColor emits currentColorChanged before it returns. Without the flag, that would
    // count as a choice and reach the followers of the active wells. A well with an invalid colour
    // leaves the panel's colour as it was.
    s_showingWellColour = true;
    if (m_color.isValid())
        panel->setCurrentColor(m_color);
    s_showingWellColour = false;
    panel->show();
    panel->raise();
}

void ColorWell::deactivate() {
    if (!m_active)
        return;
    // The panel stays open; this well merely stops receiving its colours.
    m_active = false;
    auto& wells = activeWellList();
    wells.erase(std::remove_if(wells.begin(), wells.end(),
                               [this](QPointer<ColorWell> const& well) { return !well || well == this; }),
                wells.end());
    update();
}

void ColorWell::onColorChosen(QObject* context, std::function<void(QColor const&)> follower) {
    // The context is the follower's lifetime guard: once it is destroyed, or if it was null from
    // the start, the follower is skipped.
    m_followers.emplace_back(context, std::move(follower));
}

void ColorWell::takeColorFrom(QColor const& color) {
    setColor(color);
    // Iterates over a copy, because a follower may register another one and so reallocate
    // m_followers.
    auto const followers = m_followers;
    for (auto const& [context, follower] : followers) {
        if (context)
            follower(color);
    }
}

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawRect(painter, QRectF(rect()));
}

void ColorWell::drawRect(QPainter& painter, QRectF const& bounds) {
    painter.setPen(QPen(palette().color(isActive() ? QPalette::Highlight : QPalette::Mid), 1));
    painter.setBrush(palette().color(QPalette::Button));
    // The half-point inset centres the one-point pen on whole pixels. The inside is inset by 4, so
    // a 44 by 22 well shows 36 by 14 of colour.
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
    drawWellInside(painter, bounds.adjusted(4, 4, -4, -4));
}

void ColorWell::drawWellInside(QPainter& painter, QRectF const& inside) {
    if (m_color.isValid())
        painter.fillRect(inside, m_color);
}

void ColorWell::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    clicked();
}

void ColorWell::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ColorWell::hideEvent(QHideEvent* event) {
    // A minimised window hides its wells too; they keep their turn.
    if (!event->spontaneous())
        deactivate();
    QWidget::hideEvent(event);
}

void ColorWell::clicked() {
    if (m_active)
        deactivate();
    else
        activate(true);
}

} // namespace VtEditor
