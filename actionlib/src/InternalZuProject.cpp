/*
 * Wraps the media model's project and adds actions: effects on clips that live in three bins and
 * drive clip parameters through ranges of two keyframes. Calls that only concern the model go
 * straight to m_project; those that add or remove clips and tracks also file, bury or revive the
 * clips' actions. The object registers itself as the model's command handler, so commands run by
 * the model's history come back through the primitives here. Action edits first convert clip time
 * to parameter time, then change keyframes range by range, with a separate path where a touching
 * neighbour drives the same parameter. Removed clips leave their actions in m_graveyard, from
 * which resurrectActions puts them back into the same bins when the clip returns.
 */
#include "actionlib/InternalZuProject.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBinDataProvider.h"
#include "actionlib/ActionBinImpl.h"
#include "actionlib/ActionCreator.h"
#include "actionlib/ActionGraveyard.h"
#include "actionlib/ActionRefresher.h"
#include "actionlib/AddActionDataBuilder.h"
#include "actionlib/CloneHandler.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/InterpolaterRange.h"
#include "actionlib/Modifier.h"
#include "actionlib/ParameterRange.h"
#include "actionlib/TwoKeyframeParameterRange.h"
#include "actionlib/ValueEnforcer.h"
#include "actionlib/ZuException.h"
#include "actionlib/commands/ZuCommand.h"
#include "actionlib/commands/ZuCommandExecutor.h"
#include "actionlib/commands/ZuUpdateCommand.h"
#include "actionlib/commands/ZuUpdateCommandExecutor.h"
#include "medialib/attributes/DecoratedCloneable.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/commands/CommandHistoryState.h"
#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/vector/VectorNode.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace ZuMediaLib {

using VtMediaLib::Range;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;

namespace {

using DoubleParameter = VtMediaLib::Parameter<double>;
using MutableRangePtr = std::shared_ptr<MutableParameterRange>;

// Keeps a list handed out by shared pointer alive while a loop walks it.
template <class T> struct Held {
    std::shared_ptr<T> list;
    auto begin() const { return list->begin(); }
    auto end() const { return list->end(); }
};
// Meant for the head of a range-for: the temporary Held lives for the whole loop, whereas
// dereferencing a returned shared pointer there would drop the list before the first step. It
// protects the list's lifetime only, not its contents, so loops whose body adds or removes ranges
// walk a copy instead.
template <class T> Held<T> held(std::shared_ptr<T> list) {
    return Held<T>{std::move(list)};
}

// Ranges are handed around by their read interface; this gets the editing one or throws. A null
// range ends in the same exception, since the cast of a null pointer is null. The reference is
// only good while the caller's shared pointer lives.
MutableParameterRange& mutableRange(std::shared_ptr<ParameterRange> const& range) {
    auto* mutableOne = dynamic_cast<MutableParameterRange*>(range.get());
    if (mutableOne == nullptr)
        throw ZuException("parameter range cannot be edited");
    return *mutableOne;
}

// Lifts const from a parameter reached through a range. The result shares ownership with the
// original and names the same object, so edits show up for every holder of it.
std::shared_ptr<DoubleParameter> writable(std::shared_ptr<DoubleParameter const> const& parameter) {
    return std::const_pointer_cast<DoubleParameter>(parameter);
}

// Moves the keyframe at t by d. When a keyframe already waits at the new time, the moved one goes
// and the range takes the one that is there.
void moveKeyFrame(std::function<void(ParameterRange::KeyFramePtr)> const& setter,
                  std::shared_ptr<DoubleParameter> const& parameter, RationalTime t, RationalTime d) {
    RationalTime const target = t + d;
    // Without this return a zero move would find the keyframe itself waiting at the target, and
    // the branch below would delete it.
    if (target == t)
        return;
    if (!parameter->hasKeyFrameAtTime(target)) {
        parameter->moveKeyFrame(t, target);
        return;
    }
    // Example: a keyframe at 2 moved by 3 while another stands at 5. The one at 2 is removed, and
    // the range end is set to the keyframe at 5, whose value then counts.
    parameter->removeKeyFrame(t);
    setter(parameter->keyframeAtTime(target));
}

// Changes only the range's left end; the right keyframe stays where it is. A collision at the new
// time is settled through the setter, so the range never keeps pointing at a keyframe that was
// taken off the parameter.
void moveLeft(std::shared_ptr<ParameterRange> const& range, RationalTime delta) {
    MutableParameterRange& editable = mutableRange(range);
    moveKeyFrame([&editable](ParameterRange::KeyFramePtr k) { editable.setLeftKeyframe(std::move(k)); },
                 writable(range->parameter()), range->leftTime(), delta);
}

void moveRight(std::shared_ptr<ParameterRange> const& range, RationalTime delta) {
    MutableParameterRange& editable = mutableRange(range);
    moveKeyFrame([&editable](ParameterRange::KeyFramePtr k) { editable.setRightKeyframe(std::move(k)); },
                 writable(range->parameter()), range->rightTime(), delta);
}

// Clones the keyframe and retimes the clone, leaving the original alone. The copy belongs to no
// parameter yet: the caller has to add it to the parameter and set it as an end of the range.
std::shared_ptr<VtMediaLib::KeyFrame<double>> copyAt(ParameterRange::KeyFramePtr const& keyframe,
                                                     RationalTime time) {
    std::shared_ptr<VtMediaLib::KeyFrame<double>> copy(keyframe->clone());
    copy->setTime(time);
    return copy;
}

// The neighbour a query names: with fewer than two actions there is none.
ActionBin::ActionPtr neighbourOf(std::vector<ActionBin::ActionPtr> const& found,
                                 ActionBin::ActionPtr const& action) {
    if (found.size() < 2)
        return nullptr;
    // The query is expected to yield the action itself and the one touching it, in either order,
    // so whichever entry is not the action is the neighbour.
    return found[0] == action ? found[1] : found[0];
}

// Two ranges count as shared when they point to the same parameter object; equal names or values
// do not matter. A missing neighbour gives null, so callers need no check of their own.
std::shared_ptr<ParameterRange>
findSharedParameterRange(ActionBin::ActionPtr const& neighbour,
                         std::shared_ptr<DoubleParameter const> const& parameter) {
    if (!neighbour)
        return nullptr;
    for (std::shared_ptr<ParameterRange> const& range : held(neighbour->parameterRanges())) {
        if (range->parameter() == parameter)
            return range;
    }
    return nullptr;
}

VtMediaLib::Parametric const* parametricOf(Action const& action) {
    return action.parametric().get();
}

std::shared_ptr<Action> writable(ActionBin::ActionPtr const& action) {
    return std::const_pointer_cast<Action>(action);
}

} // namespace

// --- creation ------------------------------------------------------------------------------------------

std::shared_ptr<ZuProject> ZuProject::create(std::uint32_t numerator, std::uint32_t denominator) {
    return InternalZuProject::create(numerator, denominator);
}

std::shared_ptr<InternalZuProject> InternalZuProject::create(std::uint32_t numerator,
                                                             std::uint32_t denominator) {
    return create(VtMediaLib::InternalProject::create(EditRate(numerator, denominator)));
}

// Both ways of creating a project end here. A null pointer fails the cast just like a foreign
// project class and throws. Construction takes two steps: the constructor registers with the
// model, then init builds the helpers that call back into this object, so a caller never gets a
// project without them.
std::shared_ptr<InternalZuProject>
InternalZuProject::create(std::shared_ptr<VtMediaLib::Project> const& project) {
    auto model = std::dynamic_pointer_cast<VtMediaLib::InternalProject>(project);
    if (!model)
        throw VtMediaLib::VtMediaLibException("the extended project needs the model's own project");
    std::shared_ptr<InternalZuProject> zuProject(new InternalZuProject(std::move(model)));
    zuProject->init();
    return zuProject;
}

InternalZuProject::InternalZuProject(std::shared_ptr<VtMediaLib::InternalProject> project)
    : m_project(std::move(project)), m_actionBin(ActionBin::create()), m_afActionBin(ActionBin::create()),
      m_videoEdgeTransitionBin(EdgeTransitionBin::create("Visual")),
      m_audioEdgeTransitionBin(EdgeTransitionBin::create("Audio")),
      m_graveyard(std::make_shared<ActionGraveyard>()), m_audioActionBin(ActionBin::create()) {
    // From here on the model hands its commands this object as their handler, which lets the
    // primitives below keep the actions in step with the clips. Both registrations are raw
    // pointers and are undone in the destructor.
    m_project->setCommandHandler(this);
    m_project->attachCommandObserver(this);
}

void InternalZuProject::init() {
    // The project owns its enforcers; a strong reference back would keep the project alive forever.
    std::shared_ptr<CommandZuExecutor> const self(std::shared_ptr<void>(),
                                                  static_cast<CommandZuExecutor*>(this));
    // The pointer passed here has no owner behind it, so its use count is zero and a weak pointer
    // made from it would count as expired. It is valid only as long as this project, which holds
    // the enforcers. There is one enforcer for each bin.
    m_enforcers[0] = ValueEnforcer::create(self, m_actionBin);
    m_enforcers[1] = ValueEnforcer::create(self, m_audioActionBin);
    m_enforcers[2] = ValueEnforcer::create(self, m_afActionBin);
    // Only the actions of m_actionBin are given to the refresher. createAction also passes this
    // object on as the action counter, so no action can be built from a description before this
    // line has run.
    m_refresher = ActionRefresher::create(m_actionBin, timeline(), this);
}

// The model project is shared and may outlive this object. Detaching the observer and making the
// model its own handler again keeps it from calling into a destroyed wrapper.
InternalZuProject::~InternalZuProject() {
    m_project->detachCommandObserver(this);
    m_project->setCommandHandler(m_project.get());
}

// Finds the bin that holds the action, or null when none of the three does. Most callers turn null
// into a ZuException; refreshAction just returns. The callers use the result as proof that the
// action belongs to this project.
std::shared_ptr<ActionBin> InternalZuProject::actionBinForAction(ActionPtr const& action) const {
    for (std::shared_ptr<ActionBin> const& bin : {m_actionBin, m_afActionBin, m_audioActionBin}) {
        if (bin->containsAction(action))
            return bin;
    }
    return nullptr;
}

// Hands out a new list of the same three bins at every call. The bins are also spelled out in
// actionBinForAction, xmlBody, prepareClip, removeTrack and both forms of removeMedia, so a
// further bin would have to be added in each of those places.
InternalZuProject::BinList InternalZuProject::actionBins() {
    return {m_actionBin, m_afActionBin, m_audioActionBin};
}

InternalZuProject::ConstBinList InternalZuProject::actionBins() const {
    return {m_actionBin, m_afActionBin, m_audioActionBin};
}

// --- XML -----------------------------------------------------------------------------------------------

void InternalZuProject::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "ZuProject";
}

void InternalZuProject::xmlAttributes(VtMediaLib::XMLOptions& options) const {
    options << "version=\"1.0\"";
}

// The model's project is written first and the bins follow it. The name attribute is what tells
// the three bins apart, so changing one of these strings changes the document format.
void InternalZuProject::xmlBody(VtMediaLib::XMLOptions& options, int indent) const {
    m_project->toXML(options, indent, std::string());
    m_actionBin->toXML(options, indent, " name=\"actionBin\"");
    m_afActionBin->toXML(options, indent, " name=\"afActionBin\"");
    m_audioActionBin->toXML(options, indent, " name=\"audioActionBin\"");
}

// --- forwarded -----------------------------------------------------------------------------------------

bool InternalZuProject::execute(std::shared_ptr<VtMediaLib::Command> command) {
    // Taken before the command runs, because the handler below can only tell whether the command
    // reached the history by comparing the top of the undo stack with this one. If the command
    // threw before it was recorded, the tops are equal and nothing is restored.
    VtMediaLib::CommandHistoryState const before = m_project->commandState();
    try {
        return m_project->execute(std::move(command));
    } catch (ZuException const&) {
        // An overlap that the collision enforcer hears of only when the notifications are delivered
        // surfaces after the command was recorded; take it back so the error leaves the project as
        // it was.
        if (m_project->commandState().undoTop() != before.undoTop())
            m_project->restoreCommandState(before);
        // The caller still sees the original ZuException. Exceptions of other types do not enter
        // this handler and pass through with the history as they left it.
        throw;
    }
}

bool InternalZuProject::update(std::shared_ptr<VtMediaLib::UpdateCommand> command) {
    return m_project->update(std::move(command));
}
void InternalZuProject::undo() {
    m_project->undo();
}
void InternalZuProject::redo() {
    m_project->redo();
}
void InternalZuProject::combineLastCommands() {
    m_project->combineLastCommands();
}
void InternalZuProject::combineNextCommand() {
    m_project->combineNextCommand();
}
VtMediaLib::CommandHistoryState InternalZuProject::commandState() const {
    return m_project->commandState();
}
void InternalZuProject::restoreCommandState(VtMediaLib::CommandHistoryState const& state) {
    m_project->restoreCommandState(state);
}
// Observers go to the model project, the same place where the constructor registers this object,
// so they hear of action commands too: those run through the same history.
void InternalZuProject::attachCommandObserver(VtMediaLib::CommandObserver* observer) {
    m_project->attachCommandObserver(observer);
}
void InternalZuProject::detachCommandObserver(VtMediaLib::CommandObserver* observer) {
    m_project->detachCommandObserver(observer);
}
std::shared_ptr<VtMediaLib::Timeline const> InternalZuProject::timeline() const {
    return m_project->timeline();
}
std::shared_ptr<VtMediaLib::SourceBin const> InternalZuProject::sourceBin() const {
    return m_project->sourceBin();
}
std::shared_ptr<VtMediaLib::CommandHistory const> InternalZuProject::commandHistory() const {
    return m_project->commandHistory();
}
std::shared_ptr<VtMediaLib::ClipBoard> InternalZuProject::clipBoard() {
    return m_project->clipBoard();
}
void InternalZuProject::changeSourcesFile(std::shared_ptr<VtMediaLib::Source const> source,
                                          std::string const& path) {
    m_project->changeSourcesFile(std::move(source), path);
}
void InternalZuProject::renameSourcesFile(std::shared_ptr<VtMediaLib::Source const> source,
                                          std::string const& name) {
    m_project->renameSourcesFile(std::move(source), name);
}
void InternalZuProject::addSourceBinSentry(std::shared_ptr<VtMediaLib::SourceBinSentry> sentry) {
    m_project->addSourceBinSentry(std::move(sentry));
}
void InternalZuProject::dropSourceOffline(std::shared_ptr<VtMediaLib::Source const> source) {
    m_project->dropSourceOffline(std::move(source));
}
void InternalZuProject::bringSourceOnline(std::shared_ptr<VtMediaLib::Source const> source) {
    m_project->bringSourceOnline(std::move(source));
}
std::shared_ptr<VtMediaLib::Project>
InternalZuProject::parsingProject(std::shared_ptr<VtMediaLib::Timeline const> timeline,
                                  std::shared_ptr<VtMediaLib::SourceBin const> sourceBin) {
    return m_project->parsingProject(std::move(timeline), std::move(sourceBin));
}
void InternalZuProject::beginFakeExecute() {
    m_project->beginFakeExecute();
}
void InternalZuProject::endFakeExecute() {
    m_project->endFakeExecute();
}
// The model's own mutex, not a second one: a lock taken through this wrapper and one taken on the
// wrapped project exclude each other.
VtMediaLib::ReadWriteMutex& InternalZuProject::mutex() const {
    return m_project->mutex();
}
InternalZuProject::EditRate InternalZuProject::editRate() const {
    return m_project->editRate();
}

// --- command entry points ------------------------------------------------------------------------------

bool InternalZuProject::zuExecute(std::shared_ptr<ZuCommand> command) {
    // The command gets its handler before it is wrapped, since the wrapper may run it as soon as
    // execute is called. Going through this class's execute, not the model's, also brings in the
    // step that takes back a command whose collision surfaces late.
    command->setZuCommandHandler(this);
    return execute(ZuCommandExecutor::create(std::move(command)));
}

bool InternalZuProject::zuUpdate(std::shared_ptr<ZuUpdateCommand> command) {
    command->setZuCommandHandler(this);
    return update(ZuUpdateCommandExecutor::create(std::move(command)));
}

void InternalZuProject::parserAddAction(std::shared_ptr<ActionBin const> bin,
                                        std::shared_ptr<Action const> action) {
    // The scope object suppresses update notifications until the function returns, so it has to be
    // a named variable; an unnamed temporary would end at once. The keyframes are taken as they
    // already stand on the parameters, hence the variant that creates none.
    VtMediaLib::UpdateQueue::IgnoreScope const ignore = m_project->startIgnoreUpdateScope();
    addActionSansKeyframes(std::move(bin), std::move(action));
}

void InternalZuProject::parserRemoveAction(std::shared_ptr<Action const> action) {
    VtMediaLib::UpdateQueue::IgnoreScope const ignore = m_project->startIgnoreUpdateScope();
    removeActionSansKeyframes(std::move(action));
}

// --- keyframe functions --------------------------------------------------------------------------------

RationalTime InternalZuProject::convertActionOffsetFromParametricToParameterTime(Action const& action,
                                                                                 SafeRational offset) const {
    // Clip time and parameter time may run at different rates, so the offset is not converted by
    // itself. The shifted start is converted and the old start subtracted. With two parameter
    // seconds to one clip second, an action starting at clip time 3 and parameter time 6, moved by
    // 1, gives 8 - 6 = 2.
    RationalTime const moved =
        action.parametric()->toParameterTime(nullptr, action.parametricTimeRange().start() + offset);
    return moved - action.parameterTimeRange().start();
}

// A positive delta moves the left end later and so shortens the range; a negative one lengthens
// it.
void InternalZuProject::trimStartKeyFrames(RangePtr const& range, RationalTime delta) {
    moveLeft(range, delta);
}

// The delta counts inwards from the end, hence the sign change: a range ending at 10 trimmed by 2
// ends at 8, and a negative delta lengthens it.
void InternalZuProject::trimEndKeyFrames(RangePtr const& range, RationalTime delta) {
    moveRight(range, RationalTime(0) - delta);
}

void InternalZuProject::moveKeyFrames(RangePtr const& range, RationalTime delta) {
    // The keyframe on the side the range moves to goes first, so the two never meet.
    if (delta > RationalTime(0)) {
        // Example: range 0 to 2 moved by 2. The right keyframe goes to 4, then the left one to the
        // freed time 2. The other way round, the left one would find the right one at 2, be
        // removed, and leave both ends on a single keyframe.
        moveRight(range, delta);
        moveLeft(range, delta);
    } else {
        moveLeft(range, delta);
        moveRight(range, delta);
    }
}

// Used when a touching action has a range on the same parameter. At least one of the two neighbour
// ranges must be set, because the chosen one is dereferenced without a check;
// performSharedParameterRangeFuncOnAction calls it only then. If both are set, the previous one is
// consulted.
void InternalZuProject::splitTrimStartKeyFrames(RangePtr const& range, RationalTime delta,
                                                RangePtr const& previous, RangePtr const& next) {
    RangePtr const& shared = previous ? previous : next;
    if (range->leftTime() == shared->rightTime()) {
        // The keyframe at the common edge also ends the neighbour's range, so it stays and a copy
        // takes its place here. With the neighbour at 0 to 5, this range at 5 to 9 and a delta of
        // 1, the keyframe at 5 remains, a copy with the same value stands at 6, and this range
        // becomes 6 to 9.
        auto copy = copyAt(shared->rightKeyframe(), shared->rightTime() + delta);
        writable(range->parameter())->addKeyFrame(copy);
        mutableRange(range).setLeftKeyframe(copy);
    } else if (range->rightTime() == shared->leftTime()) {
        // The neighbour touches the other end, so the left keyframe is not the common one and can
        // simply be moved.
        moveLeft(range, delta);
    }
}

// The mirror of splitTrimStartKeyFrames, with the same precondition on the neighbours. The delta
// again counts inwards, so the new right end is the old one minus the delta.
void InternalZuProject::splitTrimEndKeyFrames(RangePtr const& range, RationalTime delta,
                                              RangePtr const& previous, RangePtr const& next) {
    RangePtr const& shared = previous ? previous : next;
    if (range->leftTime() == shared->rightTime()) {
        moveRight(range, RationalTime(0) - delta);
    } else if (range->rightTime() == shared->leftTime()) {
        // The neighbour begins where this range ends. Its left keyframe stays and a copy is placed
        // earlier: with the edge at 9 and a delta of 2, the neighbour still starts at 9 while this
        // range now ends at 7.
        auto copy = copyAt(shared->leftKeyframe(), shared->leftTime() - delta);
        mutableRange(range).setRightKeyframe(copy);
        writable(range->parameter())->addKeyFrame(copy);
    }
}

void InternalZuProject::splitMoveKeyFrames(RangePtr const& range, RationalTime delta,
                                           RangePtr const& previous, RangePtr const& next) {
    RangePtr const& shared = previous ? previous : next;
    if (range->leftTime() == shared->rightTime()) {
        // The far end moves before the copy is placed. For a range 5 to 9 moved by 4, the copy of
        // the edge keyframe lands on 9, which is free only because the right keyframe has already
        // gone to 13. The neighbour keeps its keyframe at 5.
        moveRight(range, delta);
        auto copy = copyAt(shared->rightKeyframe(), shared->rightTime() + delta);
        writable(range->parameter())->addKeyFrame(copy);
        mutableRange(range).setLeftKeyframe(copy);
    } else if (range->rightTime() == shared->leftTime()) {
        // The same order in the other direction. For a range 5 to 9 moved by -4, the left keyframe
        // goes from 5 to 1 first, and then the copy of the edge keyframe can stand at 5.
        moveLeft(range, delta);
        auto copy = copyAt(shared->leftKeyframe(), shared->leftTime() + delta);
        mutableRange(range).setRightKeyframe(copy);
        writable(range->parameter())->addKeyFrame(copy);
    }
}

void InternalZuProject::removeRangesKeyFrames(RangePtr const& range) {
    range->removeRangesKeyframes(writable(range->parameter()));
}

// The form for a range whose parameter a neighbour uses as well. The neighbours' ranges are passed
// along so that keyframes they still need can be told from unused ones; one of the two may be
// null.
void InternalZuProject::removeRangesUnusedKeyFrames(RangePtr const& range, RangePtr const& previous,
                                                    RangePtr const& next) {
    mutableRange(range).removeRangesKeyframes(writable(range->parameter()), previous, next);
}

void InternalZuProject::addTimeZeroKeyframe(RangePtr const& range) {
    // Called before a range's keyframes are removed, to keep the parameter from ending up with
    // none. With keyframes only at 2 and 4 and a left value of 1, a keyframe of value 1 is added
    // at 0 and survives the removal. With more than two keyframes others remain, so nothing is
    // added; a repeated call does nothing either, as the keyframe at 0 now exists.
    auto const parameter = writable(range->parameter());
    if (!parameter->hasKeyFrameAtTime(RationalTime(0)) && parameter->numKeyFrames() == 2)
        parameter->addKeyFrame(RationalTime(0), range->leftValue(), RationalTime(0));
}

// Puts the range's own keyframes on the parameter it drives. The interpolater is optional: without
// one, both interpolater pointers are passed as null. The casts are needed because ranges give out
// their parameters and keyframes as const.
void InternalZuProject::setupRangesParameter(RangePtr const& range) {
    std::shared_ptr<ParameterRange::InterpolaterParameter> interpolaterParameter;
    std::shared_ptr<VtMediaLib::KeyFrame<ParameterRange::InterpolaterPtr>> interpolaterKeyframe;
    if (std::shared_ptr<InterpolaterRange> const interpolater = range->interpolater()) {
        interpolaterParameter =
            std::const_pointer_cast<ParameterRange::InterpolaterParameter>(interpolater->parameter());
        interpolaterKeyframe = std::const_pointer_cast<VtMediaLib::KeyFrame<ParameterRange::InterpolaterPtr>>(
            interpolater->keyframe());
    }
    mutableRange(range).addRangesKeyframes(writable(range->parameter()), interpolaterParameter,
                                           interpolaterKeyframe);
}

// Runs one of two functions on each of the action's ranges: split when a touching action has a
// range on the same parameter, plain otherwise. The choice is made for each range, so one call may
// use both. The action must still be in the bin, because neighbourOf takes a query with fewer than
// two hits to mean that there is no neighbour.
void InternalZuProject::performSharedParameterRangeFuncOnAction(ActionBin const& bin, ActionPtr const& action,
                                                                RangeFunction const& plain,
                                                                SplitFunction const& split) {
    VtMediaLib::Parametric const* clip = parametricOf(*action);
    Range<RationalTime> const span = action->parameterTimeRange();
    // Both neighbours are looked up before any function runs. The functions move or remove
    // keyframes, and a later query at the old edges could miss an action that touched this one.
    ActionPtr const previous =
        neighbourOf(bin.actionsForParametricContainingParameterTime(clip, span.start()), action);
    ActionPtr const next =
        neighbourOf(bin.actionsForParametricContainingParameterTime(clip, span.end()), action);
    // The list is a copy: the functions may change the action's ranges.
    Action::RangeList const ranges = *action->parameterRanges();
    for (RangePtr const& range : ranges) {
        RangePtr const shared = findSharedParameterRange(previous, range->parameter());
        RangePtr const nextShared = findSharedParameterRange(next, range->parameter());
        if (shared || nextShared)
            split(range, shared, nextShared);
        else
            plain(range);
    }
}

// --- action primitives ---------------------------------------------------------------------------------

std::shared_ptr<Action> InternalZuProject::createAction(MediaPtr clip, ActionDescription const& description,
                                                        ClipRange const& range) {
    // Gathers the symbol values that the description's expressions read, for this clip and this
    // range in clip time, and then builds the action from them. The result is in no bin yet and
    // its keyframes are not on the parameters; addAction does both.
    ExpressionValues const values = AddActionDataBuilder::build(
        timeline(), clip, range, description, std::static_pointer_cast<ActionCounter>(m_refresher));
    return ActionCreator::createAction(values, clip, description, range);
}

std::shared_ptr<Action> InternalZuProject::addAction(MediaPtr clip, std::shared_ptr<ActionBin const> bin,
                                                     ActionDescription const& description,
                                                     ClipRange const& range) {
    std::shared_ptr<Action> action = createAction(std::move(clip), description, range);
    addAction(std::move(bin), action);
    return action;
}

// Files the action, puts its keyframes on the parameters, and then looks at the actions before and
// after it on the same clip. Where there is a gap, those neighbours get ranges of their own for
// the parameters this action drives, so that the parameter's course inside them is fixed too.
void InternalZuProject::addAction(std::shared_ptr<ActionBin const> bin, ActionPtr action) {
    auto const target = std::const_pointer_cast<ActionBin>(bin);
    MediaPtr const clip = action->parametric();
    target->addAction(clip, action);
    Action::RangeList const ranges = *action->parameterRanges();
    for (RangePtr const& range : ranges)
        setupRangesParameter(range);

    // The neighbours are the entries next to the action in the clip's list, which relies on that
    // list being in time order. At either end of the list the neighbour is null.
    std::shared_ptr<ActionBin::ActionList> const actions = target->mediasActions(clip);
    auto const self = std::find(actions->begin(), actions->end(), action);
    ActionPtr const next =
        (self != actions->end() && std::next(self) != actions->end()) ? *std::next(self) : nullptr;
    ActionPtr const previous =
        (self != actions->end() && self != actions->begin()) ? *std::prev(self) : nullptr;
    Range<RationalTime> const span = action->parameterTimeRange();
    std::shared_ptr<VtMediaLib::Parametric const> const owner = clip;

    // A neighbour that starts exactly at this action's end already has this action's last keyframe
    // at its start, so only a gap needs work.
    if (next && span.end() != next->parameterTimeRange().start()) {
        // Both time scales are needed here: addParameterKeyFrame takes clip time, while
        // hasKeyFrameAtTime, valueAtTime and keyframeAtTime take parameter time.
        Range<RationalTime> const nextSpan = next->parameterTimeRange();
        Range<SafeRational> const nextClipSpan = next->parametricTimeRange();
        for (RangePtr const& range : ranges) {
            auto const p = range->parameter();
            // A keyframe already at the neighbour's start is left as it is, and the neighbour gets
            // no new range for this parameter.
            if (p->hasKeyFrameAtTime(nextSpan.start()))
                continue;
            // Picks the value for the far end of the next action. Say this action runs from 0 to 2
            // with values 1 to 2 and the next from 5 to 7. The keyframe at 5 gets 2; the one at 7
            // gets 1 with a forward modifier, so the value runs back, and 2 otherwise, so it
            // holds.
            RationalTime const t2 = range->modifier().forwardModifier() ? span.start() : span.end();
            addParameterKeyFrame(owner, p, nextClipSpan.start(), p->valueAtTime(span.end()), 0);
            if (!p->hasKeyFrameAtTime(nextSpan.end()))
                addParameterKeyFrame(owner, p, nextClipSpan.end(), p->valueAtTime(t2), 0);
            // The keyframes must be on the parameter by now, since the range is built from what
            // keyframeAtTime finds at the neighbour's edges. They have to lie on exactly those
            // edges, or addParameterRange rejects the range for not matching the action's time.
            std::shared_ptr<ParameterRange const> const added(ParameterRange::create(
                VtMediaLib::ParametricHolder(clip), p, p->keyframeAtTime(nextSpan.start()),
                p->keyframeAtTime(nextSpan.end()), range->modifier()));
            addParameterRange(next, added);
        }
    }
    if (previous && previous->parameterTimeRange().end() != span.start()) {
        Range<RationalTime> const previousSpan = previous->parameterTimeRange();
        Range<SafeRational> const previousClipSpan = previous->parametricTimeRange();
        for (RangePtr const& range : ranges) {
            // Earlier actions are touched only for modifiers that are not forward ones.
            if (range->modifier().forwardModifier())
                continue;
            auto const p = range->parameter();
            if (p->hasKeyFrameAtTime(previousSpan.end()))
                continue;
            // The mirror of the step above. With the previous action at 0 to 2 and this one at 5
            // to 7 with values 3 to 4, the keyframe at 2 gets 3 and the one at 0 gets 4, so the
            // earlier action leads from 4 to the value this one starts with.
            addParameterKeyFrame(owner, p, previousClipSpan.end(), p->valueAtTime(span.start()), 0);
            if (!p->hasKeyFrameAtTime(previousSpan.start()))
                addParameterKeyFrame(owner, p, previousClipSpan.start(), p->valueAtTime(span.end()), 0);
            std::shared_ptr<ParameterRange const> const added(ParameterRange::create(
                VtMediaLib::ParametricHolder(clip), p, p->keyframeAtTime(previousSpan.start()),
                p->keyframeAtTime(previousSpan.end()), range->modifier()));
            addParameterRange(previous, added);
        }
    }
}

// Files an action whose keyframes are already on its parameters. The ranges are checked before
// anything changes, so the exception leaves bin and parameters as they were.
void InternalZuProject::addActionSansKeyframes(std::shared_ptr<ActionBin const> bin, ActionPtr action) {
    Action::RangeList const ranges = *action->parameterRanges();
    for (RangePtr const& range : ranges) {
        if (!range->areKeyframesOnParameter())
            throw ZuException("adding action who's keyframes are invalid");
    }
    MediaPtr const clip = action->parametric();
    std::shared_ptr<ActionBin> target;
    // Finds the writable bin by comparing it with the project's own, without casting const away.
    // For a bin that is not one of the three nothing is filed, but the cleanup of the keyframes at
    // time zero below still runs.
    for (std::shared_ptr<ActionBin> const& own : actionBins()) {
        if (own == bin)
            target = own;
    }
    if (target)
        target->addAction(clip, action);
    std::shared_ptr<ActionBin::ActionList> const clipsActions = bin->mediasActions(clip);
    // Removes the keyframe at time zero, which addTimeZeroKeyframe may have left when an action
    // was removed, unless a range in this bin starts there. An action at 2 to 4 makes it go; one
    // at 0 to 2 needs it as its left end. The search includes the action just filed, so this must
    // come after the filing.
    for (RangePtr const& range : ranges) {
        auto const p = range->parameter();
        bool startsAtZero = false;
        for (ActionPtr const& other : *clipsActions) {
            for (RangePtr const& otherRange : held(other->parameterRanges())) {
                if (otherRange->parameter() == p && otherRange->leftTime() == RationalTime(0))
                    startsAtZero = true;
            }
        }
        if (!startsAtZero && p->hasKeyFrameAtTime(RationalTime(0)))
            writable(p)->removeKeyFrame(RationalTime(0));
    }
}

// Takes the action out of its bin and leaves its keyframes on the parameters; removeAction is the
// form that removes them as well.
void InternalZuProject::removeActionSansKeyframes(ActionPtr action) {
    std::shared_ptr<ActionBin> const bin = actionBinForAction(action);
    if (!bin)
        throw ZuException("action doesn't exist inside any action bins");
    bin->removeAction(action);
}

void InternalZuProject::moveAction(ActionPtr action, SafeRational offset) {
    std::shared_ptr<ActionBin> const bin = actionBinForAction(action);
    if (!bin)
        throw ZuException("action doesn't exist inside any action bins");
    if (offset == SafeRational(0))
        return;
    // The offset comes in clip time, but the keyframes and the collision test work in parameter
    // time.
    RationalTime const delta = convertActionOffsetFromParametricToParameterTime(*action, offset);
    Range<RationalTime> const span = action->parameterTimeRange();
    Range<RationalTime> const moved(span.start() + delta, span.duration());
    // Checked against the clip's other actions in the same bin before the first keyframe moves, so
    // a refused move changes nothing. The action itself is skipped, as a short move nearly always
    // overlaps its old place.
    for (ActionPtr const& other : held(bin->mediasActions(action->parametric()))) {
        if (other != action && moved.intersects(other->parameterTimeRange()))
            throw ZuException("Action collision when moving");
    }
    // With ranges, moving their keyframes is what moves the action. Without any there is no
    // keyframe to carry the time, so it is set directly.
    if (action->numParameterRanges() > 0) {
        performSharedParameterRangeFuncOnAction(
            *bin, action, [delta](RangePtr const& r) { moveKeyFrames(r, delta); },
            [delta](RangePtr const& r, RangePtr const& p, RangePtr const& n) {
                splitMoveKeyFrames(r, delta, p, n);
            });
    } else {
        writable(action)->setParameterTimeRange(moved);
    }
}

void InternalZuProject::trimActionStart(ActionPtr action, SafeRational offset) {
    if (offset == SafeRational(0))
        return;
    RationalTime const delta = convertActionOffsetFromParametricToParameterTime(*action, offset);
    Range<RationalTime> const span = action->parameterTimeRange();
    if (action->numParameterRanges() == 0) {
        // The start moves and the duration shrinks by the same amount, which keeps the end in
        // place: start 5 and duration 4 trimmed by 1 give start 6 and duration 3, still ending at
        // 9.
        writable(action)->setParameterTimeRange(
            Range<RationalTime>(span.start() + delta, span.duration() - delta));
        return;
    }
    performSharedParameterRangeFuncOnAction(
        *m_actionBin, action, [delta](RangePtr const& r) { trimStartKeyFrames(r, delta); },
        [delta](RangePtr const& r, RangePtr const& p, RangePtr const& n) {
            splitTrimStartKeyFrames(r, delta, p, n);
        });
}

void InternalZuProject::trimActionEnd(ActionPtr action, SafeRational offset) {
    if (offset == SafeRational(0))
        return;
    RationalTime const delta = convertActionOffsetFromParametricToParameterTime(*action, offset);
    Range<RationalTime> const span = action->parameterTimeRange();
    if (action->numParameterRanges() == 0) {
        // Only the duration changes: start 5 and duration 4 trimmed by 1 end at 8 instead of 9. A
        // negative offset lengthens the action.
        writable(action)->setParameterTimeRange(Range<RationalTime>(span.start(), span.duration() - delta));
        return;
    }
    performSharedParameterRangeFuncOnAction(
        *m_actionBin, action, [delta](RangePtr const& r) { trimEndKeyFrames(r, delta); },
        [delta](RangePtr const& r, RangePtr const& p, RangePtr const& n) {
            splitTrimEndKeyFrames(r, delta, p, n);
        });
}

void InternalZuProject::addParameterRange(ActionPtr action, std::shared_ptr<ParameterRange const> range) {
    if (!actionBinForAction(action))
        throw ZuException("action doesn't exist inside any action bins");
    // A range has to cover exactly the action's time, not just lie within it. This and the other
    // checks come before any change, so a refused range leaves no keyframes behind.
    if (!(range->timeRange() == action->parameterTimeRange()))
        throw ZuException("Range to add and action range don't match");
    if (action->hasParameterRangeForParameterAndTimeRange(range->parameter(), range->timeRange()))
        throw ZuException(
            "Can't add parameter range because there's already a parameter range for the specified "
            "parameter");
    // The keyframes go onto the parameter before the action takes the range. Const is lifted
    // because the range arrives by its read interface.
    setupRangesParameter(std::const_pointer_cast<ParameterRange>(range));
    writable(action)->addParameterRange(*range);
}

void InternalZuProject::mergeParameterRange(ActionPtr /*action*/,
                                            std::shared_ptr<ParameterRange const> /*range*/) {
    throw ZuException("Can't merge parameter ranges yet!");
}

void InternalZuProject::removeParameterRange(ActionPtr action,
                                             std::shared_ptr<DoubleParameter const> parameter,
                                             Range<RationalTime> const& range) {
    std::shared_ptr<ActionBin> const bin = actionBinForAction(action);
    if (!bin)
        throw ZuException("action doesn't exist inside any action bins");
    if (!(range == action->parameterTimeRange()))
        throw ZuException("Range to remove and action range don't match");
    auto const owner = writable(action);
    // Both functions are called for each range of the action and skip those on other parameters.
    // If no range matches, nothing is changed and no error is raised.
    performSharedParameterRangeFuncOnAction(
        *bin, action,
        [&](RangePtr const& r) {
            if (r->parameter() != parameter)
                return;
            // The order matters: the keyframe at time zero is added only while the range's two
            // keyframes are still on the parameter, so this has to precede their removal.
            addTimeZeroKeyframe(r);
            owner->removeParameterRange(*r);
            removeRangesKeyFrames(r);
        },
        [&](RangePtr const& r, RangePtr const& p, RangePtr const& n) {
            if (r->parameter() != parameter)
                return;
            addTimeZeroKeyframe(r);
            owner->removeParameterRange(*r);
            removeRangesUnusedKeyFrames(r, p, n);
        });
}

// Removes the action together with its keyframes and returns the bin it lay in, which can no
// longer be found from the action afterwards.
std::shared_ptr<ActionBin> InternalZuProject::removeAction(ActionPtr action) {
    std::shared_ptr<ActionBin> const bin = actionBinForAction(action);
    // An action in no bin is not the project's: its parameters are left alone.
    if (!bin)
        throw ZuException("action doesn't exist inside any action bins");
    // Done for the ranges before any keyframe goes, because the test for exactly two keyframes
    // holds only while they are still there.
    for (RangePtr const& range : held(action->parameterRanges()))
        addTimeZeroKeyframe(range);
    // The keyframes go while the action is still in its bin. Once it was out, the query at a
    // common edge would find only the neighbour, count it as no neighbour, and keyframes the
    // neighbour still uses would be removed.
    performSharedParameterRangeFuncOnAction(*bin, action, removeRangesKeyFrames, removeRangesUnusedKeyFrames);
    bin->removeAction(action);
    return bin;
}

// Recomputes the action from the description it was made from and swaps in the ranges whose values
// have changed. An action in no bin, or one whose description has no range descriptions, is left
// alone without an error.
void InternalZuProject::refreshAction(ActionPtr action) {
    if (!actionBinForAction(action))
        return;
    ActionDescription const description = action->sourceActionDescription();
    if (description.rangeDescriptions().empty())
        return;
    // Built for the same clip and the same clip time but from current symbol values. It only
    // serves as a source of ranges and is never filed in a bin.
    std::shared_ptr<Action> const fresh =
        createAction(action->parametric(), description, action->parametricTimeRange());
    // The addresses serve only as identities, so that the last loop can tell which parameters got
    // a new range.
    std::set<DoubleParameter const*> replaced;
    Action::RangeList const freshRanges = *fresh->parameterRanges();
    for (RangePtr const& f : freshRanges) {
        RangePtr stored;
        for (RangePtr const& e : held(action->parameterRanges())) {
            // A new range replaces an old one only if parameter and time both match. The shared
            // pointer keeps the old range alive after the action has let go of it, and new ranges
            // without a match are skipped.
            if (e->parameter() == f->parameter() && e->timeRange() == f->timeRange()) {
                stored = e;
                break;
            }
        }
        if (!stored)
            continue;
        // Both ends must be within 0.0001 for the range to count as unchanged: 1.0 against 1.00005
        // is kept, 1.0 against 1.001 is replaced. This spares the parameters needless removals and
        // insertions from rounding.
        if (std::abs(f->leftValue() - stored->leftValue()) < 0.0001 &&
            std::abs(f->rightValue() - stored->rightValue()) < 0.0001)
            continue;
        if (!action->isRefreshableForParameterWithName(stored->parameter()->ident()))
            continue;
        // The old range has to go first, since addParameterRange refuses a second one for the same
        // parameter and time.
        removeParameterRange(action, stored->parameter(), stored->timeRange());
        addParameterRange(action, f);
        replaced.insert(f->parameter().get());
    }
    // Notifications wait until the replacements are done, so a listener does not see the action
    // with some ranges new and others still due. Only ranges on replaced parameters notify.
    for (RangePtr const& range : held(action->parameterRanges())) {
        if (replaced.count(range->parameter().get()) != 0)
            range->notify();
    }
}

// --- clip bookkeeping ----------------------------------------------------------------------------------

namespace {

// Whether the clip's entry under the key is a view of the bin.
bool viewsBin(VtMediaLib::SubProject const& holder, std::string const& key, ActionBin const& bin) {
    // A key with no entry, or with an entry of another type, gives false. Bins are compared by
    // address, so an equal bin of another project does not count.
    auto const view = std::dynamic_pointer_cast<MediaActionBin const>(holder.genericExtraDataValue(key));
    return view && view->bin().get() == &bin;
}

// The clip's entry for a bin under its key. A clip that came from another project names that
// project's bin there; its entry is replaced, so that it names the bin its actions live in now.
void giveActionBinEntry(VtMediaLib::SubProject& holder, std::string const& key,
                        std::shared_ptr<ActionBin> const& bin) {
    if (holder.respondsToExtraDataKey(key)) {
        if (viewsBin(holder, key, *bin))
            return;
        // Only action bin entries that answer to this key are dropped; the clip's other extra data
        // stays.
        holder.extraDataAccessor().remove_if([&key](std::shared_ptr<VtMediaLib::ExtraDataProvider> const& p) {
            return dynamic_cast<ActionBinDataProvider const*>(p.get()) && p->acceptsKey(key);
        });
        // Something other than an action bin entry still answers to the key. It is left in place
        // and no entry is added, so the key does not get two providers.
        if (holder.respondsToExtraDataKey(key))
            return;
    }
    holder.addExtraDataProvider(std::make_shared<ActionBinDataProvider>(key, MediaActionBin::create(bin)));
}

// The clip's entries for the ordinary and the audio bin.
void giveActionBinEntries(VtMediaLib::Media const& clip, std::shared_ptr<ActionBin> const& bin,
                          std::shared_ptr<ActionBin> const& audioBin) {
    // Clips are passed around as const, but their extra data has to be written here. A clip that
    // is no SubProject cannot carry entries and is skipped.
    auto* holder = VtMediaLib::crossCast<VtMediaLib::SubProject>(const_cast<VtMediaLib::Media*>(&clip));
    if (holder == nullptr)
        return;
    giveActionBinEntry(*holder, "visual-actionbin", bin);
    giveActionBinEntry(*holder, "audio-actionbin", audioBin);
}

} // namespace

// Moves the clip's actions in one bin to the graveyard, each stored with that bin so that
// resurrectActions can put it back there. A null clip, or one the bin does not know, is ignored.
void InternalZuProject::removeMediasActions(MediaPtr const& clip, std::shared_ptr<ActionBin> const& bin) {
    if (!clip || !bin->hasMedia(clip))
        return;
    // The actions are buried before removeMedia, because afterwards the bin could no longer list
    // them.
    for (ActionPtr const& action : held(bin->mediasActions(clip)))
        m_graveyard->addAction(bin, clip, action);
    bin->removeMedia(clip);
}

void InternalZuProject::removeMediasActionsWithLinks(MediaPtr const& clip,
                                                     std::shared_ptr<ActionBin> const& bin) {
    removeMediasActions(clip, bin);
    // Links are weak pointers: a linked clip that no longer exists locks to null, which
    // removeMediasActions ignores.
    for (auto link = clip->linkBegin(); link != clip->linkEnd(); ++link)
        removeMediasActions(link->lock(), bin);
}

// The counterpart of removeMediasActions, to be called once the clip is back in place. A buried
// action returns only to the bin object it came from; one whose bin is not among this project's
// three is not filed.
void InternalZuProject::resurrectActions(MediaPtr const& clip) {
    for (ActionGraveyard::Zombie const& zombie : m_graveyard->mediasZombies(clip)) {
        for (std::shared_ptr<ActionBin> const& bin : actionBins()) {
            if (bin == zombie.first)
                bin->addAction(clip, zombie.second);
        }
    }
    // Clears the clip's graveyard entries, so that a second call does not file the same actions
    // twice.
    m_graveyard->remove(clip);
}

// Readies a clip before it enters a track: copies made of it must bury their actions in this
// project's graveyard, and its extra data must name this project's bins. It can run again on a
// clip that is already prepared, for instance when the clip is removed and added back, and then
// changes nothing.
void InternalZuProject::prepareClip(MediaPtr const& clip) {
    auto* decorated = VtMediaLib::crossCast<VtMediaLib::DecoratedCloneable<VtMediaLib::Media>>(
        const_cast<VtMediaLib::Media*>(clip.get()));
    std::vector<std::shared_ptr<ActionBin>> const bins{m_actionBin, m_afActionBin, m_audioActionBin};
    if (decorated && !decorated->hasCloneDecorator())
        decorated->setCloneDecorator(std::make_unique<CloneHandler>(m_graveyard, bins));
    // A clip copied in another project and pasted here: the actions its copy brought lie in that
    // project's graveyard. They move into this one, which files them as the clip is placed, and the
    // clip's later copies bury theirs here.
    if (auto const* other =
            decorated ? dynamic_cast<CloneHandler const*>(decorated->cloneDecorator()) : nullptr;
        other && !other->buriesIn(*m_graveyard)) {
        // The handover comes before the new decorator is set, because the old decorator, to which
        // the pointer refers, is replaced there and must not be used afterwards.
        other->handOver(clip, *m_graveyard, bins);
        decorated->setCloneDecorator(std::make_unique<CloneHandler>(m_graveyard, bins));
    }
    giveActionBinEntries(*clip, m_actionBin, m_audioActionBin);
    // A joined clip's picture and sound are written inside it, and each enters a track of its own
    // when the clip is separated: they take their entries with the joined clip, so that undoing a
    // separation leaves the document as it was.
    if (auto const* joined = VtMediaLib::crossCast<VtMediaLib::UnifiedMedia const>(clip.get()))
        joined->accessInternals([this](std::shared_ptr<VtMediaLib::AudioMedia const> const& audio,
                                       std::shared_ptr<VtMediaLib::VisualMedia const> const& visual) {
            if (audio)
                giveActionBinEntries(*audio, m_actionBin, m_audioActionBin);
            if (visual)
                giveActionBinEntries(*visual, m_actionBin, m_audioActionBin);
        });
}

// --- model primitives ----------------------------------------------------------------------------------

std::shared_ptr<VtMediaLib::VisualMixer const> InternalZuProject::visualMixer() const {
    return m_project->visualMixer();
}
std::shared_ptr<VtMediaLib::AudioMixer const> InternalZuProject::audioMixer() const {
    return m_project->audioMixer();
}
std::shared_ptr<VtMediaLib::VisualMixer> InternalZuProject::newVisualMixer(float width, float height) {
    return m_project->newVisualMixer(width, height);
}
std::shared_ptr<VtMediaLib::VisualMixer>
InternalZuProject::newVisualMixer(std::shared_ptr<VtMediaLib::VisualMixer> mixer) {
    return m_project->newVisualMixer(std::move(mixer));
}
std::shared_ptr<VtMediaLib::VisualMixer> InternalZuProject::removeVisualMixer() {
    return m_project->removeVisualMixer();
}
std::shared_ptr<VtMediaLib::AudioMixer>
InternalZuProject::newAudioMixer(unsigned sampleRate, unsigned bitDepth, unsigned numChannels) {
    return m_project->newAudioMixer(sampleRate, bitDepth, numChannels);
}
std::shared_ptr<VtMediaLib::AudioMixer>
InternalZuProject::newAudioMixer(std::shared_ptr<VtMediaLib::AudioMixer> mixer) {
    return m_project->newAudioMixer(std::move(mixer));
}
std::shared_ptr<VtMediaLib::AudioMixer> InternalZuProject::removeAudioMixer() {
    return m_project->removeAudioMixer();
}
std::shared_ptr<VtMediaLib::Mixer> InternalZuProject::newMixer(std::string const& name) {
    return m_project->newMixer(name);
}
void InternalZuProject::newMixer(std::string const& name, std::shared_ptr<VtMediaLib::Mixer> mixer) {
    m_project->newMixer(name, std::move(mixer));
}
void InternalZuProject::removeMixer(std::shared_ptr<VtMediaLib::Mixer> mixer) {
    m_project->removeMixer(std::move(mixer));
}
std::shared_ptr<VtMediaLib::VisualTrack> InternalZuProject::newVisualTrack(int index) {
    return m_project->newVisualTrack(index);
}
std::shared_ptr<VtMediaLib::ImageTrack> InternalZuProject::newImageTrack(int index) {
    return m_project->newImageTrack(index);
}
std::shared_ptr<VtMediaLib::AudioTrack> InternalZuProject::newAudioTrack(int index) {
    return m_project->newAudioTrack(index);
}
std::shared_ptr<VtMediaLib::Track> InternalZuProject::newTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                                               int index) {
    return m_project->newTrack(std::move(mixer), index);
}

std::shared_ptr<VtMediaLib::Track> InternalZuProject::addTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                                               std::shared_ptr<VtMediaLib::Track> track,
                                                               int index) {
    // The track is passed on as a copy of the pointer because the loop below still needs it. The
    // clips' actions are revived only after the model has placed the track.
    std::shared_ptr<VtMediaLib::Track> result = m_project->addTrack(std::move(mixer), track, index);
    for (MediaPtr const& clip : track->allMedias())
        resurrectActions(clip);
    return result;
}

VtMediaLib::RemoveTrackInfo InternalZuProject::removeTrack(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                                           std::shared_ptr<VtMediaLib::Track const> track) {
    VtMediaLib::RemoveTrackInfo info = m_project->removeTrack(std::move(mixer), track);
    // The track object still lists its clips after it has left the mixer. Their actions are buried
    // bin by bin, and addTrack revives them when the same track returns. Linked clips are not
    // followed here.
    for (MediaPtr const& clip : track->allMedias()) {
        removeMediasActions(clip, m_actionBin);
        removeMediasActions(clip, m_afActionBin);
        removeMediasActions(clip, m_audioActionBin);
    }
    return info;
}

void InternalZuProject::swapTrackOrder(std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                       std::shared_ptr<VtMediaLib::Track const> first,
                                       std::shared_ptr<VtMediaLib::Track const> second) {
    m_project->swapTrackOrder(std::move(mixer), std::move(first), std::move(second));
}

void InternalZuProject::addMedia(std::shared_ptr<VtMediaLib::Track const> track,
                                 std::shared_ptr<VtMediaLib::Media const> media, long long start) {
    // The order of the three steps matters: prepareClip may first bring a pasted clip's actions
    // from another project's graveyard into this one, the model then places the clip, and
    // resurrectActions finally files those actions in the bins.
    prepareClip(media);
    m_project->addMedia(std::move(track), media, start);
    resurrectActions(media);
}

std::shared_ptr<InternalZuProject::RemovedMedia>
InternalZuProject::removeMedia(std::shared_ptr<VtMediaLib::Track const> track,
                               std::shared_ptr<VtMediaLib::Media const> media) {
    std::shared_ptr<RemovedMedia> removed = m_project->removeMedia(std::move(track), media);
    // This form also buries the actions of the clips linked to the removed one, unlike the form
    // with a start time below, which deals with the clip alone. The clip's pointer is passed to
    // the model as a copy because it is needed here.
    removeMediasActionsWithLinks(media, m_actionBin);
    removeMediasActionsWithLinks(media, m_afActionBin);
    removeMediasActionsWithLinks(media, m_audioActionBin);
    return removed;
}

void InternalZuProject::removeMedia(std::shared_ptr<VtMediaLib::Track const> track,
                                    std::shared_ptr<VtMediaLib::Media const> media, long long start) {
    m_project->removeMedia(std::move(track), media, start);
    removeMediasActions(media, m_actionBin);
    removeMediasActions(media, m_afActionBin);
    removeMediasActions(media, m_audioActionBin);
}

void InternalZuProject::move(std::shared_ptr<VtMediaLib::Track const> track,
                             std::shared_ptr<VtMediaLib::Media const> media, long long offset) {
    m_project->move(std::move(track), std::move(media), offset);
}
void InternalZuProject::trimStart(std::shared_ptr<VtMediaLib::Track const> track,
                                  std::shared_ptr<VtMediaLib::Media const> media, long long offset) {
    m_project->trimStart(std::move(track), std::move(media), offset);
}
void InternalZuProject::trimEnd(std::shared_ptr<VtMediaLib::Track const> track,
                                std::shared_ptr<VtMediaLib::Media const> media, long long offset) {
    m_project->trimEnd(std::move(track), std::move(media), offset);
}
double InternalZuProject::stretch(std::shared_ptr<VtMediaLib::Track const> track,
                                  std::shared_ptr<VtMediaLib::Media const> media, double factor) {
    return m_project->stretch(std::move(track), std::move(media), factor);
}
double InternalZuProject::stretch(std::shared_ptr<VtMediaLib::Track const> track,
                                  std::shared_ptr<VtMediaLib::Media const> media, SafeRational factor) {
    return m_project->stretch(std::move(track), std::move(media), factor);
}
void InternalZuProject::addLink(std::shared_ptr<VtMediaLib::Media const> media,
                                std::shared_ptr<VtMediaLib::Media const> linked) {
    m_project->addLink(std::move(media), std::move(linked));
}
void InternalZuProject::removeLink(std::shared_ptr<VtMediaLib::Media const> media,
                                   std::shared_ptr<VtMediaLib::Media const> linked) {
    m_project->removeLink(std::move(media), std::move(linked));
}
void InternalZuProject::addEffect(std::shared_ptr<VtMediaLib::Effectable const> target,
                                  std::shared_ptr<VtMediaLib::Effect const> effect) {
    m_project->addEffect(std::move(target), std::move(effect));
}
void InternalZuProject::insertEffect(std::shared_ptr<VtMediaLib::Effectable const> target,
                                     std::shared_ptr<VtMediaLib::Effect const> effect, int index) {
    m_project->insertEffect(std::move(target), std::move(effect), index);
}
void InternalZuProject::swapEffectOrder(std::shared_ptr<VtMediaLib::Effectable const> target, int first,
                                        int second) {
    m_project->swapEffectOrder(std::move(target), first, second);
}
std::pair<std::shared_ptr<VtMediaLib::Effect>, int>
InternalZuProject::removeEffect(std::shared_ptr<VtMediaLib::Effectable const> target,
                                std::shared_ptr<VtMediaLib::Effect const> effect) {
    return m_project->removeEffect(std::move(target), std::move(effect));
}
void InternalZuProject::changeEffectParameterRange(std::shared_ptr<VtMediaLib::Effect const> effect,
                                                   Range<RationalTime> range) {
    m_project->changeEffectParameterRange(std::move(effect), range);
}

void InternalZuProject::moveParameterKeyFrame(std::shared_ptr<VtMediaLib::Parametric const> owner,
                                              std::shared_ptr<VtMediaLib::ParameterInterface const> parameter,
                                              SafeRational from, SafeRational to) {
    // The arguments are in clip time; the edges of parameter ranges are in parameter time, so the
    // old position is converted for the comparison below.
    RationalTime const t = owner->toParameterTime(parameter, from);
    SafeRational const low = std::min(from, to);
    SafeRational const high = std::max(from, to);
    // The span is the same for both directions, as a range needs a duration that is not negative:
    // a move from 5 to 2 gives start 2 and duration 3.
    Range<SafeRational> const crossed(low, high - low);
    bool crossing = false;
    bool owned = false;
    for (std::shared_ptr<ActionBin> const& bin : actionBins()) {
        // The owner may have no actions in this bin, in which case there is no list to walk.
        std::shared_ptr<ActionBin::ActionList> const actions = bin->parametricsActions(owner);
        if (!actions)
            continue;
        for (ActionPtr const& action : *actions) {
            if (crossed.intersects(action->parametricTimeRange()))
                crossing = true;
            for (RangePtr const& range : held(action->parameterRanges())) {
                // Converts the range's parameter to the interface type before comparing addresses,
                // since the interface part of an object may lie at a different address than the
                // object itself.
                auto const* same =
                    static_cast<VtMediaLib::ParameterInterface const*>(range->parameter().get());
                if (same == parameter.get() && (range->leftTime() == t || range->rightTime() == t))
                    owned = true;
            }
        }
    }
    // Refused only if the path meets an action and the keyframe is the edge of some action's
    // range; the two facts may come from different actions or bins. For an action at 2 to 5,
    // moving its keyframe from 5 to 3 throws. A keyframe that no range uses may pass over actions
    // freely.
    if (crossing && owned)
        throw ZuException("attempting to move a keyframe past an action");
    m_project->moveParameterKeyFrame(std::move(owner), std::move(parameter), from, to);
}

std::shared_ptr<VtMediaLib::Source const> InternalZuProject::loadSource(std::string const& path) {
    return m_project->loadSource(path);
}
void InternalZuProject::loadSource(std::shared_ptr<VtMediaLib::Source const> source) {
    m_project->loadSource(std::move(source));
}
void InternalZuProject::unloadSource(std::shared_ptr<VtMediaLib::Source const> source) {
    m_project->unloadSource(std::move(source));
}
std::shared_ptr<VtMediaLib::Source const> InternalZuProject::loadedSource(std::string const& path) const {
    return m_project->loadedSource(path);
}
bool InternalZuProject::holdsSource(std::shared_ptr<VtMediaLib::Source const> const& source) const {
    return m_project->holdsSource(source);
}
void InternalZuProject::addClipping(std::shared_ptr<VtMediaLib::Clipping> clipping) {
    m_project->addClipping(std::move(clipping));
}
void InternalZuProject::removeClipping(std::shared_ptr<VtMediaLib::Clipping> clipping) {
    m_project->removeClipping(std::move(clipping));
}
// The model's own handler is handed out, so calls made through it go to the model without passing
// through this class. The pointer is not owned by the caller.
VtMediaLib::EdgeModCommandHandler* InternalZuProject::edgeModCommandHandler() {
    return m_project->edgeModCommandHandler();
}
void InternalZuProject::addVectorNodeChild(VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> parent,
                                           VtMediaLib::refcount_ptr<VtMediaLib::VectorNode> child) {
    m_project->addVectorNodeChild(std::move(parent), std::move(child));
}
VtMediaLib::refcount_ptr<VtMediaLib::VectorNode>
InternalZuProject::removeVectorNodeChild(VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> parent,
                                         VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> child) {
    return m_project->removeVectorNodeChild(std::move(parent), std::move(child));
}
std::shared_ptr<VtMediaLib::MediaState>
InternalZuProject::mediaState(std::shared_ptr<VtMediaLib::Media const> media) {
    return m_project->mediaState(std::move(media));
}
void InternalZuProject::restoreMediaState(std::shared_ptr<VtMediaLib::Media const> media,
                                          std::shared_ptr<VtMediaLib::MediaState> state) {
    m_project->restoreMediaState(std::move(media), std::move(state));
}

} // namespace ZuMediaLib
