/*
 * Finds where an effect of one kind still fits on a clip, and adds such effects to a list of
 * clips. addEffectWithName uses one filter for the whole list; for each clip that passes,
 * findBestHole reads the clip's present effects through effectsOfMedia and answers a gap. That gap
 * becomes the new effect's range before the insert command runs. Clip speed goes another way: it
 * is a flag on the clip, with no gap and no effect object.
 */
#include "editor/core/timeline/EffectUtil.h"

#include "actionlib/ZuProject.h"
#include "editor/core/commands/InsertEffectByNameCmd.h"
#include "editor/core/dragndrop/DragNDropUtil.h"
#include "editor/core/mediafilters/ClipSpeedFilter.h"
#include "editor/core/mediafilters/EffectFilter.h"
#include "editor/core/mediafilters/MediaFilterPair.h"
#include "editor/core/mediafilters/ScreenRecordingFilter.h"
#include "editor/core/project/CommandCombiner.h"
#include "editor/core/selection/UndoStepRollback.h"
#include "editor/core/timeline/ClipKindCast.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/timeline/Media.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace VtEditor {

using namespace VtMediaLib;

using TimeRange = Range<RationalTime>;

// Sweeps the same-kind effects by start, with gapStart as the end of all that is covered so far. A
// gap holding the time is returned at once; otherwise best keeps the nearest, and the open tail is
// weighed last. With effects on 10 to 20 and 30 to 40, time 22 gives start 20, duration 10. Time
// 35 is 5 away from that gap and 5 from the tail at 40, so the earlier gap wins.
TimeRange EffectUtil::findBestHole(std::shared_ptr<Media const> const& media,
                                   std::shared_ptr<Effect const> const& effect, std::string const& name,
                                   long long time) {
    std::vector<std::shared_ptr<Effect const>> sameKind;
    for (auto& other : effectsOfMedia(media))
        if (other->name() == name && other != effect)
            sameKind.push_back(std::move(other));
    if (sameKind.empty())
        return TimeRange(RationalTime(kOpenStart), RationalTime(kOpenDuration));

    // A null clip has no effects and was answered above, so media can be dereferenced from here
    // on.
    auto const parameters = media->parameterVector();
    // Effect ranges are in the clip's parameter time, so the timeline time is converted before any
    // comparison.
    SafeRational const c =
        media->toParameterTime(parameters->front(), media->fromGlobalToParametricTime(SafeRational(time)))
            .asRational();
    std::stable_sort(sameKind.begin(), sameKind.end(), [](auto const& a, auto const& b) {
        return a->parameterRange().start() < b->parameterRange().start();
    });

    constexpr long long kClipEnd = std::numeric_limits<long long>::max();
    // Starting from the open start means that an effect which itself begins there leaves no gap
    // before it.
    SafeRational gapStart(kOpenStart);
    SafeRational bestDistance(kClipEnd);
    // Zero duration means no room, and stays the answer when the sweep finds no gap.
    TimeRange best(RationalTime(0), RationalTime(0));
    for (auto const& other : sameKind) {
        TimeRange const range = other->parameterRange();
        SafeRational const s = range.start().asRational();
        // Effects that overlap, or follow one that runs to the clip's end, leave no gap between
        // them: only a gap of positive length is room.
        if (gapStart < s) {
            SafeRational const duration = s - gapStart;
            TimeRange const hole{RationalTime(gapStart), RationalTime(duration)};
            if (gapStart <= c && c < s)
                return hole;
            SafeRational const distance = s <= c ? c - s : gapStart - c;
            // Strictly less, so the earlier gap stays on a tie.
            if (distance < bestDistance) {
                best = hole;
                bestDistance = distance;
            }
        }
        SafeRational const d = range.duration().asRational();
        // A duration of -1 is a mark, not a length: added to the start, it would put the end
        // before the start.
        SafeRational const end = d == SafeRational(kOpenDuration) ? SafeRational(kClipEnd) : s + d;
        // A shorter effect inside an earlier, longer one does not reopen the gap.
        gapStart = std::max(gapStart, end);
    }
    // There is no tail when an effect runs to the clip's end.
    if (SafeRational(kOpenStart) < gapStart && gapStart < SafeRational(kClipEnd)) {
        TimeRange const tail{RationalTime(gapStart), RationalTime(kOpenDuration)};
        if (c > gapStart || gapStart - c < bestDistance)
            best = tail;
    }
    return best;
}

std::vector<std::shared_ptr<Effect const>>
EffectUtil::effectsOfMedia(std::shared_ptr<Media const> const& media) {
    auto const* effects = media ? clipFace<Effectable>(*media) : nullptr;
    return effects ? effects->allEffects() : std::vector<std::shared_ptr<Effect const>>();
}

std::shared_ptr<MediaFilter> EffectUtil::filterForEffectName(std::string const& name, long long time) {
    if (name == ClipSpeedUtil::clipSpeedEffectName)
        return std::make_shared<ClipSpeedFilter>();
    EffectLibrary const& library = EffectLibrary::instance();
    auto effectFilter = std::make_shared<EffectFilter>(name, time, true);
    if (library.isClickEffectName(name) || library.isCursorEffectName(name) ||
        library.isScreenRecordingEffect(name))
        return std::make_shared<MediaFilterPair>(effectFilter, std::make_shared<ScreenRecordingFilter>());
    return effectFilter;
}

void EffectUtil::addEffectWithName(std::string const& name,
                                   std::list<std::shared_ptr<VtMediaLib::Media const>> const& clips,
                                   std::shared_ptr<ZuMediaLib::ZuProject> const& project, long long time) {
    // A command that fails takes back the effects already added, so the gesture leaves nothing.
    takeBackOnFailure(project, [&] {
        CommandCombiner const combiner(project);
        auto const filter = filterForEffectName(name, time);
        for (auto const& clip : clips) {
            if (!filter->acceptsMedia(clip))
                continue;
            if (name == ClipSpeedUtil::clipSpeedEffectName) {
                auto const attribute = ClipSpeedUtil::clipSpeedAttributeForMedia(clip);
                if (attribute->value())
                    continue;
                project->execute(VtMediaLib::SetAttributeValueCmd<bool>::create(attribute, true));
                DragNDropUtil::showEffectAppliedAnimation(project, clip, ClipSpeedUtil::clipSpeedEffectName);
                continue;
            }
            auto const effect = std::make_shared<VtMediaLib::GenericEffect>(
                name, std::weak_ptr<VtMediaLib::ThreadSafe const>(project));
            // Null because the new effect is not on the clip yet, so there is nothing to leave
            // out.
            auto const hole = findBestHole(clip, nullptr, name, time);
            // An open hole has duration -1, so this drops only clips with no room left.
            if (hole.duration() == VtMediaLib::RationalTime(0))
                continue;
            effect->setParameterRange(hole);
            project->execute(InsertEffectByNameCmd::create(
                std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), effect));
            DragNDropUtil::showEffectAppliedAnimation(project, clip, name);
        }
    });
}

} // namespace VtEditor
