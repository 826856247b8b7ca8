/*
 * Runs timed changes of layer values. The two ready-made moves, of a frame and of an opacity, read
 * the start value at the call and hand a blend to animate, which keeps one QVariantAnimation per
 * layer and key in m_running. An entry leaves that map before its end call runs, or when stop is
 * called, so running() tells only of moves under way.
 */
#include "zonepicker/layers/LayerAnimator.h"

#include "zonepicker/layers/Layer.h"

#include <QVariantAnimation>

namespace Zonepicker {

LayerAnimator::~LayerAnimator() {
    for (auto& [key, animation] : m_running) {
        // Cut off first, so that stopping can't call back into an animator that is going away. The
        // animations are its children and Qt deletes them.
        animation->disconnect();
        animation->stop();
    }
}

void LayerAnimator::animateFrame(std::shared_ptr<Layer> const& layer, QRectF to, int durationMs,
                                 std::function<void()> done) {
    QRectF const from = layer->frame();
    // A weak pointer: a layer that dies during the move is skipped, and the end call still comes.
    std::weak_ptr<Layer> weak = layer;
    animate(
        layer, frameKey, durationMs,
        [weak, from, to](double t) {
            if (auto shown = weak.lock())
                shown->setFrame(QRectF(from.x() + (to.x() - from.x()) * t, from.y() + (to.y() - from.y()) * t,
                                       from.width() + (to.width() - from.width()) * t,
                                       from.height() + (to.height() - from.height()) * t));
        },
        std::move(done));
}

void LayerAnimator::animateOpacity(std::shared_ptr<Layer> const& layer, double to, int durationMs,
                                   std::function<void()> done) {
    double const from = layer->opacity();
    std::weak_ptr<Layer> weak = layer;
    animate(
        layer, opacityKey, durationMs,
        [weak, from, to](double t) {
            if (auto shown = weak.lock())
                shown->setOpacity(from + (to - from) * t);
        },
        std::move(done));
}

void LayerAnimator::animate(std::shared_ptr<Layer> const& layer, int key, int durationMs,
                            std::function<void(double)> apply, std::function<void()> done) {
    stop(layer.get(), key);
    auto const slot = std::make_pair(static_cast<Layer const*>(layer.get()), key);
    // Without a duration the end value and the end call come before this method returns.
    if (durationMs <= 0) {
        apply(1.0);
        if (done)
            done();
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(durationMs);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [apply](QVariant const& value) { apply(value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, [this, slot, animation, done = std::move(done)] {
        // The entry goes before the end call, which may start a new move for the same layer and
        // key.
        auto found = m_running.find(slot);
        if (found != m_running.end() && found->second == animation)
            m_running.erase(found);
        animation->deleteLater();
        if (done)
            done();
    });
    m_running[slot] = animation;
    animation->start();
}

void LayerAnimator::stop(Layer const* layer, int key) {
    auto found = m_running.find({layer, key});
    if (found == m_running.end())
        return;
    QVariantAnimation* animation = found->second;
    m_running.erase(found);
    animation->disconnect(this);
    animation->stop();
    // Deleted later, as stop may be reached from a signal of this very animation.
    animation->deleteLater();
}

} // namespace Zonepicker
