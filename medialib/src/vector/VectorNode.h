// One node of a callout's vector drawing: a kind, an optional name, ordered
// children and named number and text parameters. Reference counted (the last
// refcount_ptr, or the parent's child list, deletes it); guarded by the
// project's lock reached through its lock owner: const readers take the read
// lock where noted, changes run inside commands under the write lock.
#pragma once

#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/RefCounter.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/parameters/Parametric.h"

#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace VtMediaLib {

class Media;
class VectorNodeTreeObserver;
template <class T> class InterpolatingParam;
template <class T> class LeftParameter;

class VectorNode : public virtual RefCounter, public Observable, public XMLable, public Parametric {
public:
    using DoubleParamMap = std::map<std::string, std::shared_ptr<Parameter<double>>>;
    using StringParamMap = std::map<std::string, std::shared_ptr<Parameter<std::string>>>;
    using ChildList = std::list<refcount_ptr<VectorNode>>;
    using ConstChildList = std::list<refcount_ptr<VectorNode const>>;
    template <class T> using ConstParamList = std::list<std::shared_ptr<Parameter<T> const>>;

    // --- making nodes: plain pointers with no reference taken yet -----------
    static VectorNode* create(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& kind,
                              std::string const& name);
    // An unnamed node; a parent (may be null) takes it as its last child and
    // holds the first reference.
    static VectorNode* create(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& kind,
                              VectorNode* parent);
    VectorNode(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& kind, std::string const& name,
               VectorNode* parent);
    // A deep copy: parameters cloned, children cloned below the copy; no parent,
    // no parent media, no observers.
    VectorNode(VectorNode const& source);
    VectorNode& operator=(VectorNode const&) = delete;
    // Holds the source's read lock for the whole copy.
    VectorNode* clone() const;
    ~VectorNode() override;

    // --- reading -------------------------------------------------------------
    std::string kind() const;
    std::string name() const;
    VectorNode const* parent() const;
    VectorNode* parent();
    ConstChildList children() const;
    // The list itself, for code that holds the project's lock.
    ChildList& children();

    // By name in the map of that value type; empty when none. No lock.
    template <class T> std::shared_ptr<Parameter<T> const> parameter(std::string const& name) const;
    template <class T> std::shared_ptr<Parameter<T>> parameter(std::string const& name);

    ConstParamList<double> doubleParams() const;
    ConstParamList<std::string> stringParams() const;
    // Text parameters in name order, then number parameters in name order.
    std::list<std::shared_ptr<ParameterInterface const>> parameters() const;
    std::list<std::shared_ptr<ParameterInterface>> parameters();
    DoubleParamMap& doubleParamMap();
    StringParamMap& stringParamMap();

    std::weak_ptr<Media const> parentMedia() const;
    std::string description() const;

    // --- changing (no lock: callers run inside a command) --------------------
    // The tree is the parent's to change even when only a const handle to it is
    // held (the callout's attribute, the project's structural commands).
    void addChild(refcount_ptr<VectorNode> const& child) const;
    // The removed node; valid only while the caller holds a reference of its own.
    // std::runtime_error when the node is not a child.
    VectorNode* removeChild(VectorNode const* child) const;

    // Files the parameter under its ident, replacing one of that name and type.
    template <class T> void addParameter(std::shared_ptr<Parameter<T>> const& parameter);
    void addParameter(std::shared_ptr<InterpolatingParam<double>> const& parameter);
    void addParameter(std::shared_ptr<LeftParameter<std::string>> const& parameter);
    // One keyframe at 0 with no lead-in; whole numbers join the number parameters.
    template <class T>
    void addValue(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& name, T const& value);

    // Set on a drawing's root by its callout.
    void setParentMedia(std::weak_ptr<Media const> media) const;
    // Moves the whole subtree and its parameters under another project's lock.
    void switchThreadsafe(std::weak_ptr<ThreadSafe const> lockOwner);

    // --- observing (no lock) --------------------------------------------------
    void attach(Observer* observer) const override;
    void attachWithoutNotifyDelay(Observer* observer) const override;
    void detach(Observer* observer) const override;
    void notify() const override;
    void attachTreeObserver(VectorNodeTreeObserver* observer) const;
    // Removes every occurrence.
    void detachTreeObserver(VectorNodeTreeObserver* observer) const;

    // --- Parametric: times go through the nearest clip up the tree ------------
    int numParameters() const override;
    std::unique_ptr<ParameterList> parameterVector() const override;
    RationalTime toParameterTime(ParameterPtr p, SafeRational t) const override;
    SafeRational fromParameterTime(ParameterPtr p, RationalTime t) const override;
    SafeRational fromGlobalToParametricTime(SafeRational t) const override;
    SafeRational clippingFromGlobalToParametricTime(SafeRational t) const override;
    // The clip's scalar on a root that belongs to a clip, else 1.
    SafeRational rationalScalar() const override;

    // --- XML -----------------------------------------------------------------
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;
    // A whole document for this node and its subtree, numbered from 1, under
    // the read lock. The stream must let its write position move back.
    void toStandaloneXML(std::ostream& out) const;

private:
    struct VectorNodeImpl;

    ReadWriteMutex& lockOwnerMutex() const;
    template <class T> void fileParameter(std::shared_ptr<Parameter<T>> const& parameter);

    std::unique_ptr<VectorNodeImpl> m_impl;
};

template <>
std::shared_ptr<Parameter<double> const> VectorNode::parameter<double>(std::string const& name) const;
template <> std::shared_ptr<Parameter<double>> VectorNode::parameter<double>(std::string const& name);
template <>
std::shared_ptr<Parameter<std::string> const>
VectorNode::parameter<std::string>(std::string const& name) const;
template <>
std::shared_ptr<Parameter<std::string>> VectorNode::parameter<std::string>(std::string const& name);
template <> void VectorNode::addParameter<double>(std::shared_ptr<Parameter<double>> const& parameter);
template <>
void VectorNode::addParameter<std::string>(std::shared_ptr<Parameter<std::string>> const& parameter);
template <>
void VectorNode::addValue<std::string>(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& name,
                                       std::string const& value);
template <>
void VectorNode::addValue<double>(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& name,
                                  double const& value);
template <>
void VectorNode::addValue<int>(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& name,
                               int const& value);

} // namespace VtMediaLib
