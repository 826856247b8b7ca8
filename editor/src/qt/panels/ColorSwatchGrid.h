// The grid of eight colour swatches beside the panels' colour wells: one click on a swatch picks its
// colour as the grid's colour, which panels bind to a colour property, so the click changes the
// selection. The eight colours are the application default "ColorSwatchesFlag", shared by every grid:
// each grid re-reads them whenever they change. In the editable mode (the preferences window) a click
// opens the colour panel instead and the colour chosen there is stored back at the swatch's place.
// Swatches 1 to 4 form the upper row, 5 to 8 the lower. The grid owns its swatches; main thread.
#pragma once

#include "editor/qt/panels/ColorWell.h"

#include <array>
#include <memory>

namespace VtEditor {

struct SwatchColor;

// What a swatch tells the grid that owns it.
class InternalColorSwatchProtocal {
public:
    virtual ~InternalColorSwatchProtocal() = default;
    virtual void swatchSelectedColor(QColor const& color) = 0;
};

// Told after each pick in a grid.
class ColorSwatchProtocal {
public:
    virtual ~ColorSwatchProtocal() = default;
    virtual void selectedColor(QColor const& color) = 0;
};

// One swatch: a well without bezel that draws its colour as a rounded rectangle.
class ColorSwatch : public ColorWell {
public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    int storageIndex() const { return m_storageIndex; }
    void setStorageIndex(int index) { m_storageIndex = index; }
    bool disableColorPanel() const { return m_disableColorPanel; }
    void setDisableColorPanel(bool disable) { m_disableColorPanel = disable; }
    bool hasGradient() const { return m_hasGradient; }
    void setHasGradient(bool hasGradient);
    InternalColorSwatchProtocal* manager() const { return m_manager; }
    void setManager(InternalColorSwatchProtocal* manager) { m_manager = manager; }

    // Unless the colour panel is disabled, stores the colour at the swatch's index of the defaults
    // first; then shows it. A colour set as RGB is stored as RGB.
    void setColor(QColor const& color) override;
    // The same with the colour in its own model (a grey keeps its two components).
    void setSwatchColor(SwatchColor const& color);

    static QColor toQColor(SwatchColor const& color);
    static SwatchColor toSwatchColor(QColor const& color);

protected:
    void drawRect(QPainter& painter, QRectF const& bounds) override;
    void drawColorWithRect(QPainter& painter, QRectF const& rect);
    // No bezel and no inside: the rounded colour is the whole look.
    void drawWellInside(QPainter&, QRectF const&) override {}
    void clicked() override;

private:
    int m_storageIndex = 0;
    bool m_disableColorPanel = true;
    bool m_hasGradient = false;
    InternalColorSwatchProtocal* m_manager = nullptr;
};

class ColorSwatchGrid : public QWidget, public InternalColorSwatchProtocal {
public:
    // Only the view: the swatches come when the grid is woken (awakeFromNib).
    explicit ColorSwatchGrid(QWidget* parent = nullptr);
    ~ColorSwatchGrid() override;

    // The set-up of a grid loaded from its layout, in order: make, add, index and read the swatches,
    // place them, become their manager, and follow the stored colours.
    void awakeFromNib();

    // The colour last picked (or shown through a binding); invalid for none.
    QColor const& color() const { return m_color; }
    // Shows the colour as the grid's and tells the colour's followers.
    void setColor(QColor const& color);
    // Called after each change of color, picked or set.
    void onColorChanged(QObject* context, std::function<void()> follower);

    std::shared_ptr<ColorSwatchProtocal> const& watcher() const { return m_watcher; }
    void setWatcher(std::shared_ptr<ColorSwatchProtocal> watcher) { m_watcher = std::move(watcher); }
    bool hasGradient() const { return m_hasGradient; }
    void setHasGradient(bool hasGradient);
    bool disableColorPanel() const { return m_disableColorPanel; }
    void setDisableColorPanel(bool disable);
    // A binding that delivers no value for "hasGradient" turns it off; any other key is refused
    // (std::invalid_argument).
    void setNilValueForKey(QString const& key);

    void swatchSelectedColor(QColor const& color) override;

    // The eight swatches in order (empty before waking).
    std::vector<ColorSwatch*> swatches() const;

    void initSwatches();
    void addSwatchesAsSubviews();
    void setStorageIndex();
    void readSwatchColors();
    void setSwatchFrame();
    void setupResponder();

    QSize sizeHint() const override { return QSize(86, 42); }

private:
    QColor m_color;
    bool m_hasGradient = false;
    bool m_disableColorPanel = true;
    std::array<ColorSwatch*, 8> m_colorArray{};
    std::shared_ptr<ColorSwatchProtocal> m_watcher;
    bool m_observing = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_followers;
};

} // namespace VtEditor
