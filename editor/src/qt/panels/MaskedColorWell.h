// The panels' colour well: its colour fills the whole control (flat, or shaded with the swatch
// gradient) under a mask picture that gives it its frame, a second picture while it is active. The
// process knows which masked well is active, so the canvas text editor can take colour-panel changes
// only while the text panel's well (named textPanelColorWellName) is the one. Main thread.
#pragma once

#include "editor/qt/panels/ColorWell.h"

#include <QImage>
#include <QString>

namespace VtEditor {

class MaskedColorWell : public ColorWell {
public:
    explicit MaskedColorWell(QWidget* parent = nullptr);
    ~MaskedColorWell() override;

    QImage const& imageMask() const { return m_imageMask; }
    void setImageMask(QImage const& mask);
    QImage const& selectedMask() const { return m_selectedMask; }
    void setSelectedMask(QImage const& mask);
    bool hasGradient() const { return m_hasGradient; }
    void setHasGradient(bool hasGradient);
    // A binding that delivers no value for "hasGradient" turns it off; any other key is refused
    // (std::invalid_argument).
    void setNilValueForKey(QString const& key);
    QString const& name() const { return m_name; }
    void setName(QString const& name) { m_name = name; }

    void activate(bool exclusive) override;
    void deactivate() override;

    // The masked well that is active now, or null.
    static MaskedColorWell* activeColorWell();
    static QString textPanelColorWellName() { return "textPanelColorWell"; }

protected:
    void drawRect(QPainter& painter, QRectF const& bounds) override;
    void drawColorWithRect(QPainter& painter, QRectF const& rect);
    void drawState(QPainter& painter);
    void drawOverlayImage(QPainter& painter, QImage const& image);

private:
    QImage m_imageMask;
    QImage m_selectedMask;
    bool m_hasGradient = false;
    QString m_name;
};

} // namespace VtEditor
