/*
 * Ties a span of a clip to the parameter ranges that animate over it. The action listens to its
 * clip and, through relays, to its ranges; a change in a range, or a clip update that costs the
 * action a range, ends in notify(). addParameterRange admits only ranges with the same left and
 * right times, so the first range speaks for the whole action, and a stored span stands in when
 * there are none. Moving to another clip swaps ranges for clones instead of altering them, since
 * copies of an action share range objects. The source description reported depends on the present
 * state of the ranges.
 */
#include "actionlib/ActionImpl.h"

#include "actionlib/MediaParts.h"
#include "actionlib/TwoKeyframeParameterRange.h"
#include "actionlib/ZuException.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/ParameterFinder.h"
#include "medialib/timeline/Media.h"

#include <algorithm>
#include <sstream>

namespace ZuMediaLib {

using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;

// observerUpdate carries no argument, so one relay per range supplies which range changed. It
// keeps its range alive until it has detached, but holds the action by plain pointer and so must
// not outlive it.
class ActionImpl::ParameterRangeObserverRelay : public VtMediaLib::Observer {
public:
    ParameterRangeObserverRelay(ActionImpl* action, std::shared_ptr<ParameterRange> range)
        : m_action(action), m_range(std::move(range)) {
        m_range->attach(this);
    }
    ~ParameterRangeObserverRelay() override { m_range->detach(this); }
    // The range knows a relay by its address; a copy would never have been attached, yet would
    // detach on destruction.
    ParameterRangeObserverRelay(ParameterRangeObserverRelay const&) = delete;
    ParameterRangeObserverRelay& operator=(ParameterRangeObserverRelay const&) = delete;

    void observerUpdate() override { m_action->parameterRangeUpdate(m_range); }

private:
    ActionImpl* m_action;
    std::shared_ptr<ParameterRange> m_range;
};

// The clip must not be null. The effects are counted through m_clip, not the parameter, which has
// been moved from by then; this relies on m_clip being declared before m_effectCount.
ActionImpl::ActionImpl(MediaPtr clip, Range<RationalTime> range)
    : m_clip(std::move(clip)), m_storedRange(range), m_effectCount(numEffectsOf(*m_clip)) {
    attachToClip();
}

// The range list is copied but its objects are shared, so a change in one range reaches both
// actions, each through its own relay. The metadata is cloned, which gives the copy a map of its
// own.
ActionImpl::ActionImpl(ActionImpl const& other)
    : Action(other), Observer(), m_clip(other.m_clip), m_ranges(other.m_ranges),
      m_storedRange(other.m_storedRange), m_effectCount(other.m_effectCount) {
    for (auto const& range : m_ranges)
        relay(range);
    if (other.m_metaData)
        m_metaData = SubProject::cloneMetaData(*other.m_metaData);
    attachToClip();
}

ActionImpl::~ActionImpl() {
    // The relays point back to this action, so they detach from the ranges, which other actions
    // may keep alive, before the rest goes.
    m_relays.clear();
    detachFromClip();
}

void ActionImpl::attachToClip() {
    // A clip that offers no observable is left unobserved, and detachFromClip skips it in the same
    // way.
    if (auto const* observable = observableOf(*m_clip))
        observable->attach(this);
}

void ActionImpl::detachFromClip() {
    if (auto const* observable = observableOf(*m_clip))
        observable->detach(this);
}

// Keyed by the range object, not its value: whoever replaces a range in m_ranges must erase the
// old key and call this for the new object.
void ActionImpl::relay(std::shared_ptr<ParameterRange> const& range) {
    m_relays[range] = std::make_shared<ParameterRangeObserverRelay>(this, range);
}

Range<RationalTime> ActionImpl::parameterTimeRange() const {
    if (m_ranges.empty())
        return m_storedRange;
    return m_ranges.front()->timeRange();
}

Range<SafeRational> ActionImpl::parametricTimeRange() const {
    return m_clip->fromParameterTimeRange(nullptr, parameterTimeRange());
}

Range<SafeRational> ActionImpl::globalTimeRange() const {
    // Both ends are converted and the length is their difference, so a mapping that stretches time
    // also stretches the length. If local 2 maps to 12 and local 5 to 18, a local span of start 2,
    // length 3 becomes start 12, length 6.
    Range<SafeRational> const local = parametricTimeRange();
    const SafeRational start = m_clip->fromParametricToGlobalTime(local.start());
    const SafeRational end = m_clip->fromParametricToGlobalTime(local.start() + local.duration());
    return {start, end - start};
}

std::shared_ptr<Action::RangeList> ActionImpl::parameterRanges() const {
    // The list is new, so callers can iterate it while the action adds or removes ranges; the
    // range objects in it are the action's own.
    return std::make_shared<RangeList>(m_ranges);
}

void ActionImpl::moveRangesTo(MediaPtr clip, bool onlyThoseOfTheOldClip) {
    // Taken before m_clip changes and used only for comparison. With the flag set, ranges owned by
    // something else, such as an effect, stay as they are.
    auto const* oldClip = static_cast<VtMediaLib::Parametric const*>(m_clip.get());
    // Detaching reads m_clip, so it has to come before the new clip is stored.
    detachFromClip();
    m_clip = std::move(clip);
    attachToClip();
    const std::shared_ptr<VtMediaLib::Parametric const> owner = m_clip;
    for (auto& range : m_ranges) {
        if (onlyThoseOfTheOldClip && range->parametric() != oldClip)
            continue;
        // The relay goes while `range` still holds the old pointer, its key in the map. The clone
        // then takes the same place in the list, so the order is kept.
        m_relays.erase(range);
        range = std::shared_ptr<ParameterRange>(range->clone(owner));
        relay(range);
    }
}

void ActionImpl::setParametric(MediaPtr clip) {
    moveRangesTo(std::move(clip), false);
}

void ActionImpl::setParametricButDoNotUpdateParameterRangesOnDifferentParametric(MediaPtr clip) {
    moveRangesTo(std::move(clip), true);
}

void ActionImpl::addParameterRange(ParameterRange const& range) {
    // The first range may have any span; later ones must match it at both ends. With a range from
    // 0 to 5 held, one from 0 to 6 throws.
    for (auto const& held : m_ranges)
        if (range.leftTime() != held->leftTime() ||
            range.rightKeyframe()->time() != held->rightKeyframe()->time())
            throw ZuException("trying to add param range that doesn't match the action");
    // A range equal in span, owner and parameter is already there: adding it again does nothing
    // and raises no error.
    for (auto const& held : m_ranges)
        if (held->timeRange() == range.timeRange() && held->parametric() == range.parametric() &&
            held->parameter() == range.parameter())
            return;
    // The action keeps a clone, so the caller's range stays independent of it.
    std::shared_ptr<ParameterRange> copy(range.clone());
    relay(copy);
    m_ranges.push_back(copy);
}

void ActionImpl::removeParameterRange(ParameterRange const& range) {
    // The owner is not compared, and the first match goes. A range that isn't held is ignored.
    auto found = std::find_if(m_ranges.begin(), m_ranges.end(), [&range](auto const& held) {
        return held->parameter() == range.parameter() && held->timeRange() == range.timeRange();
    });
    if (found == m_ranges.end())
        return;
    // An action that loses its last range keeps its span.
    m_storedRange = Range<RationalTime>((*found)->leftTime(), (*found)->duration());
    // The key is read from the list node, so the relay is erased before the node.
    m_relays.erase(*found);
    m_ranges.erase(found);
}

bool ActionImpl::hasParameterRangeForParameterAndTimeRange(
    std::shared_ptr<VtMediaLib::Parameter<double> const> parameter, Range<RationalTime> range) const {
    return std::any_of(m_ranges.begin(), m_ranges.end(), [&](auto const& held) {
        return held->parameter() == parameter && held->timeRange() == range;
    });
}

void ActionImpl::setParameterTimeRange(Range<RationalTime> range) {
    // parameterTimeRange returns this span only while the action has no ranges; otherwise the
    // first range's own span is returned.
    m_storedRange = range;
    notify();
}

void ActionImpl::setParametricTimeRange(Range<SafeRational> range) {
    m_storedRange = m_clip->toParameterTimeRange(nullptr, range);
    notify();
}

void ActionImpl::parameterRangeUpdate(std::shared_ptr<ParameterRange>) {
    notify();
}

void ActionImpl::observerUpdate() {
    // Clip updates can come for many reasons; only a changed number of effects leads to the search
    // through the ranges.
    int const effects = numEffectsOf(*m_clip);
    if (effects == m_effectCount)
        return;
    // An effect went or came: ranges on parameters the clip no longer has are dropped.
    VtMediaLib::Effectable const* effectList = effectsOf(*m_clip);
    auto const allEffects =
        effectList ? effectList->allEffects() : std::vector<std::shared_ptr<VtMediaLib::Effect const>>();
    RangeList kept;
    for (auto const& range : m_ranges) {
        // A range stays if its parameter belongs to the clip itself or to one of the effects the
        // clip has now.
        bool const retained = m_clip->hasParameter(range->parameter()) ||
                              std::any_of(allEffects.begin(), allEffects.end(), [&range](auto const& effect) {
                                  return effect->hasParameter(range->parameter());
                              });
        // Adding at the front reverses the survivors, but this list replaces m_ranges only when a
        // range was dropped.
        if (retained)
            kept.push_front(range);
        else
            m_relays.erase(range);
    }
    bool const shorter = kept.size() < m_ranges.size();
    if (shorter)
        m_ranges = std::move(kept);
    // Stored before notify(), so that an update arriving during the notification finds the count
    // current.
    m_effectCount = effects;
    if (shorter)
        notify();
}

// Makes the same action for a copy of the clip. The clone starts on the source's parameters, then
// each range is rebuilt on the matching parameter of the copy. A parameter without a match throws,
// and the unfinished clone is discarded.
std::shared_ptr<Action> ActionImpl::createCloneAction(VtMediaLib::Media const* source, MediaPtr copy) const {
    std::shared_ptr<Action> clone(this->clone());
    clone->setParametric(copy);
    VtMediaLib::Effectable const* copyEffects = effectsOf(*copy);
    for (auto const& original : m_ranges) {
        // The loop removes and adds ranges on the clone, so it walks a snapshot.
        auto const snapshot = clone->parameterRanges();
        for (auto const& moved : *snapshot) {
            // The clone shares the parameter objects of the ranges it was copied from.
            if (moved->parameter() != original->parameter())
                continue;
            clone->removeParameterRange(*moved);

            VtMediaLib::ParametricHolder owner;
            std::shared_ptr<VtMediaLib::Parameter<double> const> parameter;
            if (auto const* effect = dynamic_cast<VtMediaLib::Effect const*>(original->parametric())) {
                // Effects are matched by position and name. For a range on the second of blur and
                // glow, position is 1, and the copy's effect 1 must also be named glow. If the
                // parent is gone or no longer lists the effect, -1 remains and the search ends in
                // the exception below.
                int position = -1;
                if (auto parent = effect->parentEffectable().lock()) {
                    auto const effects = parent->allEffects();
                    for (std::size_t i = 0; i < effects.size(); ++i)
                        if (effects[i].get() == effect)
                            position = static_cast<int>(i);
                }
                if (copyEffects && position >= 0) {
                    auto const effects = copyEffects->allEffects();
                    if (position < static_cast<int>(effects.size()) &&
                        effects[position]->name() == effect->name()) {
                        parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(
                            effects[position].get(), original->parameter()->ident());
                        if (parameter)
                            owner = VtMediaLib::ParametricHolder(effects[position]);
                    }
                }
            } else {
                auto found = source->findCloneEquivalentTypedParameter<double>(
                    VtMediaLib::ParametricHolder(copy), original->parameter());
                owner = found.first;
                parameter = found.second;
            }
            if (!parameter)
                throw ZuException("unable to find cloned actions parameter");

            auto range = ParameterRange::create(owner, parameter, moved->leftTime(), moved->rightTime(),
                                                moved->modifier());
            // With its last range removed, the clone rests on its stored span, which is set to the
            // new range's before that range is added.
            if (clone->numParameterRanges() == 0)
                clone->setParameterTimeRange(range->timeRange());
            auto const heldRanges = clone->parameterRanges();
            bool const held = std::any_of(heldRanges->begin(), heldRanges->end(), [&range](auto const& r) {
                return r->parametric() == range->parametric() && r->parameter() == range->parameter() &&
                       r->timeRange() == range->timeRange();
            });
            if (!held)
                clone->addParameterRange(*range);
        }
    }
    return clone;
}

bool ActionImpl::isRefreshableForParameterWithName(std::string const& name) const {
    // Once a described range has been changed, the bare description answers here, not the one that
    // was set.
    return sourceActionDescription().isRefreshableForParameterWithName(name);
}

std::weak_ptr<VtMediaLib::ThreadSafe const> ActionImpl::projectMutex() const {
    auto const* project = subProjectOf(*m_clip);
    return project ? project->projectMutex() : std::weak_ptr<VtMediaLib::ThreadSafe const>();
}

std::string ActionImpl::description() const {
    std::ostringstream out;
    out << "Action:\n" << static_cast<void const*>(this) << "  range:" << parametricTimeRange() << "\n";
    out << "  description size:" << sourceActionDescription().rangeDescriptions().size() << "\n";
    out << "  ranges:\n";
    for (auto const& range : m_ranges)
        out << "    (" << static_cast<void const*>(range.get()) << ", " << range->parameter()->ident() << ", "
            << range->leftValue() << ", " << range->rightValue() << ")\n";
    out << "\n";
    return out.str();
}

void ActionImpl::xmlAttributes(VtMediaLib::XMLOptions& options) const {
    std::ostringstream desc;
    desc << sourceActionDescription();
    // The description sits inside a quoted attribute, so its text is escaped first.
    options.outStream() << "timeRange=\"" << parameterTimeRange() << "\" desc=\""
                        << VtMediaLib::xmlEscape(desc.str()) << "\"";
}

void ActionImpl::xmlBody(VtMediaLib::XMLOptions& options, int indent) const {
    std::ostream& out = options.outStream();
    out << VtMediaLib::XMLable::genIndent(indent) << "<ParameterRanges>\n";
    for (auto const& range : m_ranges)
        range->toXML(options, indent + 1, "");
    out << VtMediaLib::XMLable::genIndent(indent) << "</ParameterRanges>\n";
}

void ActionImpl::generateMetaDataMap() const {
    // Starts an empty map and discards one already there. Until then metaDataPtr is null, unless
    // the action was copied from one with metadata.
    m_metaData = std::make_unique<MetaDataMap>();
}

// --- CenterAction

std::unique_ptr<CenterAction> CenterAction::create(MediaPtr clip) {
    return std::unique_ptr<CenterAction>(new CenterAction(std::move(clip), Range<RationalTime>(0, 0)));
}

std::unique_ptr<CenterAction> CenterAction::createWithParameterRange(MediaPtr clip,
                                                                     Range<RationalTime> range) {
    return std::unique_ptr<CenterAction>(new CenterAction(std::move(clip), range));
}

std::unique_ptr<CenterAction> CenterAction::createWithParametricRange(MediaPtr clip,
                                                                      Range<SafeRational> range) {
    // Converted in its own statement because the next one moves the clip away.
    Range<RationalTime> const parameterRange = clip->toParameterTimeRange(nullptr, range);
    return std::unique_ptr<CenterAction>(new CenterAction(std::move(clip), parameterRange));
}

CenterAction::CenterAction(MediaPtr clip, Range<RationalTime> range)
    : ActionImpl(std::move(clip), range), m_description(std::make_unique<ActionDescription>()) {}

CenterAction::CenterAction(CenterAction const& other)
    : ActionImpl(other), m_description(std::make_unique<ActionDescription>(*other.m_description)) {}

CenterAction::~CenterAction() = default;

CenterAction* CenterAction::clone() const {
    return new CenterAction(*this);
}

namespace {

// The name a description gives the range's parameter: its own, or, for an effect's parameter, also
// the effect's name, ":" and its own.
bool namesRange(std::string const& name, ParameterRange const& range) {
    const std::string own = range.parameter()->ident();
    if (name == own)
        return true;
    auto const* effect = dynamic_cast<VtMediaLib::Effect const*>(range.parametric());
    return effect && name == effect->name() + ":" + own;
}

} // namespace

// The full description is returned when the number of ranges it names equals its number of range
// descriptions and each of those ranges has its original state. Three descriptions with two
// matching ranges give the bare type. Ranges it doesn't name are ignored, and a description
// without range descriptions is returned as it is.
ActionDescription CenterAction::sourceActionDescription() const {
    ActionDescription const& description = *m_description;
    std::size_t matched = 0;
    bool unchanged = true;
    auto const ranges = parameterRanges();
    for (auto const& range : *ranges) {
        auto found = std::find_if(description.begin(), description.end(), [&range](auto const& rd) {
            return namesRange(rd.parameterName(), *range);
        });
        if (found != description.end()) {
            ++matched;
            unchanged = unchanged && range->hasOriginalState();
        }
    }
    if (unchanged && matched == description.rangeDescriptions().size())
        return description;
    return ActionDescription(description.actionType());
}

void CenterAction::setSourceActionDescription(ActionDescription const& description) const {
    *m_description = description;
    // The new description may place the action in another group, so observers are told even though
    // the method is const.
    notify();
}

void CenterAction::xmlName(VtMediaLib::XMLOptions& options) const {
    options.outStream() << "CenterAction";
}

} // namespace ZuMediaLib
