/*
 * Changes the time ranges of the selected effects, actions and clip speeds while the mouse drags
 * one of their ends or their whole bar. Wrappers built from the selection at the press hide the
 * three kinds behind one set of range and bound calls, and turn a new range into project commands.
 * On a drag event the state works out the total change since the press, snaps it, and gives the
 * same change to every wrapper's initial range. The subclasses decide how a change alters a range:
 * the left end, the right end or the place. Commands after the gesture's first are merged into it,
 * so one drag is one undo step, and an exception rolls the gesture back and ends it.
 */
#include "editor/core/timeline/TrimEffectState.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/MoveActionCmd.h"
#include "actionlib/commands/TrimActionEndCmd.h"
#include "actionlib/commands/TrimActionStartCmd.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/timeline/EffectEasingManager.h"
#include "editor/core/timeline/EffectUtil.h"
#include "editor/core/timeline/SnapControllerInterface.h"
#include "editor/core/widgets/MediaControllerInterface.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/AddLeftEdgeModCmd.h"
#include "medialib/commands/AddRightEdgeModCmd.h"
#include "medialib/commands/ChangeEffectParameterRangeCmd.h"
#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/commands/MoveRightEdgeModCmd.h"
#include "medialib/commands/StretchTrimEndCmd.h"
#include "medialib/commands/StretchTrimStartCmd.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/effects/Effect.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VtEditor {

using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;
using VtMediaLib::RationalUtil::toVtTime;
using RationalRange = TrimEffectState::RationalRange;
using Wrapper = TrimEffectState::UniversalEffectWrapper;
using MediaPtr = TrimEffectState::MediaPtr;

// In clip ticks: how much of an effect's bar must still overlap its clip. An effect of 20 ticks on
// a clip of 100 may start as early as -15 and end as late as 115.
double TrimEffectState::s_minimumSizeLeftOnVisibleMedia = 5.0;

namespace {

constexpr long long kLargest = std::numeric_limits<long long>::max();
constexpr long long kSmallest = std::numeric_limits<long long>::min();
char const* const kEasingGroup = "Video";
// The length in ticks that an edge gets when a trim gives it a fade of its own.
constexpr long long kEasingLength = 30;

// Null for an owner without parameters; callers hand the result straight on to the time
// conversions.
VtMediaLib::Parametric::ParameterPtr firstParameter(VtMediaLib::Parametric const& owner) {
    auto const parameters = owner.parameterVector();
    return parameters->empty() ? nullptr : parameters->front();
}

// Meaningful for a definite length only: a negative duration marks an open end, and the sum then
// lies before the start.
SafeRational endOf(RationalRange const& range) {
    return range.start() + range.duration();
}

// --- an effect of a clip --------------------------------------------------------------------------------

class EffectWrapper : public Wrapper {
public:
    // Works in ticks counted from the clip's start, while the effect stores its range in parameter
    // time. The arguments are moved from, so m_parameter has to read m_clip, which is declared,
    // and so initialised, before it.
    EffectWrapper(std::shared_ptr<VtMediaLib::Effect const> effect,
                  std::shared_ptr<VtMediaLib::Media const> clip,
                  std::shared_ptr<ZuMediaLib::ZuProject> project)
        : m_effect(std::move(effect)), m_clip(std::move(clip)), m_project(std::move(project)),
          m_parameter(firstParameter(*m_clip)) {
        // Taken once, at the press. Each drag event starts again from this range, so rounding and
        // clamping in one event do not build up in the next.
        m_initial = m_clip->fromParameterTimeRange(m_parameter, m_effect->parameterRange());
        // The mark for an open start, expressed in clip time, so that it can be compared with the
        // other bounds.
        long long const openStartTime =
            toVtTime(m_clip->fromParameterTime(m_parameter, RationalTime(EffectUtil::kOpenStart)));
        long long const keptOverClip =
            static_cast<long long>(TrimEffectState::s_minimumSizeLeftOnVisibleMedia);
        long long const clipDuration = m_clip->trackRange().duration();

        // With a length of 20 this gives -15, where the effect's last 5 ticks still cover the
        // clip. An open end, stored as a negative length, would turn it into a bound above 5 and
        // bar early starts, hence the replacement that follows.
        m_lowerBound = SafeRational(keptOverClip) - m_initial.duration();
        if (m_initial.duration() < SafeRational(0))
            m_lowerBound = SafeRational(openStartTime);
        // However long the effect is, its start does not go below the open-start mark.
        m_lowerBound = std::max(m_lowerBound, SafeRational(openStartTime));

        // In clip time, like the clip's duration: the effect's stored duration is in parameter time,
        // which differs from clip time on a clip that does not play at normal speed.
        if (m_effect->parameterRange().duration() < RationalTime(0))
            m_upperBound = SafeRational(clipDuration);
        else
            m_upperBound = SafeRational(static_cast<long long>(
                std::trunc(static_cast<double>(clipDuration) + m_initial.duration().asDouble() -
                           TrimEffectState::s_minimumSizeLeftOnVisibleMedia)));

        // Never across another effect of the same name; overlapping ones set no bound.
        for (auto const& other : EffectUtil::effectsOfMedia(m_clip)) {
            // Effects of other names may lie over each other freely, so they set no bound.
            if (other == m_effect || other->name() != m_effect->name())
                continue;
            // Converted through the clip like m_initial, since bounds and neighbours must be
            // compared in the same time.
            RationalRange const r = m_clip->fromParameterTimeRange(m_parameter, other->parameterRange());
            // Touching counts as being beside: a neighbour that ends at 40 bounds an effect
            // starting at 40, which then cannot move left at all. An overlapping neighbour passes
            // neither this test nor the next one.
            if (endOf(r) <= m_initial.start())
                m_lowerBound = std::max(m_lowerBound, endOf(r));
            if (r.start() >= endOf(m_initial))
                m_upperBound = std::min(m_upperBound, r.start());
        }
    }

    // Read live, so it follows each command, whereas initialRange() stays at the press. The
    // gesture uses it for its order of work and for the room that is left.
    RationalRange range() const override {
        return m_effect->fromParameterTimeRange(firstParameter(*m_effect), m_effect->parameterRange());
    }
    // Added to a time in the clip to get a timeline time: on a clip placed at 200, an effect start
    // of 30 lies at 230.
    SafeRational globalOffset() const override { return SafeRational(m_clip->trackRange().start()); }
    RationalRange initialRange() const override { return m_initial; }
    SafeRational minBound() const override { return m_lowerBound; }
    SafeRational maxBound() const override { return m_upperBound; }
    void setMinBound(SafeRational bound) override { m_lowerBound = bound; }
    void setMaxBound(SafeRational bound) override { m_upperBound = bound; }
    bool isInfinite() const override { return m_effect->parameterRange().duration() == RationalTime(-1); }
    MediaPtr media() const override { return m_clip; }

    // Returns true only when a command was executed; the caller merges undo steps on that answer.
    // An end that leaves the clip's start or end for the first time also gets a fade, unless that
    // edge already has one.
    bool setRange(RationalRange const& r) override {
        auto const stored = m_effect->parameterRange();
        auto const p = m_clip->toParameterTimeRange(m_parameter, r);
        // Compared in the stored time, because that is what the command would write. An equal
        // range must not produce a command, as each one would have to be merged.
        if (p == stored)
            return false;
        SafeRational const clipDuration(m_clip->trackRange().duration());
        // Both fade decisions compare the old range with the new one, so they are made before the
        // command below changes the effect.
        bool const fadeIn = stored.start() == RationalTime(EffectUtil::kOpenStart) &&
                            p.start() != RationalTime(EffectUtil::kOpenStart) &&
                            m_effect->leftEdgeModifications(kEasingGroup).empty();
        // An end counts as the clip's end either when it is open or when it was set to exactly the
        // clip's duration.
        bool const endedWithClip =
            stored.duration() == RationalTime(-1) ||
            stored.start() + stored.duration() == m_clip->toParameterTime(m_parameter, clipDuration);
        bool const fadeOut = endedWithClip && r.duration() > SafeRational(0) && endOf(r) != clipDuration &&
                             m_effect->rightEdgeModifications(kEasingGroup).empty();

        // This has to come before the fades: they merge themselves into the command executed just
        // before them.
        m_project->execute(VtMediaLib::ChangeEffectParameterRangeCmd::create(m_effect, p));
        if (fadeIn)
            addEasing<VtMediaLib::MoveLeftEdgeModCmd, VtMediaLib::AddLeftEdgeModCmd>(
                EffectEasingManager::leftEdgeModifiersForEffect(m_effect), easingDelta(true));
        if (fadeOut)
            addEasing<VtMediaLib::MoveRightEdgeModCmd, VtMediaLib::AddRightEdgeModCmd>(
                EffectEasingManager::rightEdgeModifiersForEffect(m_effect), easingDelta(false));
        return true;
    }

private:
    // The edge's fades, merged into the step of the range change: its length first, then each fade.
    template <typename MoveCmd, typename AddCmd>
    void addEasing(EffectEasingManager::Modifications const& modifications, SafeRational delta) {
        // Without fades to add, the edge's length is left alone too.
        if (modifications.empty())
            return;
        m_project->execute(MoveCmd::create(m_effect, kEasingGroup, delta));
        // Merging after each single command keeps the whole chain one step. Two executes in a row
        // would leave the range change outside the merge.
        m_project->combineLastCommands();
        for (auto const& modification : modifications) {
            m_project->execute(AddCmd::create(m_effect, kEasingGroup, modification));
            m_project->combineLastCommands();
        }
    }

    // The move command takes a change of length: the new edge lasts 30 ticks.
    SafeRational easingDelta(bool left) const {
        SafeRational const current = left ? m_effect->leftEdgeModificationLength(kEasingGroup)
                                          : m_effect->rightEdgeModificationLength(kEasingGroup);
        // An edge of 0 ticks gives a change of 30, one of 12 ticks gives 18, and one of 50 gives
        // -20.
        return SafeRational(kEasingLength) - current;
    }

    std::shared_ptr<VtMediaLib::Effect const> m_effect;
    std::shared_ptr<VtMediaLib::Media const> m_clip;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    VtMediaLib::Parametric::ParameterPtr m_parameter;
    RationalRange m_initial;
    // The lower bound limits the start of the range and the upper bound its end, both in clip
    // ticks.
    SafeRational m_lowerBound;
    SafeRational m_upperBound;
};

// --- an action of a clip ----------------------------------------------------------------------------------

class ActionWrapper : public Wrapper {
public:
    // Without a selection every neighbour blocks; with one, selected neighbours (moved along) do not.
    ActionWrapper(std::shared_ptr<ZuMediaLib::Action const> action,
                  std::shared_ptr<VtMediaLib::Media const> clip,
                  std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                  std::shared_ptr<ZuSelectedObjects> const& selection)
        : m_action(std::move(action)), m_clip(std::move(clip)), m_project(project) {
        m_initial = m_action->parametricTimeRange();
        std::shared_ptr<ZuMediaLib::ActionBin const> bin = project->actionBin();
        // An action that is not in the project's first bin is looked up in the audio bin, so its
        // neighbours come from the bin it belongs to.
        if (!bin->containsAction(m_action))
            bin = project->audioActionBin();
        auto const actions = bin->mediasActions(m_clip);
        std::shared_ptr<ZuMediaLib::Action const> previous;
        std::shared_ptr<ZuMediaLib::Action const> next;
        bool passed = false;
        // Relies on the list being in time order: the last blocking action before this one becomes
        // previous, the first one after it becomes next.
        for (auto const& other : *actions) {
            if (other == m_action) {
                passed = true;
                continue;
            }
            // With A, B and C in a row and A and B selected, A is bounded by C here. B's smaller
            // room still holds A back once the move shares the bounds among the wrappers.
            if (selection && selection->isSelected(other))
                continue;
            if (!passed)
                previous = other;
            else if (!next)
                next = other;
        }
        // Normally 0, but an action that already starts at -10 keeps -10, so that a drag does not
        // make it jump.
        m_lowerBound = std::min(SafeRational(0), m_initial.start());
        if (previous)
            m_lowerBound = std::max(m_lowerBound, endOf(previous->parametricTimeRange()));
        // On a clip of 100 ticks the end may reach 99; an action that already ends at 120 keeps
        // 120.
        m_upperBound = std::max(SafeRational(m_clip->trackRange().duration() - 1), endOf(m_initial));
        if (next)
            m_upperBound = std::min(m_upperBound, next->parametricTimeRange().start());
    }

    RationalRange range() const override { return m_action->parametricTimeRange(); }
    SafeRational globalOffset() const override { return SafeRational(m_clip->trackRange().start()); }
    RationalRange initialRange() const override { return m_initial; }
    SafeRational minBound() const override { return m_lowerBound; }
    SafeRational maxBound() const override { return m_upperBound; }
    void setMinBound(SafeRational bound) override { m_lowerBound = bound; }
    void setMaxBound(SafeRational bound) override { m_upperBound = bound; }
    bool isInfinite() const override { return false; }
    MediaPtr media() const override { return m_clip; }

    // The trim amounts are positive when the action gets shorter.
    bool setRange(RationalRange const& r) override {
        RationalRange const current = m_action->parametricTimeRange();
        if (r == current)
            return false;
        // The lengths and starts tell which gesture made the range. From 10..50, a range of 15..55
        // is a move by 5, 10..45 an end trim of 5, and 20..50 a start trim of 10.
        if (r.duration() == current.duration())
            m_project->zuExecute(ZuMediaLib::MoveActionCmd::create(m_action, r.start() - current.start()));
        else if (r.start() == current.start())
            m_project->zuExecute(
                ZuMediaLib::TrimActionEndCmd::create(m_action, current.duration() - r.duration()));
        else
            m_project->zuExecute(
                ZuMediaLib::TrimActionStartCmd::create(m_action, current.duration() - r.duration()));
        return true;
    }

private:
    std::shared_ptr<ZuMediaLib::Action const> m_action;
    std::shared_ptr<VtMediaLib::Media const> m_clip;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    RationalRange m_initial;
    SafeRational m_lowerBound;
    SafeRational m_upperBound;
};

// --- a clip's speed ----------------------------------------------------------------------------------------

// Whether a stretch of the clip by `delta` ticks leaves it a speed the editor can play.
bool proposedClipSpeedIsReasonable(VtMediaLib::Media const& clip, long long delta) {
    long long const duration = clip.trackRange().duration();
    // The division below needs a clip that has a length.
    if (duration == 0)
        return false;
    // A positive delta shortens the clip: at a scalar of 1, taking 50 ticks from 100 gives 0.5. A
    // delta as large as the clip or larger gives zero or less and is refused by the range check.
    double const v =
        (clip.rationalScalar() * SafeRational(duration - delta) / SafeRational(duration)).asDouble();
    return v >= 0.001 && v <= 1000.0;
}

// Here ranges and bounds are track ticks, not ticks from the clip's start. The clip holds a
// pointer to this object as its observer, so the object must not be copied and has to detach
// before it goes.
class ClipSpeedWrapper : public Wrapper, public VtMediaLib::Observer {
public:
    ClipSpeedWrapper(std::shared_ptr<ClipSpeedEffect const> clipSpeed,
                     std::shared_ptr<ZuMediaLib::ZuProject> project)
        : m_clipSpeed(std::move(clipSpeed)), m_clip(m_clipSpeed->media()), m_project(std::move(project)) {
        calculateEffectMovementBounds();
        // The cast to a reference throws if the clip cannot be observed, so a finished wrapper is
        // always attached and its destructor can rely on the same cast.
        dynamic_cast<VtMediaLib::Observable const&>(*m_clip).attach(this);
    }
    ~ClipSpeedWrapper() override { dynamic_cast<VtMediaLib::Observable const&>(*m_clip).detach(this); }
    ClipSpeedWrapper(ClipSpeedWrapper const&) = delete;
    ClipSpeedWrapper& operator=(ClipSpeedWrapper const&) = delete;

    // A change that is not this wrapper's own: the clip's new place is the new starting point.
    void observerUpdate() override {
        // Taking the wrapper's own stretch as a new start would count the change twice: a clip of
        // 100 stretched by 10 would become 122, not 112, when the total change reaches 12.
        if (!m_updating)
            calculateEffectMovementBounds();
    }

    RationalRange range() const override {
        auto const track = m_clip->trackRange();
        return {SafeRational(track.start()), SafeRational(track.duration())};
    }
    // Zero, because range() already gives track ticks; adding the clip's start would count it
    // twice.
    SafeRational globalOffset() const override { return SafeRational(0); }
    RationalRange initialRange() const override { return m_initial; }
    SafeRational minBound() const override { return SafeRational(m_lowerBound); }
    SafeRational maxBound() const override { return SafeRational(m_upperBound); }
    void setMinBound(SafeRational bound) override { m_lowerBound = toVtTime(bound); }
    void setMaxBound(SafeRational bound) override { m_upperBound = toVtTime(bound); }
    bool isInfinite() const override { return false; }
    MediaPtr media() const override { return m_clip; }
    // The dragged edge belongs to the clip itself, so the clip is what snapping has to leave out,
    // whatever else is selected.
    SelectedObjectSet excludedObjects(std::shared_ptr<ZuSelectedObjects> const&) const override {
        return SelectedObjectSet{SelectedObject(m_clip)};
    }

    bool setRange(RationalRange const& r) override {
        auto const current = m_clip->trackRange();
        long long const start = toVtTime(r.start());
        // Both ends are turned into ticks before subtracting, so the length fits the whole-tick
        // ends even when the range has fractions.
        long long const duration = toVtTime(endOf(r)) - start;
        // A clip speed is only ever stretched here: a range with another start but the same length
        // executes nothing.
        if (duration == current.duration())
            return false;
        // Marks notifications that arrive while the command runs as the wrapper's own. The
        // destructor clears the flag on an early return and on an exception as well.
        struct Updating {
            bool& flag;
            explicit Updating(bool& f) : flag(f) { flag = true; }
            ~Updating() { flag = false; }
        } const updating(m_updating);
        std::shared_ptr<VtMediaLib::Command> command;
        long long delta = 0;
        // Both branches make delta positive when the clip gets shorter, as the speed check
        // expects. For a clip at 100..200, a start at 120 and an end at 180 both give 20.
        if (start != current.start()) {
            delta = start - current.start();
            command = VtMediaLib::StretchTrimStartCmd::create(m_clip, delta);
        } else {
            delta = current.duration() - duration;
            command = VtMediaLib::StretchTrimEndCmd::create(m_clip, delta);
        }
        // The command exists but has not run, so refusing leaves the clip at its last accepted
        // length and makes no undo step.
        if (!proposedClipSpeedIsReasonable(*m_clip, delta))
            return false;
        m_project->execute(command);
        return true;
    }

private:
    // The free space around the clip on its track. With neighbours at 0..50 and 200..260, a clip
    // at 80..120 gets the bounds 50 and 200; without neighbours, 0 and no upper limit.
    void calculateEffectMovementBounds() {
        auto const track = m_clip->trackRange();
        m_initial = RationalRange(SafeRational(track.start()), SafeRational(track.duration()));
        m_lowerBound = 0;
        m_upperBound = kLargest;
        // A clip that is on no track keeps the widest bounds set above.
        auto const parent = m_clip->parentTrack().lock();
        if (!parent)
            return;
        auto const& clips = parent->medias();
        // The track's clips are looked up by start time, so this finds the clip itself; the
        // entries beside it are its neighbours.
        auto const at = clips.lower_bound(track.start());
        if (at != clips.begin()) {
            auto const before = std::prev(at)->second->trackRange();
            m_lowerBound = before.start() + before.duration();
        }
        if (at != clips.end()) {
            auto const after = std::next(at);
            if (after != clips.end())
                m_upperBound = after->second->trackRange().start();
        }
    }

    std::shared_ptr<ClipSpeedEffect const> m_clipSpeed;
    std::shared_ptr<VtMediaLib::Media const> m_clip;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    RationalRange m_initial;
    long long m_lowerBound = 0;
    long long m_upperBound = kLargest;
    bool m_updating = false;
};

// Turns the selection's entries into wrappers; clips, tracks, regions, transitions, keyframes and
// callout nodes are not moved by these gestures. An effect or action whose clip is gone is left out.
struct EffectListMaker {
    // Refers to the gesture's own list, so the maker can be const and still add to it.
    std::list<std::unique_ptr<Wrapper>>& wrappers;
    std::shared_ptr<ZuMediaLib::ZuProject> project;
    // Null in the trims, where selected neighbours must block too, because actions that are
    // trimmed do not make room for each other.
    std::shared_ptr<ZuSelectedObjects> selection;

    void operator()(std::shared_ptr<VtMediaLib::Effect const> const& effect) const {
        auto const clip =
            std::dynamic_pointer_cast<VtMediaLib::Media const>(effect->parentEffectable().lock());
        if (clip)
            wrappers.push_back(std::make_unique<EffectWrapper>(effect, clip, project));
    }
    void operator()(std::shared_ptr<ZuMediaLib::Action const> const& action) const {
        if (auto clip = action->parametric())
            wrappers.push_back(std::make_unique<ActionWrapper>(action, std::move(clip), project, selection));
    }
    void operator()(std::shared_ptr<ClipSpeedEffect const> const& clipSpeed) const {
        // Checked beforehand because the wrapper's constructor uses the clip at once.
        if (clipSpeed->media())
            wrappers.push_back(std::make_unique<ClipSpeedWrapper>(clipSpeed, project));
    }
    // Takes each selection entry that has no exact overload above. A new kind of entry therefore
    // compiles and is ignored until it gets its own overload.
    template <typename Other> void operator()(Other const&) const {}
};

} // namespace

SelectedObjectSet Wrapper::excludedObjects(std::shared_ptr<ZuSelectedObjects> const& selection) const {
    return selection ? selection->selectedSet() : SelectedObjectSet();
}

// --- the gesture ------------------------------------------------------------------------------------------

TrimEffectState::TrimEffectState(MediaControllerInterface* mediaController,
                                 std::shared_ptr<ZuMediaLib::ZuProject> project,
                                 std::shared_ptr<ZuSelectedObjects> selection,
                                 SnapControllerInterface* snapController, double pressPosition,
                                 long long pressTime, long long snapLength, bool withholdSelection,
                                 std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead)
    : m_pressPosition(pressPosition), m_mediaController(mediaController), m_project(std::move(project)),
      m_pressTime(pressTime), m_snapLength(snapLength), m_snapController(snapController),
      m_selection(std::move(selection)), m_playhead(std::move(playhead)), m_rollback(m_project) {
    // Only the maker goes without the selection; the loop below still reads it. The set of
    // wrappers is fixed from here on, even if the selection changes during the drag.
    EffectListMaker const maker{m_wrappers, m_project, withholdSelection ? nullptr : m_selection};
    if (m_selection)
        for (auto const& entry : m_selection->selectedSet())
            std::visit(maker, entry);
    if (m_playhead)
        m_playhead->setPlayheadTime(m_pressTime);
}

TrimEffectState::~TrimEffectState() {
    // Done on destruction, so the guides go however the gesture ends. The snap controller is a
    // plain pointer and has to outlive this state.
    if (m_snapController)
        m_snapController->hideGuides();
}

// The pointers stay owned by m_wrappers and come in its present order.
std::list<Wrapper*> TrimEffectState::wrappers() const {
    std::list<Wrapper*> list;
    for (auto const& wrapper : m_wrappers)
        list.push_back(wrapper.get());
    return list;
}

// A hook to limit or replace the change. It is called for one wrapper after another, each getting
// the previous result, and the last result applies to them all.
long long TrimEffectState::modifyChangeAmount(Wrapper*, long long change) {
    return change;
}

void TrimEffectState::propagateBounds(std::list<Wrapper*> const&) {}

void TrimEffectState::mouseDragEvent(double x, long modifiers) {
    if (m_failed)
        return;
    try {
        drag(x, modifiers);
    } catch (...) {
        // Set before rolling back, so that later drag events do nothing even if the rollback
        // itself throws.
        m_failed = true;
        m_rollback.rollBack();
        throw;
    }
}

void TrimEffectState::drag(double x, long modifiers) {
    // The change since the press, not since the last event, which is why it is always applied to
    // the initial ranges.
    long long change = m_mediaController->durationForLength(x - m_pressPosition);
    if (m_wrappers.empty())
        return;
    // Stands for the whole group in snapping and for the playhead. The sort below may put another
    // wrapper in front for the next event, but this pointer stays valid through it.
    Wrapper* const first = m_wrappers.front().get();

    // A change of 0 gives the range as the gesture sees it at rest, with the bounds applied.
    RationalRange const rest =
        calculateNewRange(initialRange(first), 0, first->minBound(), first->maxBound(), first->media());
    // In timeline time: a right end at 80 in a clip placed at 200, dragged by 5, is offered to
    // snapping as 285.
    SafeRational const edge = leadingEdgeTime(rest) + first->globalOffset() + SafeRational(change);
    long long const snapStart = toVtTime(edge);
    long long const snapEnd = toVtTime(edge + SafeRational(m_snapLength));
    if (m_snapController) {
        // Converting a fixed screen length at each event keeps the snapping distance the same on
        // screen at any zoom.
        long long const threshold = m_mediaController->durationForLength(8.0);
        long long const snapped = m_snapController->snapRangeToGuides(
            Range<long long>(snapStart, snapEnd - snapStart), snapStart, threshold, modifiers,
            first->excludedObjects(m_selection), m_playhead != nullptr, m_snapLocationProviders);
        // Only the shift is taken over: if 285 snaps to 290, a change of 5 becomes 10, for the
        // other wrappers too.
        change += snapped - snapStart;
    }
    for (auto const& wrapper : m_wrappers)
        change = modifyChangeAmount(wrapper.get(), change);

    // Worked out before the bounds are shared, and used only for the playhead and for the
    // direction of the sort below.
    RationalRange const moved =
        calculateNewRange(initialRange(first), change, first->minBound(), first->maxBound(), first->media());
    // The wrapper's offset turns its own time into timeline time, also for a clip speed, whose own
    // time already is track ticks.
    if (m_playhead)
        m_playhead->setPlayheadTime(toVtTime(leadingEdgeTime(moved) + first->globalOffset()));

    // Moving right handles the rightmost object first, moving left the leftmost, so that objects
    // moved together never meet on the way.
    bool const rightwards = moved.start() > first->range().start();
    m_wrappers.sort([rightwards](auto const& a, auto const& b) {
        return rightwards ? b->range().start() < a->range().start() : a->range().start() < b->range().start();
    });
    // Must come before the first setRange: it measures the room from the live ranges, and these
    // would no longer match once one object had moved.
    propagateBounds(wrappers());
    for (auto const& wrapper : m_wrappers) {
        RationalRange const next = calculateNewRange(initialRange(wrapper.get()), change, wrapper->minBound(),
                                                     wrapper->maxBound(), wrapper->media());
        // A wrapper that executed nothing must not lead to a merge, or two earlier undo steps
        // would be joined. The gesture's very first command stays unmerged, since the step before
        // it belongs to something else.
        if (wrapper->setRange(next)) {
            if (!m_firstCommandPending)
                m_project->combineLastCommands();
            m_firstCommandPending = false;
        }
    }
}

// --- the left end -----------------------------------------------------------------------------------------

TrimEffectLeftEndState::TrimEffectLeftEndState(MediaControllerInterface* mediaController,
                                               std::shared_ptr<ZuMediaLib::ZuProject> project,
                                               std::shared_ptr<ZuSelectedObjects> selection,
                                               SnapControllerInterface* snapController, double pressPosition,
                                               long long pressTime,
                                               std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead)
    : TrimEffectState(mediaController, std::move(project), std::move(selection), snapController,
                      pressPosition, pressTime, 0, true, std::move(playhead)) {}

// Moves the start and keeps the end. With 30..80, a change of 60 stops at 79 and leaves 1 tick; a
// change of -50 with a lower bound of 10 gives 10..80.
RationalRange TrimEffectLeftEndState::calculateNewRange(RationalRange const& r, long long change, Rational lo,
                                                        Rational, MediaPtr const&) {
    lo = std::max(lo, SafeRational(0));
    SafeRational const end = endOf(r);
    SafeRational start = r.start() + SafeRational(change);
    bool const finite = r.duration() > SafeRational(0);
    if (finite)
        start = std::min(start, end - SafeRational(1));
    // Applied last, so the lower bound wins if it conflicts with the one-tick minimum.
    start = std::max(start, lo);
    // An open end has no length to recompute and stays open.
    return {start, finite ? end - start : r.duration()};
}

RationalRange TrimEffectLeftEndState::globalRange(long long start, long long) const {
    return {SafeRational(start), SafeRational(0)};
}

// An open or earlier start counts as the clip's start.
RationalRange TrimEffectLeftEndState::initialRange(Wrapper* wrapper) const {
    RationalRange const r = wrapper->initialRange();
    SafeRational const s = std::max(r.start(), SafeRational(0));
    SafeRational duration = r.duration();
    // Cutting the part before 0 keeps the end in place: a start of -20 with a length of 50 becomes
    // 0 with 30.
    if (r.duration() > SafeRational(0))
        duration = r.duration() - (s - r.start());
    return {s, duration};
}

SafeRational TrimEffectLeftEndState::leadingEdgeTime(RationalRange const& range) const {
    return range.start();
}

// --- the right end ----------------------------------------------------------------------------------------

TrimEffectRightEndState::TrimEffectRightEndState(MediaControllerInterface* mediaController,
                                                 std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                 std::shared_ptr<ZuSelectedObjects> selection,
                                                 SnapControllerInterface* snapController,
                                                 double pressPosition, long long pressTime,
                                                 std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead)
    : TrimEffectState(mediaController, std::move(project), std::move(selection), snapController,
                      pressPosition, pressTime, 0, true, std::move(playhead)) {}

RationalRange TrimEffectRightEndState::calculateNewRange(RationalRange const& r, long long change, Rational,
                                                         Rational hi, MediaPtr const&) {
    // The length is at least 1 tick, but the upper bound has the last word. With 30..80, a change
    // of 40 and a bound of 100, the length is 70, not 90.
    SafeRational const duration =
        std::min(std::max(SafeRational(1), r.duration() + SafeRational(change)), hi - r.start());
    return {r.start(), duration};
}

RationalRange TrimEffectRightEndState::globalRange(long long start, long long) const {
    return {SafeRational(start), SafeRational(0)};
}

// An open end is resolved to the clip's end.
RationalRange TrimEffectRightEndState::initialRange(Wrapper* wrapper) const {
    RationalRange const r = wrapper->initialRange();
    auto const clip = wrapper->media();
    if (!clip)
        return r;
    // On a clip of 100, an effect from 30 with an open end counts as 70 long, so the drag has a
    // real end to start from.
    if (r.duration() < SafeRational(0))
        return {r.start(), SafeRational(clip->trackRange().duration()) - r.start()};
    return {r.start(), std::min(r.duration(), wrapper->maxBound() - r.start())};
}

SafeRational TrimEffectRightEndState::leadingEdgeTime(RationalRange const& range) const {
    return endOf(range);
}

// --- the move ---------------------------------------------------------------------------------------------

MoveEffectState::MoveEffectState(MediaControllerInterface* mediaController,
                                 std::shared_ptr<ZuMediaLib::ZuProject> project,
                                 std::shared_ptr<ZuSelectedObjects> selection,
                                 SnapControllerInterface* snapController, double pressPosition,
                                 long long pressTime, long long length, bool trimsOverhang)
    : TrimEffectState(mediaController, std::move(project), std::move(selection), snapController,
                      pressPosition, pressTime, length, false, nullptr),
      m_trimsOverhang(trimsOverhang) {}

// Keeps the length where it can, but an open or overhanging end has no length of its own on the
// clip; such a range first takes the length of its visible part.
RationalRange MoveEffectState::calculateNewRange(RationalRange const& r, long long changeTicks, Rational lo,
                                                 Rational hi, MediaPtr const& clip) {
    SafeRational const change(changeTicks);
    SafeRational const zero(0);
    if (clip) {
        SafeRational const clipDuration(clip->trackRange().duration());
        auto const parameter = firstParameter(*clip);
        // An open start: the bar leaves the clip's start when moved right; moved left, its end follows.
        if (clip->toParameterTimeRange(parameter, r).start() <= RationalTime(EffectUtil::kOpenStart)) {
            // With an open start and an end at 40, a change of 10 gives 10..50: the visible 40
            // ticks move as a bar. A change of -10 leaves the start open and puts the end at 30.
            if (r.duration() > zero && endOf(r) != clipDuration) {
                if (change >= zero)
                    return {change, endOf(r)};
                return {r.start(), r.duration() + change};
            }
            // The effect covers the clip from its open start to its end, so there is nothing to
            // move.
            return r;
        }
        // An open end becomes definite when moved left: from 30 on a clip of 100, a change of -10
        // gives 20..90.
        if (r.duration() < zero && change <= zero)
            return {r.start() + change, clipDuration - r.start()};
        // The part past the clip's end is cut off: 80..120 on a clip of 100, moved by -10, becomes
        // 70..90.
        if (m_trimsOverhang && change < zero && endOf(r) > clipDuration)
            return {r.start() + change, clipDuration - r.start()};
    }
    // The mirror case at the clip's start: -20..30 moved by 5 becomes 5..35.
    if (m_trimsOverhang && r.start() < zero && change > zero)
        return {change, endOf(r)};
    // The upper bound limits the end, so the length is taken off it first. A bar at 40..60 moved
    // by 50 under a bound of 100 stops at 80..100. The lower bound is applied last and wins.
    SafeRational const start = std::max(std::min(r.start() + change, hi - r.duration()), lo);
    return {start, r.duration()};
}

RationalRange MoveEffectState::globalRange(long long start, long long length) const {
    return {SafeRational(start), SafeRational(length)};
}

// Handed on unresolved, because calculateNewRange has to recognise open starts and ends itself.
RationalRange MoveEffectState::initialRange(Wrapper* wrapper) const {
    return wrapper->initialRange();
}

SafeRational MoveEffectState::leadingEdgeTime(RationalRange const& range) const {
    return range.start();
}

// Gives all wrappers the room of the tightest one, so the group stops together and keeps its gaps.
// With A at 10..20 bounded by 50 and B at 30..40 bounded by 45, the common room is 5 and A's bound
// becomes 25.
void MoveEffectState::propagateBounds(std::list<Wrapper*> const& list) {
    SafeRational right(kLargest);
    SafeRational left(kSmallest);
    for (Wrapper* wrapper : list) {
        RationalRange const current = wrapper->range();
        right = std::min(right, wrapper->maxBound() - endOf(current));
        left = std::max(left, wrapper->minBound() - current.start());
    }
    // A second pass, since the smallest room is known only after all wrappers have been seen. The
    // bounds are set from the current ranges, the same places the room was measured from.
    for (Wrapper* wrapper : list) {
        RationalRange const current = wrapper->range();
        wrapper->setMaxBound(endOf(current) + right);
        wrapper->setMinBound(current.start() + left);
    }
}

} // namespace VtEditor
