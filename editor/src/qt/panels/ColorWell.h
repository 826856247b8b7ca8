// A colour well: a control that shows one colour and, when clicked, becomes the active well of the
// application's one shared colour panel (a non-modal colour dialog), which from then on sends every
// colour the user chooses to the active wells. A click on an active well, closing the panel or taking
// the well off the screen ends its turn. Space and Return click the well from the keyboard. The
// wells' own controls (the swatches, the masked well) derive from it and draw their colour
// themselves. Main thread.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QColorDialog;

namespace VtEditor {

class ColorWell : public QWidget {
public:
    explicit ColorWell(QWidget* parent = nullptr);
    ~ColorWell() override;

    QColor const& color() const { return m_color; }
    // Shows the colour; tells no one. An invalid colour shows an empty well.
    virtual void setColor(QColor const& color);

    bool isActive() const { return m_active; }
    // Becomes an active well (the only one when exclusive) and shows the shared panel with its colour.
    virtual void activate(bool exclusive);
    virtual void deactivate();

    // Called with each colour the shared panel gives this well (after setColor): the user's choice.
    void onColorChosen(QObject* context, std::function<void(QColor const&)> follower);

    // The one colour panel of the application, made on first use.
    static QColorDialog* sharedColorPanel();
    // The wells the panel serves now, in the order they became active.
    static std::vector<ColorWell*> activeWells();

    QSize sizeHint() const override { return QSize(44, 22); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole look: by default a sunken frame with the colour inside (drawWellInside).
    virtual void drawRect(QPainter& painter, QRectF const& bounds);
    virtual void drawWellInside(QPainter& painter, QRectF const& inside);
    // A left press: active wells end, others become the only active one.
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A well taken off the screen (its panel left the inspector) ends its turn: the panel's colours
    // would otherwise go on changing a selection the user no longer sees it for.
    void hideEvent(QHideEvent* event) override;
    // What a click does; the swatches pick instead.
    virtual void clicked();
    // The shared panel's colour for this well: shown, then the followers told.
    void takeColorFrom(QColor const& color);

private:
    QColor m_color;
    bool m_active = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void(QColor const&)>>> m_followers;
};

} // namespace VtEditor
