/*
 * Shows two rows of four colour swatches, filled from the preferences and refilled when the stored
 * colours change. awakeFromNib() builds and connects them; before it the grid has no swatches, and
 * settings made on it are kept for later. With the colour panel enabled, a swatch stores the
 * colour it is given and passes a click on to ColorWell. With the panel disabled it stores
 * nothing, and a click hands its colour to the grid, which tells its followers and then its
 * watcher.
 */
#include "editor/qt/panels/ColorSwatchGrid.h"

#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/properties/PropertiesUtil.h"

#include <QPainter>
#include <QPainterPath>
#include <set>
#include <stdexcept>

namespace VtEditor {

namespace {

QString const swatchesKey = "ColorSwatchesFlag";
int const swatchSide = 20;
// A side of 20 plus a gap of 2, so the four columns start at 0, 22, 44 and 66.
int const swatchStep = 22;

// The list does not own the grids: a QPointer turns null once its grid is destroyed, so a leftover
// entry can be recognised.
std::vector<QPointer<ColorSwatchGrid>>& followingGrids() {
    static std::vector<QPointer<ColorSwatchGrid>> grids;
    return grids;
}

// Every grid follows the stored colours through one observer per defaults domain: the domain cannot
// forget an observer, and a grid may go at any time.
void followStoredSwatches(ColorSwatchGrid* grid) {
    static std::set<UserDefaults const*> observed;
    UserDefaults& defaults = VeltranoZuPrefs::sharedPrefs().defaults();
    // The insertion succeeds once per domain, so a second grid on the same defaults adds itself to
    // the list but no second observer.
    if (observed.insert(&defaults).second) {
        defaults.addObserver(swatchesKey, [] {
            // Looped over as a copy, so that a grid joining or leaving while colours are read
            // cannot invalidate the iteration.
            auto const grids = followingGrids();
            for (QPointer<ColorSwatchGrid> const& following : grids) {
                if (following)
                    following->readSwatchColors();
            }
        });
    }
    followingGrids().emplace_back(grid);
}

void stopFollowingStoredSwatches(ColorSwatchGrid* grid) {
    auto& grids = followingGrids();
    // Entries whose grid is already gone are swept out along the way.
    std::erase_if(grids, [grid](QPointer<ColorSwatchGrid> const& g) { return !g || g == grid; });
}

} // namespace

// --- swatch ------------------------------------------------------------------------------------------------

ColorSwatch::ColorSwatch(QWidget* parent) : ColorWell(parent) {}

// Two components are grey and alpha, four are red, green, blue and alpha: {0.5, 1} becomes an
// opaque mid grey. Any other count gives an invalid colour, for which the swatch paints no fill.
QColor ColorSwatch::toQColor(SwatchColor const& color) {
    std::vector<float> const& c = color.components;
    if (c.size() == 2)
        return QColor::fromRgbF(c[0], c[0], c[0], c[1]);
    if (c.size() == 4)
        return QColor::fromRgbF(c[0], c[1], c[2], c[3]);
    return {};
}

SwatchColor ColorSwatch::toSwatchColor(QColor const& color) {
    if (!color.isValid())
        return {};
    QColor const rgb = color.toRgb();
    return SwatchColor::rgb(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

void ColorSwatch::setHasGradient(bool hasGradient) {
    m_hasGradient = hasGradient;
    update();
}

void ColorSwatch::setColor(QColor const& color) {
    // The colour goes to the slot m_storageIndex, so the index must be set before a colour is. A
    // swatch with the panel disabled shows the colour and leaves the preferences alone.
    if (!m_disableColorPanel)
        VeltranoZuPrefs::sharedPrefs().setColor(toSwatchColor(color), m_storageIndex);
    ColorWell::setColor(color);
}

void ColorSwatch::setSwatchColor(SwatchColor const& color) {
    // Stores the components as given, without a round trip through QColor.
    if (!m_disableColorPanel)
        VeltranoZuPrefs::sharedPrefs().setColor(color, m_storageIndex);
    ColorWell::setColor(toQColor(color));
}

void ColorSwatch::drawRect(QPainter& painter, QRectF const& bounds) {
    drawColorWithRect(painter, bounds);
    drawWellInside(painter, bounds);
}

void ColorSwatch::drawColorWithRect(QPainter& painter, QRectF const& rect) {
    if (!color().isValid())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the one-wide outline on whole pixels: a side of 20 is drawn
    // from 0.5 to 19.5.
    path.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    if (m_hasGradient) {
        PropertiesUtil::drawGradient(painter, PropertiesUtil::gradientForColor(color()), path, 90);
        return;
    }
    painter.setPen(QPen(color(), 1));
    painter.setBrush(color());
    painter.drawPath(path);
}

void ColorSwatch::clicked() {
    if (!m_disableColorPanel) {
        ColorWell::clicked();
        return;
    }
    if (m_manager)
        m_manager->swatchSelectedColor(color());
}

// --- grid --------------------------------------------------------------------------------------------------

ColorSwatchGrid::ColorSwatchGrid(QWidget* parent) : QWidget(parent) {}

ColorSwatchGrid::~ColorSwatchGrid() {
    // A grid that never finished awakeFromNib() is not in the list.
    if (m_observing)
        stopFollowingStoredSwatches(this);
}

void ColorSwatchGrid::awakeFromNib() {
    // The array is filled in one go, so its first entry tells whether the grid is already built; a
    // repeated call does nothing.
    if (m_colorArray[0])
        return;
    initSwatches();
    addSwatchesAsSubviews();
    // The indices come before the colours, because setting a colour may write it to the slot of
    // its index. Joining the followers comes last, so that a change of the stored colours finds a
    // finished grid.
    setStorageIndex();
    readSwatchColors();
    setSwatchFrame();
    setupResponder();
    followStoredSwatches(this);
    m_observing = true;
}

void ColorSwatchGrid::initSwatches() {
    for (ColorSwatch*& swatch : m_colorArray) {
        // Made without a parent; addSwatchesAsSubviews() gives it to the grid, which then deletes
        // it with itself.
        swatch = new ColorSwatch();
        swatch->setDisableColorPanel(m_disableColorPanel);
        swatch->setHasGradient(m_hasGradient);
    }
}

void ColorSwatchGrid::addSwatchesAsSubviews() {
    int n = 1;
    for (ColorSwatch* swatch : m_colorArray) {
        swatch->setParent(this);
        swatch->setObjectName(QString("swatch%1").arg(n));
        swatch->setAccessibleName(QString("swatch%1").arg(n++));
        // Qt hides a widget when its parent is set, so it has to be shown again.
        swatch->show();
    }
}

void ColorSwatchGrid::setStorageIndex() {
    for (std::size_t i = 0; i < m_colorArray.size(); ++i)
        m_colorArray[i]->setStorageIndex(static_cast<int>(i));
}

void ColorSwatchGrid::readSwatchColors() {
    if (!m_colorArray[0])
        return;
    VeltranoZuPrefs& prefs = VeltranoZuPrefs::sharedPrefs();
    QVariantList const stored = prefs.colorSwatches();
    // A list shorter than the grid, or an entry that is no colour, leaves the registered colour there.
    QVariantList const registered = prefs.defaults().registeredDefaults().value(swatchesKey).toList();
    for (std::size_t i = 0; i < m_colorArray.size(); ++i) {
        int const index = static_cast<int>(i);
        SwatchColor color;
        if (index < stored.size())
            color = SwatchColor::unarchive(stored[index].toByteArray());
        // No components means that the stored list gave no colour. If the registered list has none
        // either, the swatch gets an empty colour.
        if (color.components.empty() && index < registered.size())
            color = SwatchColor::unarchive(registered[index].toByteArray());
        m_colorArray[i]->setSwatchColor(color);
    }
}

void ColorSwatchGrid::setSwatchFrame() {
    // Laid out from the bottom up: swatches 1 to 4 above 5 to 8.
    for (std::size_t i = 0; i < m_colorArray.size(); ++i) {
        int const column = static_cast<int>(i % 4);
        // Swatch 2 (i = 1) gets x = 22 and a top edge 42 above the bottom of the size hint; swatch
        // 6 (i = 5) gets the same x and a top edge 20 above it.
        int const bottomUpY = i < 4 ? swatchStep : 0;
        m_colorArray[i]->setGeometry(column * swatchStep, sizeHint().height() - bottomUpY - swatchSide,
                                     swatchSide, swatchSide);
    }
    setMinimumSize(sizeHint());
}

void ColorSwatchGrid::setupResponder() {
    for (ColorSwatch* swatch : m_colorArray)
        swatch->setManager(this);
}

std::vector<ColorSwatch*> ColorSwatchGrid::swatches() const {
    // Before awakeFromNib() this gives an empty list and no null pointers, so the setters below
    // can loop without a check.
    if (!m_colorArray[0])
        return {};
    return {m_colorArray.begin(), m_colorArray.end()};
}

void ColorSwatchGrid::setColor(QColor const& color) {
    m_color = color;
    // Called from a copy, since a follower may register another one and so reallocate the list
    // during the loop.
    auto const followers = m_followers;
    for (auto const& [context, follower] : followers) {
        if (context)
            follower();
    }
}

void ColorSwatchGrid::onColorChanged(QObject* context, std::function<void()> follower) {
    m_followers.emplace_back(context, std::move(follower));
}

void ColorSwatchGrid::swatchSelectedColor(QColor const& color) {
    setColor(color);
    if (m_watcher)
        m_watcher->selectedColor(m_color);
}

void ColorSwatchGrid::setHasGradient(bool hasGradient) {
    // Kept as well as passed on, because initSwatches() reads it for swatches that do not exist
    // yet.
    m_hasGradient = hasGradient;
    for (ColorSwatch* swatch : swatches())
        swatch->setHasGradient(hasGradient);
}

void ColorSwatchGrid::setDisableColorPanel(bool disable) {
    m_disableColorPanel = disable;
    for (ColorSwatch* swatch : swatches())
        swatch->setDisableColorPanel(disable);
}

void ColorSwatchGrid::setNilValueForKey(QString const& key) {
    // Clearing hasGradient means false; a nil value for any other key is refused with an
    // exception.
    if (key != "hasGradient")
        throw std::invalid_argument("ColorSwatchGrid: no nil value for key " + key.toStdString());
    setHasGradient(false);
}

} // namespace VtEditor
