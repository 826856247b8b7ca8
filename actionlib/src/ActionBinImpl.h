// The action bin itself. Its collision enforcer watches every action it holds.
#pragma once

#include "actionlib/ActionBin.h"

#include <map>
#include <unordered_map>

namespace ZuMediaLib {

class ActionHash;
class CollisionEnforcer;

class ActionBinImpl : public ActionBin {
public:
    static std::shared_ptr<ActionBinImpl> create();
    ~ActionBinImpl() override;

    int numActions() const override;
    // ZuException "unable to add action, it collides with another existing action".
    void addAction(MediaPtr const& clip, ActionPtr const& action) override;
    // ZuException "attempting to remove an action that isn't in the action bin".
    void removeAction(ActionPtr const& action) override;
    // ZuException "attempting to remove a media that isn't in the action bin".
    void removeMedia(MediaPtr const& clip) override;
    void mediaAttach(VtMediaLib::Observer* observer, MediaPtr const& clip) const override;
    void mediaDetach(VtMediaLib::Observer* observer, MediaPtr const& clip) const override;
    void mediaDetach(VtMediaLib::Observer* observer) const override;
    bool containsAction(ActionPtr const& action) const override;
    bool hasMedia(MediaPtr const& clip) const override;
    std::shared_ptr<ActionList> mediasActions(MediaPtr const& clip) const override;
    std::shared_ptr<ActionList> mediasActions(VtMediaLib::Media const* clip) const override;
    // Empty pointer when the parametric's clip has no actions here; ZuException
    // "pseudoParametricDispatch fail" for an owner that is no clip, effect, drawing node or timeline.
    std::shared_ptr<ActionList> parametricsActions(ParametricPtr const& parametric) const override;
    std::shared_ptr<ActionList> parametricsActions(VtMediaLib::Parametric const* parametric) const override;
    std::vector<ActionPtr> actionsForMediaContainingParameterTime(MediaPtr const& clip,
                                                                  VtMediaLib::RationalTime t) const override;
    std::vector<ActionPtr>
    actionsForParametricContainingParameterTime(ParametricPtr const& parametric,
                                                VtMediaLib::RationalTime t) const override;
    std::vector<ActionPtr>
    actionsForParametricContainingParameterTime(VtMediaLib::Parametric const* parametric,
                                                VtMediaLib::RationalTime t) const override;
    // A bin is never duplicated: no object.
    ActionBin* clone() const override { return nullptr; }
    void setupSharedClone(std::shared_ptr<VtMediaLib::XMLableCloneable> const&) const override {}
    void attach(ActionBinObserver* observer) const override;
    void detach(ActionBinObserver* observer) const override;
    using VtMediaLib::Subject::attach;
    using VtMediaLib::Subject::detach;

    VtMediaLib::ArgSubject<ActionPtr> const& addSubject() const { return *m_addSubject; }
    VtMediaLib::ArgSubject<ActionPtr> const& removeSubject() const { return *m_removeSubject; }

    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions& options) const override;
    void xmlBody(VtMediaLib::XMLOptions& options, int indent) const override;

private:
    class AddAdapter;
    class RemoveAdapter;

    ActionBinImpl();
    std::shared_ptr<ActionList> anonMediasActions(MediaPtr const& clip) const { return mediasActions(clip); }
    void notifyClip(VtMediaLib::Media const* clip) const;
    // The clip an owner of parameters belongs to: itself, an effect's clip, a drawing's callout.
    MediaPtr clipOf(VtMediaLib::Parametric const* parametric) const;

    std::unique_ptr<ActionHash> m_table;
    // Each watched clip's subject, found by the clip's address (10,000 clips watched by two bins each).
    mutable std::unordered_map<MediaPtr, std::shared_ptr<VtMediaLib::Subject>> m_clipSubjects;
    std::unique_ptr<CollisionEnforcer> m_collisionEnforcer;
    std::unique_ptr<VtMediaLib::ArgSubject<ActionPtr>> m_addSubject;
    std::unique_ptr<VtMediaLib::ArgSubject<ActionPtr>> m_removeSubject;
    mutable std::map<ActionBinObserver*, std::unique_ptr<AddAdapter>> m_addAdapters;
    mutable std::map<ActionBinObserver*, std::unique_ptr<RemoveAdapter>> m_removeAdapters;
};

// A view of another bin that a clip carries as extra data; written as an empty element. The view
// does not keep the bin alive: the bin holds the clips whose extra data hold the view, and a strong
// reference would close that circle. Once the bin is gone the view answers as an empty bin.
class MediaActionBin : public ActionBin {
public:
    static std::shared_ptr<MediaActionBin> create(std::shared_ptr<ActionBin> bin);
    explicit MediaActionBin(std::shared_ptr<ActionBin> const& bin) : m_bin(bin) {}

    int numActions() const override { return target()->numActions(); }
    void addAction(MediaPtr const& clip, ActionPtr const& action) override {
        target()->addAction(clip, action);
    }
    void removeAction(ActionPtr const& action) override { target()->removeAction(action); }
    void removeMedia(MediaPtr const& clip) override { target()->removeMedia(clip); }
    void mediaAttach(VtMediaLib::Observer* observer, MediaPtr const& clip) const override {
        target()->mediaAttach(observer, clip);
    }
    void mediaDetach(VtMediaLib::Observer* observer, MediaPtr const& clip) const override {
        target()->mediaDetach(observer, clip);
    }
    void mediaDetach(VtMediaLib::Observer* observer) const override { target()->mediaDetach(observer); }
    bool containsAction(ActionPtr const& action) const override { return target()->containsAction(action); }
    bool hasMedia(MediaPtr const& clip) const override { return target()->hasMedia(clip); }
    std::shared_ptr<ActionList> mediasActions(MediaPtr const& clip) const override {
        return target()->mediasActions(clip);
    }
    std::shared_ptr<ActionList> mediasActions(VtMediaLib::Media const* clip) const override {
        return target()->mediasActions(clip);
    }
    std::shared_ptr<ActionList> parametricsActions(ParametricPtr const& parametric) const override {
        return target()->parametricsActions(parametric);
    }
    std::shared_ptr<ActionList> parametricsActions(VtMediaLib::Parametric const* parametric) const override {
        return target()->parametricsActions(parametric);
    }
    std::vector<ActionPtr> actionsForMediaContainingParameterTime(MediaPtr const& clip,
                                                                  VtMediaLib::RationalTime t) const override {
        return target()->actionsForMediaContainingParameterTime(clip, t);
    }
    std::vector<ActionPtr>
    actionsForParametricContainingParameterTime(ParametricPtr const& parametric,
                                                VtMediaLib::RationalTime t) const override {
        return target()->actionsForParametricContainingParameterTime(parametric, t);
    }
    std::vector<ActionPtr>
    actionsForParametricContainingParameterTime(VtMediaLib::Parametric const* parametric,
                                                VtMediaLib::RationalTime t) const override {
        return target()->actionsForParametricContainingParameterTime(parametric, t);
    }
    MediaActionBin* clone() const override { return new MediaActionBin(m_bin.lock()); }
    void setupSharedClone(std::shared_ptr<VtMediaLib::XMLableCloneable> const& clone) const override {
        target()->setupSharedClone(clone);
    }
    void attach(ActionBinObserver* observer) const override { target()->attach(observer); }
    void detach(ActionBinObserver* observer) const override { target()->detach(observer); }
    using VtMediaLib::Subject::attach;
    using VtMediaLib::Subject::detach;

    std::shared_ptr<ActionBin> bin() const { return m_bin.lock(); }

    void xmlName(VtMediaLib::XMLOptions& options) const override;
    void xmlAttributes(VtMediaLib::XMLOptions&) const override {}
    void xmlBody(VtMediaLib::XMLOptions&, int) const override {}

private:
    std::shared_ptr<ActionBin> target() const;

    std::weak_ptr<ActionBin> m_bin;
    mutable std::shared_ptr<ActionBin> m_orphan;
};

} // namespace ZuMediaLib
