/*
 * Keeps actions in a table grouped by clip and announces each change to the collision enforcer,
 * the clip's own subject and the typed add or remove subject. Lookups start from a clip, or from
 * an effect or drawing node traced to its clip, and hand out copies of the lists. Bin observers
 * are reached through adapters that the bin owns and must detach before destroying. The view class
 * at the end forwards to another bin held weakly.
 */
#include "actionlib/ActionBinImpl.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBinObserver.h"
#include "actionlib/ActionHash.h"
#include "actionlib/CollisionEnforcer.h"
#include "actionlib/MediaParts.h"
#include "actionlib/ZuException.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/vector/VectorNode.h"

#include <ostream>

namespace ZuMediaLib {

namespace {

char const* const kDispatchFailure = "pseudoParametricDispatch fail";

} // namespace

// Turns the typed notification into a call on the observer. The pointer is not owned, so an
// observer must detach before it is destroyed.
class ActionBinImpl::AddAdapter : public VtMediaLib::ArgObserver<ActionPtr> {
public:
    explicit AddAdapter(ActionBinObserver* observer) : m_observer(observer) {}
    void observerUpdate(ActionPtr const& action) override { m_observer->onAddAction(action); }

private:
    ActionBinObserver* m_observer;
};

class ActionBinImpl::RemoveAdapter : public VtMediaLib::ArgObserver<ActionPtr> {
public:
    explicit RemoveAdapter(ActionBinObserver* observer) : m_observer(observer) {}
    void observerUpdate(ActionPtr const& action) override { m_observer->onRemoveAction(action); }

private:
    ActionBinObserver* m_observer;
};

std::shared_ptr<ActionBin> ActionBin::create() {
    return ActionBinImpl::create();
}

std::shared_ptr<ActionBinImpl> ActionBinImpl::create() {
    return std::shared_ptr<ActionBinImpl>(new ActionBinImpl());
}

// The enforcer's callback reads the table through this, so the table is declared, and therefore
// built, first. Each call returns a copy of the clip's list.
ActionBinImpl::ActionBinImpl()
    : m_table(ActionHash::create(1000)),
      m_collisionEnforcer(
          CollisionEnforcer::create([this](MediaPtr const& clip) { return anonMediasActions(clip); })),
      m_addSubject(std::make_unique<VtMediaLib::ArgSubject<ActionPtr>>()),
      m_removeSubject(std::make_unique<VtMediaLib::ArgSubject<ActionPtr>>()) {}

// The enforcer goes first because its callback reads the table. The adapters are detached while
// the subjects still exist; the maps owning them are destroyed only after this body.
ActionBinImpl::~ActionBinImpl() {
    m_collisionEnforcer.reset();
    m_table.reset();
    for (auto const& [observer, adapter] : m_addAdapters)
        m_addSubject->detach(adapter.get());
    for (auto const& [observer, adapter] : m_removeAdapters)
        m_removeSubject->detach(adapter.get());
    m_addSubject.reset();
    m_removeSubject.reset();
}

int ActionBinImpl::numActions() const {
    return m_table->numActions();
}

// A clip nobody has watched has no subject and is passed over. The map hashes and compares keys by
// address, so a key without ownership matches the owning one.
void ActionBinImpl::notifyClip(VtMediaLib::Media const* clip) const {
    // Looked up without owning the clip; the subject is held while it notifies.
    auto const found = m_clipSubjects.find(MediaPtr(MediaPtr(), clip));
    if (found == m_clipSubjects.end())
        return;
    std::shared_ptr<VtMediaLib::Subject> const subject = found->second;
    subject->notify();
}

// The collision test covers the clip's whole list before anything changes, so a refused action
// leaves the bin untouched and notifies nobody. A clip new to the table has nothing to collide
// with.
void ActionBinImpl::addAction(MediaPtr const& clip, ActionPtr const& action) {
    if (ActionList* actions = m_table->find(clip)) {
        auto const range = action->parametricTimeRange();
        for (auto const& held : *actions)
            if (held->parametricTimeRange().intersects(range))
                throw ZuException("unable to add action, it collides with another existing action");
        // Inserting before the first action that starts later keeps the list sorted. With starts 0
        // and 20 held, a new start of 10 goes before 20, and one of 30 goes to the end.
        auto after = std::find_if(actions->begin(), actions->end(), [&range](auto const& held) {
            return range.start() < held->parametricTimeRange().start();
        });
        actions->insert(after, action);
    } else {
        m_table->add(clip).push_back(action);
    }
    m_collisionEnforcer->addAction(clip, action);
    notifyClip(clip.get());
    m_addSubject->notify(action);
}

// The table reports which clip held the action, null meaning none did. The action has left the
// table before anyone is notified, so observers asking during the call no longer find it.
void ActionBinImpl::removeAction(ActionPtr const& action) {
    const MediaPtr clip = m_table->remove(action);
    if (!clip)
        throw ZuException("attempting to remove an action that isn't in the action bin");
    notifyClip(clip.get());
    m_collisionEnforcer->removeAction(action);
    m_removeSubject->notify(action);
}

// Unlike in removeAction, the removal subject is notified while the table still holds the actions;
// the clip's own observers are told after the clip has left.
void ActionBinImpl::removeMedia(MediaPtr const& clip) {
    ActionList const* actions = m_table->find(clip);
    if (!actions)
        throw ZuException("attempting to remove a media that isn't in the action bin");
    m_collisionEnforcer->removeMedia(clip);
    // A copy keeps the loop valid if an observer changes the bin while being notified.
    const ActionList removed = *actions;
    for (auto const& action : removed)
        m_removeSubject->notify(action);
    m_table->remove(clip);
    notifyClip(clip.get());
}

void ActionBinImpl::mediaAttach(VtMediaLib::Observer* observer, MediaPtr const& clip) const {
    auto& subject = m_clipSubjects[clip];
    if (!subject)
        subject = std::make_shared<VtMediaLib::Subject>();
    subject->attach(observer);
}

void ActionBinImpl::mediaDetach(VtMediaLib::Observer* observer, MediaPtr const& clip) const {
    auto found = m_clipSubjects.find(clip);
    if (found != m_clipSubjects.end())
        found->second->detach(observer);
}

void ActionBinImpl::mediaDetach(VtMediaLib::Observer* observer) const {
    for (auto const& [clip, subject] : m_clipSubjects)
        subject->detach(observer);
}

bool ActionBinImpl::containsAction(ActionPtr const& action) const {
    return m_table->contains(action);
}

bool ActionBinImpl::hasMedia(MediaPtr const& clip) const {
    return m_table->find(clip) != nullptr;
}

std::shared_ptr<ActionBin::ActionList> ActionBinImpl::mediasActions(MediaPtr const& clip) const {
    return mediasActions(clip.get());
}

// A clip without actions gives an empty list here, where parametricsActions gives null. Changing
// the returned copy does not affect the bin.
std::shared_ptr<ActionBin::ActionList> ActionBinImpl::mediasActions(VtMediaLib::Media const* clip) const {
    ActionList const* actions = m_table->find(clip);
    return actions ? std::make_shared<ActionList>(*actions) : std::make_shared<ActionList>();
}

ActionBin::MediaPtr ActionBinImpl::clipOf(VtMediaLib::Parametric const* parametric) const {
    if (!parametric)
        throw ZuException(kDispatchFailure);
    if (auto const* clip = dynamic_cast<VtMediaLib::Media const*>(parametric)) {
        // Not owned here: an aliasing pointer without ownership serves the lookups.
        return MediaPtr(MediaPtr(), clip);
    }
    // The lock holds the owner only within this block, and the returned pointer does not extend
    // its life. An effect with no owner, or on something other than a clip, gives null.
    if (auto const* effect = dynamic_cast<VtMediaLib::Effect const*>(parametric)) {
        auto owner = effect->parentEffectable().lock();
        auto const* clip = dynamic_cast<VtMediaLib::Media const*>(owner.get());
        return clip ? MediaPtr(MediaPtr(), clip) : MediaPtr();
    }
    // Only the root node is asked for its clip, so a nested node climbs to the top first.
    if (auto const* node = dynamic_cast<VtMediaLib::VectorNode const*>(parametric)) {
        while (node->parent())
            node = node->parent();
        return node->parentMedia().lock();
    }
    if (dynamic_cast<VtMediaLib::Timeline const*>(parametric))
        return {};
    throw ZuException(kDispatchFailure);
}

std::shared_ptr<ActionBin::ActionList>
ActionBinImpl::parametricsActions(ParametricPtr const& parametric) const {
    return parametricsActions(parametric.get());
}

std::shared_ptr<ActionBin::ActionList>
ActionBinImpl::parametricsActions(VtMediaLib::Parametric const* parametric) const {
    if (!parametric)
        throw ZuException(kDispatchFailure);
    if (auto const* clip = dynamic_cast<VtMediaLib::Media const*>(parametric)) {
        ActionList const* actions = m_table->find(clip);
        return actions ? std::make_shared<ActionList>(*actions) : nullptr;
    }
    // The clip is found by comparing addresses of the effects on the table's clips, so an effect
    // whose clip has no actions here gives null. After a match, further clips are skipped.
    if (auto const* effect = dynamic_cast<VtMediaLib::Effect const*>(parametric)) {
        std::shared_ptr<ActionList> found;
        m_table->operate([&](MediaPtr const& clip, ActionList const* actions) {
            VtMediaLib::Effectable const* effects = effectsOf(*clip);
            if (!effects || found)
                return;
            for (int i = 0; i < effects->numEffects(); ++i)
                if (effects->effectAtIndex(i).get() == effect)
                    found = std::make_shared<ActionList>(*actions);
        });
        return found;
    }
    if (auto const* node = dynamic_cast<VtMediaLib::VectorNode const*>(parametric)) {
        while (node->parent())
            node = node->parent();
        const MediaPtr clip = node->parentMedia().lock();
        // A drawing on no clip dispatches nothing, and that is a failure.
        return parametricsActions(static_cast<VtMediaLib::Parametric const*>(clip.get()));
    }
    if (dynamic_cast<VtMediaLib::Timeline const*>(parametric))
        return nullptr;
    throw ZuException(kDispatchFailure);
}

// Both ends count: for an action from 0 to 10, t = 0 and t = 10 both match.
std::vector<ActionBin::ActionPtr>
ActionBinImpl::actionsForMediaContainingParameterTime(MediaPtr const& clip,
                                                      VtMediaLib::RationalTime t) const {
    std::vector<ActionPtr> result;
    if (ActionList const* actions = m_table->find(clip))
        for (auto const& action : *actions)
            if (action->parameterTimeRange().containsIncludingEndPoints(t))
                result.push_back(action);
    return result;
}

std::vector<ActionBin::ActionPtr>
ActionBinImpl::actionsForParametricContainingParameterTime(ParametricPtr const& parametric,
                                                           VtMediaLib::RationalTime t) const {
    return actionsForParametricContainingParameterTime(parametric.get(), t);
}

// A timeline, or an effect or drawing on no clip, gives an empty result, whereas
// parametricsActions throws for such a drawing. A null parametric throws in both.
std::vector<ActionBin::ActionPtr>
ActionBinImpl::actionsForParametricContainingParameterTime(VtMediaLib::Parametric const* parametric,
                                                           VtMediaLib::RationalTime t) const {
    const MediaPtr clip = clipOf(parametric);
    if (!clip)
        return {};
    return actionsForMediaContainingParameterTime(clip, t);
}

void ActionBinImpl::attach(ActionBinObserver* observer) const {
    // Attached again, an observer is told once: its earlier adapters go.
    detach(observer);
    auto add = std::make_unique<AddAdapter>(observer);
    auto remove = std::make_unique<RemoveAdapter>(observer);
    m_addSubject->attach(add.get());
    m_removeSubject->attach(remove.get());
    m_addAdapters[observer] = std::move(add);
    m_removeAdapters[observer] = std::move(remove);
}

// Each adapter leaves its subject before being erased, since erasing destroys it and the subject
// would keep a dangling pointer. An observer that was never attached is ignored.
void ActionBinImpl::detach(ActionBinObserver* observer) const {
    auto add = m_addAdapters.find(observer);
    if (add != m_addAdapters.end()) {
        m_addSubject->detach(add->second.get());
        m_addAdapters.erase(add);
    }
    auto remove = m_removeAdapters.find(observer);
    if (remove != m_removeAdapters.end()) {
        m_removeSubject->detach(remove->second.get());
        m_removeAdapters.erase(remove);
    }
}

void ActionBinImpl::xmlName(VtMediaLib::XMLOptions& options) const {
    options.outStream() << "ActionBin";
}

void ActionBinImpl::xmlAttributes(VtMediaLib::XMLOptions&) const {}

// Each clip becomes one MediasActions element, its actions nested one level deeper in the order of
// the list.
void ActionBinImpl::xmlBody(VtMediaLib::XMLOptions& options, int indent) const {
    m_table->operate([&](MediaPtr const& clip, ActionList const* actions) {
        std::ostream& out = options.outStream();
        out << VtMediaLib::XMLable::genIndent(indent) << "<MediasActions media=\"" << clip->xmlIdent(options)
            << "\">\n";
        for (auto const& action : *actions)
            action->toXML(options, indent + 1, "");
        out << VtMediaLib::XMLable::genIndent(indent) << "</MediasActions>\n";
    });
}

std::shared_ptr<MediaActionBin> MediaActionBin::create(std::shared_ptr<ActionBin> bin) {
    return std::make_shared<MediaActionBin>(bin);
}

// Returning an owning pointer keeps the bin alive during the forwarded call. The substitute is
// made on first need and kept, so an observer attached to it can later be detached from the same
// bin.
std::shared_ptr<ActionBin> MediaActionBin::target() const {
    if (std::shared_ptr<ActionBin> bin = m_bin.lock())
        return bin;
    if (!m_orphan)
        m_orphan = ActionBinImpl::create();
    return m_orphan;
}

void MediaActionBin::xmlName(VtMediaLib::XMLOptions& options) const {
    options.outStream() << "MediaActionBin";
}

} // namespace ZuMediaLib
