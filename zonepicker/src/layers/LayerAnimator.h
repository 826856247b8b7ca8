// Smooth changes of layer properties: a frame or an opacity moves from its value now to a new one over
// a duration (the overlays' implicit moves take 0.25 s), with an optional call when the move ends. A
// new move of the same layer property replaces the running one, which then ends without its call.
// Owned by the view whose layers it moves (Qt parent); main thread only.
#pragma once

#include <QObject>
#include <QRectF>
#include <functional>
#include <map>
#include <memory>
#include <utility>

class QVariantAnimation;

namespace Zonepicker {

class Layer;

class LayerAnimator : public QObject {
public:
    static constexpr int implicitDurationMs = 250;

    explicit LayerAnimator(QObject* parent = nullptr) : QObject(parent) {}
    ~LayerAnimator() override;

    void animateFrame(std::shared_ptr<Layer> const& layer, QRectF to, int durationMs = implicitDurationMs,
                      std::function<void()> done = {});
    void animateOpacity(std::shared_ptr<Layer> const& layer, double to, int durationMs,
                        std::function<void()> done = {});
    // Any property: apply gets the progress from 0 to 1.
    void animate(std::shared_ptr<Layer> const& layer, int key, int durationMs,
                 std::function<void(double)> apply, std::function<void()> done = {});
    // Stops a running move where it is, without its call.
    void stop(Layer const* layer, int key);

    bool running() const { return !m_running.empty(); }

    enum Key { frameKey = 1, opacityKey = 2 };

private:
    std::map<std::pair<Layer const*, int>, QVariantAnimation*> m_running;
};

} // namespace Zonepicker
