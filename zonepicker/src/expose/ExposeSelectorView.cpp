/*
 * Shows one screen's windows as picture layers and moves them between their real places and the
 * arrangement. addWindowInfo makes a layer for each window and files it under the window id, which
 * the animations and hit tests use to find it again. animateOut sends the layers to the boxes from
 * calculateNewRects2; animateIn sends them back and has the parent selector told at the end. In
 * between, setCursorLocation keeps the highlight on the picture under the pointer, once
 * m_trackCursor allows it.
 */
#include "zonepicker/expose/ExposeSelectorView.h"

#include "zonecommon/geometry/RectHelpers.h"
#include "zonepicker/entry/SelectionProtocols.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace Zonepicker {

using Zonecommon::RectHelpers;
using Zonecommon::WindowInfo;

int compareWindowInfoWithManhattanDistance(WindowInfo const& a, WindowInfo const& b) {
    QRectF const first = a.frame();
    QRectF const second = b.frame();
    auto const distance =
        static_cast<long long>(std::trunc((first.x() + first.y()) - (second.x() + second.y())));
    return distance < 0 ? -1 : (distance > 0 ? 1 : 0);
}

ExposeSelectorView::ExposeSelectorView(QRectF frame, std::shared_ptr<CaptureOptions> options,
                                       Zonecommon::ScreenList screens, QWidget* parent)
    : SelectorView(frame, std::move(options), std::move(screens), parent) {
    rootLayer()->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 1));
}

SelectorViewFactory ExposeSelectorView::factory() {
    return [](QRectF frame, std::shared_ptr<CaptureOptions> options, Zonecommon::ScreenList const& screens,
              QWidget* parent) -> SelectorView* {
        return new ExposeSelectorView(frame, std::move(options), screens, parent);
    };
}

QRectF ExposeSelectorView::convertScreenRectToView(QRectF rect) const {
    return rect.translated(-windowOrigin());
}

void ExposeSelectorView::addWindowInfo(WindowInfo const& window) {
    // The desktop stays out of m_windowInfos, so it is neither arranged nor found under the
    // pointer, though it gets a layer like the rest.
    if (window.isDesktop())
        m_desktopWindowInfo = window;
    else
        m_windowInfos.push_back(window);
    auto layer = Layer::create();
    layer->setContents(window.image());
    layer->setFrame(convertScreenRectToView(window.frame()));
    layer->setName(window.name());
    rootLayer()->addSublayer(layer);
    m_windowIDsToLayers[window.windowID()] = layer;
}

std::shared_ptr<Layer> ExposeSelectorView::layerOfWindow(int32_t windowId) const {
    auto found = m_windowIDsToLayers.find(windowId);
    return found != m_windowIDsToLayers.end() ? found->second : nullptr;
}

void ExposeSelectorView::animateOut() {
    if (m_hoverLayer) {
        deselectLayer(m_hoverLayer);
        m_hoverLayer.reset();
    }
    std::vector<QRectF> const arranged = calculateNewRects2();
    // The desktop's layer is looked up under id 0, so the desktop description must carry that id
    // to be dimmed. With a desktop, highlighting waits until the fade has ended; without one it
    // starts at once.
    if (auto desktop = layerOfWindow(0); desktop && m_desktopWindowInfo)
        fadeOutDesktop(desktop);
    else
        m_trackCursor = true;
    for (size_t index = 0; index < m_windowInfos.size() && index < arranged.size(); ++index)
        if (auto layer = layerOfWindow(m_windowInfos[index].windowID()))
            animator().animateFrame(layer, arranged[index]);
}

// Starts exactly one report to the parent for each call, from the end of the fade or from the
// timer. The selector counts these reports, so a path with none would keep the mode from
// finishing.
void ExposeSelectorView::animateIn() {
    auto desktop = m_desktopWindowInfo ? layerOfWindow(0) : nullptr;
    if (desktop) {
        fadeInDesktop(desktop);
    } else {
        // Without a desktop there is no fade to wait for: the exit is done once the pictures are back.
        QTimer::singleShot(LayerAnimator::implicitDurationMs, this, [this] {
            if (m_parentSelector != nullptr)
                m_parentSelector->animationComplete();
        });
    }
    for (auto const& window : m_windowInfos)
        if (auto layer = layerOfWindow(window.windowID()))
            animator().animateFrame(layer, convertScreenRectToView(window.frame()));
    if (m_hoverLayer) {
        deselectLayer(m_hoverLayer);
        m_hoverLayer.reset();
    }
}

void ExposeSelectorView::fadeOutDesktop(std::shared_ptr<Layer> const& desktop) {
    animator().animateOpacity(desktop, 0.2, desktopFadeMs, [this] { m_trackCursor = true; });
}

void ExposeSelectorView::fadeInDesktop(std::shared_ptr<Layer> const& desktop) {
    animator().animateOpacity(desktop, 1.0, desktopFadeMs, [this] {
        if (m_parentSelector != nullptr)
            m_parentSelector->animationComplete();
    });
}

void ExposeSelectorView::setCursorLocation(QPointF point) {
    if (!m_trackCursor)
        return;
    std::shared_ptr<Layer> const under = getLayerAtPoint(point);
    // The pointer is polled, so this mostly sees the same picture again; returning here avoids
    // rebuilding the highlight each time. It also covers staying beside the pictures, when both
    // are null.
    if (under == m_hoverLayer)
        return;
    if (m_hoverLayer)
        deselectLayer(m_hoverLayer);
    // Null when the pointer has left the pictures: the old highlight is gone and no new one is
    // made.
    m_hoverLayer = under;
    if (m_hoverLayer)
        selectLayer(m_hoverLayer);
}

std::shared_ptr<Layer> ExposeSelectorView::getLayerAtPoint(QPointF point) const {
    // The first hit in the order the windows were added wins, which matters while pictures still
    // overlap on their way.
    for (auto const& window : m_windowInfos)
        if (auto layer = layerOfWindow(window.windowID()); layer && layer->hitTest(point))
            return layer;
    return nullptr;
}

// Looks the id up backwards, from layer to key, and answers only when exactly one id holds the
// layer. The -1 is the same value the selector uses for no choice.
int32_t ExposeSelectorView::idOfWindowAtPoint(QPointF point) const {
    std::shared_ptr<Layer> const layer = getLayerAtPoint(point);
    if (!layer)
        return -1;
    int count = 0;
    int32_t found = -1;
    for (auto const& [id, stored] : m_windowIDsToLayers)
        if (stored == layer) {
            ++count;
            found = id;
        }
    return count == 1 ? found : -1;
}

void ExposeSelectorView::selectLayer(std::shared_ptr<Layer> const& picture) {
    auto highlight = Layer::create();
    highlight->setBackgroundColor(QColor::fromRgbF(0.41f, 0.69f, 0.9f, 0.3f));
    highlight->setAnchorPoint(QPointF(0, 0));
    // Starts at the picture's own corner with its full size, so the tint covers it wholly.
    highlight->setFrame(QRectF(QPointF(0, 0), picture->bounds().size()));
    auto label = Layer::create();
    label->setBackgroundColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.75f));
    label->setCornerRadius(10);
    auto text = TextLayer::create();
    text->setString(picture->name());
    text->setFontSize(16);
    text->setShadow(1, QPointF(2, -2));
    // The text must have its string and font size before it is measured, since the label's size
    // follows from it.
    QSizeF const size = text->preferredFrameSize();
    text->setBounds(QRectF(0, 0, size.width(), size.height()));
    // Leaves room around the text: a 100 x 20 name gets a 115 x 30 label, 7.5 free at each side
    // and 5 above and below.
    label->setBounds(QRectF(0, 0, size.width() + 15, size.height() + 10));
    label->addSublayer(text);
    highlight->addSublayer(label);
    // Each centred in its superlayer, also while the picture moves.
    label->setLayoutHook([text](Layer& box) { text->setPosition(box.bounds().center()); });
    highlight->setLayoutHook([label](Layer& box) { label->setPosition(box.bounds().center()); });
    // The picture's hook holds the highlight weakly, so the hook alone does not keep it alive;
    // once it is gone, the hook does nothing.
    std::weak_ptr<Layer> weakHighlight = highlight;
    picture->setLayoutHook([weakHighlight](Layer& shown) {
        if (auto cover = weakHighlight.lock())
            cover->setFrame(QRectF(QPointF(0, 0), shown.bounds().size()));
    });
    picture->addSublayer(highlight);
}

// Undoes selectLayer by clearing the hook and removing every sublayer, not just the highlight.
// Anything else put under a window's picture would vanish too.
void ExposeSelectorView::deselectLayer(std::shared_ptr<Layer> const& picture) {
    picture->setLayoutHook({});
    // A copy, because each removal changes the picture's own list during the loop.
    std::vector<std::shared_ptr<Layer>> const sublayers = picture->sublayers();
    for (auto const& layer : sublayers)
        layer->removeFromSuperlayer();
}

} // namespace Zonepicker
