/*
 * Reads and writes the speed of the selected clips, either as a scalar or by way of a wanted
 * length. Lengths are split into and built from minutes, seconds and ticks with the same rounded
 * rate, so a length read and written back is unchanged. Every write gathers one command per clip
 * in a list, executes the list once and then notifies the observers.
 */
#include "editor/qt/properties/ClipSpeed/ClipSpeedProperty.h"

#include "actionlib/ZuProject.h"
#include "actionlib/commands/CommandListCmd.h"
#include "actionlib/commands/VtMediaLibZuCmd.h"
#include "editor/core/commands/BoundedStretchCmd.h"
#include "editor/core/commands/DisplacingStretchCmd.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/timeline/Media.h"

#include <cmath>
#include <tuple>

namespace VtEditor {

ClipSpeedProperty::ClipSpeedProperty(PropertyPanelController* panel)
    : MediaProperty(panel, "clipSpeed", e_PropertyTypeDouble, 1.0) {}

QVariant ClipSpeedProperty::valueForMedia(MediaConstPtr const& clip) {
    return clip->scalar();
}

// Clamps in place, so the caller's value may change: 0.0004 becomes 0.001 and 5000 becomes 1000.
bool ClipSpeedProperty::validateValue(QVariant& value) {
    if (!value.isValid() || value.isNull())
        return false;
    double const scalar = value.toDouble();
    if (scalar < 0.001)
        value = 0.001;
    else if (scalar > 1000)
        value = 1000.0;
    return true;
}

bool ClipSpeedProperty::addCommandToList(ZuMediaLib::CommandListCmd& list, QVariant const& value,
                                         MediaConstPtr const& clip) {
    auto const scalar = VtMediaLib::RationalUtil::fromDoubleApprox(value.toDouble());
    list.addCommand(ZuMediaLib::VtMediaLibZuCmd::create(BoundedStretchCmd::create(clip, scalar)));
    return true;
}

// Uses the displacing stretch where the other writes use the bounded one, since a clip going back
// to scalar 1 may grow and need room.
void ClipSpeedProperty::resetValue() {
    auto list = ZuMediaLib::CommandListCmd::create();
    for (auto const& clip : selectedMediaAndCallouts())
        list->addCommand(ZuMediaLib::VtMediaLibZuCmd::create(
            DisplacingStretchCmd::create(clip, VtMediaLib::SafeRational(1))));
    executeCommand(list);
    triggerKVO();
}

// Falls back to 30 when the project has no edit rate. The result is at least 1 because
// grabDuration divides by it.
long long ClipSpeedProperty::ticksPerSecond() const {
    auto const* rate = dynamic_cast<VtMediaLib::ProjectEditRate const*>(project().get());
    if (!rate)
        return 30;
    auto const editRate = rate->editRate();
    // Counting with the numerator made seconds of 30000 ticks at 30000/1001.
    return std::max<long long>(
        1, std::llround(static_cast<double>(editRate.numerator()) / editRate.denominator()));
}

void ClipSpeedProperty::grabDuration(long long& minutes, long long& seconds, long long& frames) {
    minutes = seconds = frames = 0;
    long long const r = ticksPerSecond();
    for (auto const& clip : selectedMediaAndCallouts()) {
        long long const d = clip->trackRange().duration();
        // At 30 ticks a second, 2715 ticks are 90 whole seconds and 15 ticks, hence 1 minute, 30
        // seconds and 15 frames.
        long long const total = d / r;
        long long const f = d % r;
        long long const m = total >= 60 ? total / 60 : 0;
        long long const s = total - 60 * m;
        // Tuples compare minutes first, then seconds, then frames, which orders clips by length
        // because seconds stay below 60 and frames below the rate. With nothing selected the zeros
        // remain.
        if (std::tie(m, s, f) > std::tie(minutes, seconds, frames)) {
            minutes = m;
            seconds = s;
            frames = f;
        }
    }
}

void ClipSpeedProperty::updateDuration(int minutes, int seconds, int frames) {
    auto list = ZuMediaLib::CommandListCmd::create();
    long long const r = ticksPerSecond();
    long long const length = frames + r * (seconds + 60LL * minutes);
    if (length >= 0) {
        for (auto const& clip : selectedMediaAndCallouts()) {
            long long const current = clip->trackRange().duration();
            // The length divides below, so a clip without one is left out.
            if (current <= 0)
                continue;
            // Length grows with the scalar: a clip of 300 ticks at scalar 1 asked for 600 gets
            // scalar 2. Rational arithmetic keeps the unchanged test below exact.
            VtMediaLib::SafeRational const scalar =
                clip->rationalScalar() * VtMediaLib::SafeRational(length) / VtMediaLib::SafeRational(current);
            if (scalar != clip->rationalScalar() && scalar >= VtMediaLib::SafeRational(0) &&
                scalar <= VtMediaLib::SafeRational(1000))
                list->addCommand(
                    ZuMediaLib::VtMediaLibZuCmd::create(BoundedStretchCmd::create(clip, scalar)));
        }
    }
    executeCommand(list);
    triggerKVO();
}

} // namespace VtEditor
