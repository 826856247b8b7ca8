/*
 * Joins the notifications of a whole node tree into one stream by attaching a single relay to each
 * node and parameter. A second observer on each node reports structural changes, on which the
 * attachments are extended or withdrawn. The public class only forwards to its implementation,
 * which is the subject that outside observers are registered with. Nodes and parameters are given
 * raw pointers to the two helpers, so everything must be detached before the helpers are
 * destroyed.
 */
#include "medialib/vector/RecursiveVectorNodeSubject.h"

#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/parameters/ParameterInterface.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeTreeObserver.h"

#include <algorithm>
#include <map>
#include <vector>

namespace VtMediaLib {

namespace {

// Passes every notification it hears on as one notification of the tree.
class ObserverRelay : public Observer {
public:
    explicit ObserverRelay(Observable const& target) : m_target(target) {}
    void observerUpdate() override { m_target.notify(); }

private:
    Observable const& m_target;
};

} // namespace

// Holds the attachments to the tree and is at the same time the subject the relay notifies. A
// change in a parameter thus travels from the parameter to the relay, then to this subject and its
// observers.
class RecursiveVectorNodeSubject::RecursiveVectorNodeSubjectImpl : public Subject {
public:
    explicit RecursiveVectorNodeSubjectImpl(refcount_ptr<VectorNode const> const& treeRoot)
        : root(treeRoot), forwarder(std::make_unique<ObserverRelay>(*this)),
          updater(std::make_unique<TreeUpdater>(*this)) {
        // Runs in the body because it needs both helpers and the parameter map, which is declared
        // last and so constructed last.
        attachSubtree(root.get());
    }

    ~RecursiveVectorNodeSubjectImpl() override {
        // Walks the tree as it stands now; root still holds it, so the nodes are alive. The
        // helpers are reset only after this walk and the loop below.
        detachSubtree(root.get());
        // Parameters that were replaced under their name are no longer in the
        // tree but may still be alive; none may keep the forwarder.
        for (auto const& entry : attachedParameters)
            detachParameters(entry.second);
        attachedParameters.clear();
        updater.reset();
        forwarder.reset();
    }

    // Covers the node, its parameters and then its children recursively. The node is dereferenced
    // at once, so it must not be null.
    void attachSubtree(VectorNode const* node) {
        node->attach(forwarder.get());
        node->attachTreeObserver(updater.get());
        for (std::shared_ptr<ParameterInterface const> const& parameter : node->parameters())
            attachParameter(node, parameter);
        for (refcount_ptr<VectorNode const> const& child : node->children())
            attachSubtree(child.get());
    }

    void detachSubtree(VectorNode const* node) {
        node->detach(forwarder.get());
        node->detachTreeObserver(updater.get());
        // The map is keyed by node address. Erasing the entry keeps a later node at the same
        // address from inheriting parameters of this one.
        auto const found = attachedParameters.find(node);
        if (found != attachedParameters.end()) {
            detachParameters(found->second);
            attachedParameters.erase(found);
        }
        for (refcount_ptr<VectorNode const> const& child : node->children())
            detachSubtree(child.get());
    }

    void attachParameter(VectorNode const* node, std::shared_ptr<ParameterInterface const> const& parameter) {
        parameter->attach(forwarder.get());
        attachedParameters[node].push_back(parameter);
    }

    // A parameter filed under a name that another held before: the one it
    // replaced has left the tree and is let go.
    void parameterAdded(VectorNode const* node, std::shared_ptr<ParameterInterface const> const& parameter) {
        std::vector<std::weak_ptr<ParameterInterface const>>& attached = attachedParameters[node];
        // Example: with A and B attached and a new B2 filed under B's name, the node lists A and
        // B2. A stays, B is detached and dropped, and B2 is attached at the end.
        auto const current = node->parameters();
        auto const left = [&](std::weak_ptr<ParameterInterface const> const& weak) {
            std::shared_ptr<ParameterInterface const> const held = weak.lock();
            // An expired entry has no parameter left to detach from, so it is just dropped.
            if (!held)
                return true;
            if (std::find(current.begin(), current.end(), held) != current.end())
                return false;
            held->detach(forwarder.get());
            return true;
        };
        // The predicate detaches as a side effect; remove_if applies it exactly once to each
        // entry, so no parameter is detached twice here.
        attached.erase(std::remove_if(attached.begin(), attached.end(), left), attached.end());
        attachParameter(node, parameter);
    }

    // Turns structural reports into calls on the owner. A child arrives or leaves with its whole
    // subtree, so its descendants need no reports of their own.
    class TreeUpdater : public VectorNodeTreeObserver {
    public:
        explicit TreeUpdater(RecursiveVectorNodeSubjectImpl& owner) : m_owner(owner) {}
        void childAdded(VectorNode const*, VectorNode const* child) override { m_owner.attachSubtree(child); }
        void childRemoved(VectorNode const*, VectorNode const* child) override {
            m_owner.detachSubtree(child);
        }
        void parameterAdded(VectorNode const* node,
                            std::shared_ptr<ParameterInterface const> parameter) override {
            m_owner.parameterAdded(node, parameter);
        }

    private:
        RecursiveVectorNodeSubjectImpl& m_owner;
    };

    refcount_ptr<VectorNode const> root;
    std::unique_ptr<ObserverRelay> forwarder;
    std::unique_ptr<TreeUpdater> updater;

private:
    // Locking each weak pointer keeps the parameter alive during the detach and skips those
    // already destroyed. Weak entries also mean that this list does not prolong a replaced
    // parameter's life.
    void detachParameters(std::vector<std::weak_ptr<ParameterInterface const>> const& parameters) {
        for (std::weak_ptr<ParameterInterface const> const& weak : parameters) {
            if (std::shared_ptr<ParameterInterface const> const parameter = weak.lock())
                parameter->detach(forwarder.get());
        }
    }

    // Every parameter the forwarder is attached to, by the node it was found on.
    std::map<VectorNode const*, std::vector<std::weak_ptr<ParameterInterface const>>> attachedParameters;
};

RecursiveVectorNodeSubject* RecursiveVectorNodeSubject::create(refcount_ptr<VectorNode const> const& root) {
    return new RecursiveVectorNodeSubject(root);
}

RecursiveVectorNodeSubject::RecursiveVectorNodeSubject(refcount_ptr<VectorNode const> const& root)
    : m_impl(std::make_unique<RecursiveVectorNodeSubjectImpl>(root)) {}

// Defined here because destroying the unique_ptr needs the complete implementation type, which the
// header only declares.
RecursiveVectorNodeSubject::~RecursiveVectorNodeSubject() = default;

// Registers with the implementation, not with this object, since that is where the relay delivers.
// Detach must go the same way to find the observer.
void RecursiveVectorNodeSubject::attach(Observer* observer) const {
    m_impl->attach(observer);
}

void RecursiveVectorNodeSubject::attachWithoutNotifyDelay(Observer* observer) const {
    m_impl->attachWithoutNotifyDelay(observer);
}

void RecursiveVectorNodeSubject::detach(Observer* observer) const {
    m_impl->detach(observer);
}

// Reaches the same observers as a change in the tree does, without touching any node.
void RecursiveVectorNodeSubject::notify() const {
    m_impl->notify();
}

} // namespace VtMediaLib
