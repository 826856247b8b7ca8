/*
 * Keeps a drawing node's state behind one implementation pointer and serves it to readers,
 * commands, observers and the XML writer. Parameters added through addValue or addParameter end in
 * fileParameter, which files them by type and name and tells the observers; addChild and
 * removeChild do the same for children and keep the back pointers. Ownership runs down the tree
 * through counted handles while parent pointers own nothing, so code that changes a child list
 * must keep the two in step. Time conversions climb the parent pointers to a clip; cloning, XML
 * and lock changes go down through the children.
 */
#include "medialib/vector/VectorNode.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/Version.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/Media.h"
#include "medialib/vector/VectorNodeTreeObserver.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace VtMediaLib {

// The node's const methods can change these fields, because the constness of a unique_ptr does not
// reach what it points to. addChild, removeChild and the attach methods depend on that.
struct VectorNode::VectorNodeImpl {
    std::weak_ptr<ThreadSafe const> lockOwner;
    std::string kind;
    std::string name;
    DoubleParamMap doubleParams;
    StringParamMap stringParams;
    ChildList children;
    // Not counted: a counted handle here would form a cycle with the parent's child list, and
    // neither node would ever be deleted.
    VectorNode* parent = nullptr;
    Subject subject;
    std::vector<VectorNodeTreeObserver*> treeObservers;
    std::weak_ptr<Media const> parentMedia;

    // Picks the map by value type. Only the two specialisations below are defined, so filing a
    // parameter of another type fails at link time.
    template <class T> std::map<std::string, std::shared_ptr<Parameter<T>>>& paramMap();

    // Observers may attach or detach tree observers while they are told, so
    // they are told from a copy of the list.
    template <class F> void tellTreeObservers(F const& tell) const {
        // An observer detached during the round is still in the copy and still gets told, so it
        // must live until the round ends. One attached meanwhile first hears of the next change.
        std::vector<VectorNodeTreeObserver*> const observers = treeObservers;
        for (VectorNodeTreeObserver* observer : observers)
            tell(observer);
    }
};

template <> VectorNode::DoubleParamMap& VectorNode::VectorNodeImpl::paramMap<double>() {
    return doubleParams;
}

template <> VectorNode::StringParamMap& VectorNode::VectorNodeImpl::paramMap<std::string>() {
    return stringParams;
}

namespace {

template <class Map>
std::list<std::shared_ptr<typename Map::mapped_type::element_type const>> constValues(Map const& map) {
    std::list<std::shared_ptr<typename Map::mapped_type::element_type const>> values;
    for (auto const& entry : map)
        values.push_back(entry.second);
    return values;
}

template <class Map, class List> void appendValues(Map const& map, List& list) {
    for (auto const& entry : map)
        list.push_back(entry.second);
}

// An empty map leaves no element at all. The caller's options object goes on to each parameter, so
// ids run on from one to the next instead of starting again.
template <class Map>
void writeParameterBlock(Map const& map, char const* block, XMLOptions& options, int indent) {
    if (map.empty())
        return;
    std::ostream& out = options.outStream();
    writeXMLIndent(out, indent);
    out << '<' << block << ">\n";
    for (auto const& entry : map)
        entry.second->toXML(options, indent + 1, "name=\"" + xmlEscape(entry.first) + "\"");
    writeXMLIndent(out, indent);
    out << "</" << block << ">\n";
}

} // namespace

// --- making nodes ---------------------------------------------------------------

VectorNode* VectorNode::create(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& kind,
                               std::string const& name) {
    return new VectorNode(std::move(lockOwner), kind, name, nullptr);
}

VectorNode* VectorNode::create(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& kind,
                               VectorNode* parent) {
    return new VectorNode(std::move(lockOwner), kind, std::string(), parent);
}

// Joins the parent last, with kind and name already in place, because addChild tells the parent's
// observers at once, before create has returned.
VectorNode::VectorNode(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& kind,
                       std::string const& name, VectorNode* parent)
    : m_impl(std::make_unique<VectorNodeImpl>()) {
    m_impl->lockOwner = std::move(lockOwner);
    m_impl->kind = kind;
    m_impl->name = name;
    if (parent != nullptr)
        parent->addChild(refcount_ptr<VectorNode>(this));
}

// Takes no lock for the source's own fields; clone does that first. Going through addParameter and
// addChild makes the copy the time scale of its cloned parameters and the parent of its cloned
// children. The base classes start afresh, so the source's reference count is not carried over.
VectorNode::VectorNode(VectorNode const& source)
    : RefCounter(), Observable(), XMLable(), Parametric(), m_impl(std::make_unique<VectorNodeImpl>()) {
    VectorNodeImpl const& from = *source.m_impl;
    m_impl->lockOwner = from.lockOwner;
    m_impl->kind = from.kind;
    m_impl->name = from.name;
    for (auto const& entry : from.doubleParams)
        addParameter<double>(sharedClone(entry.second));
    for (auto const& entry : from.stringParams)
        addParameter<std::string>(sharedClone(entry.second));
    // Each child's clone takes the read lock again while this node's is still held, so the mutex
    // has to allow nested read locks on one thread.
    for (refcount_ptr<VectorNode> const& child : from.children)
        addChild(refcount_ptr<VectorNode>(child->clone()));
}

VectorNode* VectorNode::clone() const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    return new VectorNode(*this);
}

VectorNode::~VectorNode() {
    // Parameters may outlive the node through other owners; they must not keep
    // a time scale that is about to go.
    for (auto const& entry : m_impl->doubleParams)
        entry.second->setScalable(nullptr);
    for (auto const& entry : m_impl->stringParams)
        entry.second->setScalable(nullptr);
    // Children kept alive elsewhere (an undo step, a tree subject) must not
    // point at a parent that no longer exists.
    for (refcount_ptr<VectorNode> const& child : m_impl->children) {
        // A child added to another node later on points there, and that pointer must stay.
        if (child->m_impl->parent == this)
            child->m_impl->parent = nullptr;
    }
}

// Throws when the owner is gone, so the readers that lock through it can throw too. The local
// shared_ptr ends on return: the reference holds good only while something else keeps the owner
// alive.
ReadWriteMutex& VectorNode::lockOwnerMutex() const {
    std::shared_ptr<ThreadSafe const> const owner = m_impl->lockOwner.lock();
    if (!owner)
        throw DanglingWeakPtrException<ThreadSafe const>(m_impl->lockOwner);
    return owner->mutex();
}

// --- reading ----------------------------------------------------------------------

std::string VectorNode::kind() const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    return m_impl->kind;
}

std::string VectorNode::name() const {
    return m_impl->name;
}

VectorNode const* VectorNode::parent() const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    return m_impl->parent;
}

// Takes no lock, unlike the const overload. Which of the two runs depends on the constness of the
// handle, and the same goes for children() and parameters().
VectorNode* VectorNode::parent() {
    return m_impl->parent;
}

VectorNode::ConstChildList VectorNode::children() const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    // Copies counted handles, so the caller can walk the list after the lock is released, even if
    // a child is removed meanwhile.
    return ConstChildList(m_impl->children.begin(), m_impl->children.end());
}

VectorNode::ChildList& VectorNode::children() {
    return m_impl->children;
}

// Uses find, since operator[] would file an empty pointer under an unknown name. Numbers and texts
// are searched apart, so a number "x" and a text "x" can exist side by side.
template <>
std::shared_ptr<Parameter<double> const> VectorNode::parameter<double>(std::string const& name) const {
    auto const found = m_impl->doubleParams.find(name);
    return found == m_impl->doubleParams.end() ? nullptr : found->second;
}

template <> std::shared_ptr<Parameter<double>> VectorNode::parameter<double>(std::string const& name) {
    auto const found = m_impl->doubleParams.find(name);
    return found == m_impl->doubleParams.end() ? nullptr : found->second;
}

template <>
std::shared_ptr<Parameter<std::string> const>
VectorNode::parameter<std::string>(std::string const& name) const {
    auto const found = m_impl->stringParams.find(name);
    return found == m_impl->stringParams.end() ? nullptr : found->second;
}

template <>
std::shared_ptr<Parameter<std::string>> VectorNode::parameter<std::string>(std::string const& name) {
    auto const found = m_impl->stringParams.find(name);
    return found == m_impl->stringParams.end() ? nullptr : found->second;
}

VectorNode::ConstParamList<double> VectorNode::doubleParams() const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    return constValues(m_impl->doubleParams);
}

VectorNode::ConstParamList<std::string> VectorNode::stringParams() const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    return constValues(m_impl->stringParams);
}

std::list<std::shared_ptr<ParameterInterface const>> VectorNode::parameters() const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    std::list<std::shared_ptr<ParameterInterface const>> list;
    appendValues(m_impl->stringParams, list);
    appendValues(m_impl->doubleParams, list);
    return list;
}

std::list<std::shared_ptr<ParameterInterface>> VectorNode::parameters() {
    std::list<std::shared_ptr<ParameterInterface>> list;
    appendValues(m_impl->stringParams, list);
    appendValues(m_impl->doubleParams, list);
    return list;
}

VectorNode::DoubleParamMap& VectorNode::doubleParamMap() {
    return m_impl->doubleParams;
}

VectorNode::StringParamMap& VectorNode::stringParamMap() {
    return m_impl->stringParams;
}

std::weak_ptr<Media const> VectorNode::parentMedia() const {
    return m_impl->parentMedia;
}

std::string VectorNode::description() const {
    std::ostringstream text;
    text << "VectorNode: " << kind() << "\n";
    text << "  Double Parameters: \n";
    for (auto const& entry : m_impl->doubleParams)
        text << "    " << entry.second->ident() << "\n";
    text << "  String Parameters: \n";
    for (auto const& entry : m_impl->stringParams)
        text << "    " << entry.second->ident() << "\n";
    return text.str();
}

// --- changing -----------------------------------------------------------------------

void VectorNode::addChild(refcount_ptr<VectorNode> const& child) const {
    // The list and the back pointer are both set before anyone is told, so observers see a
    // finished link. The child must not be null. If it is listed under another node too, its
    // parent is the node that added it last.
    m_impl->children.push_back(child);
    child->m_impl->parent = const_cast<VectorNode*>(this);
    notify();
    m_impl->tellTreeObservers(
        [&](VectorNodeTreeObserver* observer) { observer->childAdded(this, child.get()); });
}

VectorNode* VectorNode::removeChild(VectorNode const* child) const {
    // For a child added twice, the first call finds two entries, erases the earlier one and leaves
    // the parent set; the second call finds one entry and clears the parent.
    ChildList& children = m_impl->children;
    auto const holds = [child](refcount_ptr<VectorNode> const& entry) { return entry.get() == child; };
    auto const found = std::find_if(children.begin(), children.end(), holds);
    if (found == children.end())
        throw std::runtime_error("VectorNode::removeChild: child doesn't exist");

    // Told before the erase, while the list's reference still keeps the child alive. Observers
    // must leave this entry in place, since the iterator is used again below.
    m_impl->tellTreeObservers([&](VectorNodeTreeObserver* observer) { observer->childRemoved(this, child); });
    VectorNode* const removed = found->get();
    // A node listed once more (added twice) still has this parent; otherwise
    // it is outside the tree now and must not point back into it.
    if (std::count_if(children.begin(), children.end(), holds) == 1 && removed->m_impl->parent == this)
        removed->m_impl->parent = nullptr;
    // This may release the last reference, so the node is not looked into from here on.
    children.erase(found);
    return removed;
}

// The parameter gets this node as its time scale before observers hear of it. Filing a new object
// under "x" swaps it in and cuts the old one loose from this node. Filing the very same object
// again has to skip that step, or it would lose the scale it was just given.
template <class T> void VectorNode::fileParameter(std::shared_ptr<Parameter<T>> const& parameter) {
    parameter->setScalable(this);
    std::shared_ptr<Parameter<T>>& slot = m_impl->paramMap<T>()[parameter->ident()];
    // A replaced parameter may live on elsewhere; it must not keep this node
    // as its time scale.
    if (slot && slot != parameter)
        slot->setScalable(nullptr);
    slot = parameter;
    notify();
    std::shared_ptr<ParameterInterface const> const added = parameter;
    m_impl->tellTreeObservers(
        [&](VectorNodeTreeObserver* observer) { observer->parameterAdded(this, added); });
}

template <> void VectorNode::addParameter<double>(std::shared_ptr<Parameter<double>> const& parameter) {
    fileParameter<double>(parameter);
}

template <>
void VectorNode::addParameter<std::string>(std::shared_ptr<Parameter<std::string>> const& parameter) {
    fileParameter<std::string>(parameter);
}

// Template deduction does not turn a shared_ptr to a derived parameter into one to its base, so
// this overload and the next name the value type themselves.
void VectorNode::addParameter(std::shared_ptr<InterpolatingParam<double>> const& parameter) {
    addParameter<double>(std::shared_ptr<Parameter<double>>(parameter));
}

void VectorNode::addParameter(std::shared_ptr<LeftParameter<std::string>> const& parameter) {
    addParameter<std::string>(std::shared_ptr<Parameter<std::string>>(parameter));
}

// The parameter is handed no node here; fileParameter makes this node its time scale. The keyframe
// goes in before filing, so an observer told of the parameter already finds its value.
template <>
void VectorNode::addValue<std::string>(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& name,
                                       std::string const& value) {
    auto parameter = std::make_shared<LeftParameter<std::string>>(std::move(lockOwner), name, nullptr);
    parameter->addKeyFrame(RationalTime(0), value, RationalTime(0));
    addParameter(parameter);
}

template <>
void VectorNode::addValue<double>(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& name,
                                  double const& value) {
    auto parameter = std::make_shared<InterpolatingParam<double>>(std::move(lockOwner), name, this);
    parameter->addKeyFrame(RationalTime(0), value, RationalTime(0));
    addParameter(parameter);
}

// There is no map for integers: 3 is filed as the number 3.0, replaces a number parameter of that
// name, and is found again with parameter<double>.
template <>
void VectorNode::addValue<int>(std::weak_ptr<ThreadSafe const> lockOwner, std::string const& name,
                               int const& value) {
    addValue<double>(std::move(lockOwner), name, static_cast<double>(value));
}

void VectorNode::setParentMedia(std::weak_ptr<Media const> media) const {
    m_impl->parentMedia = std::move(media);
}

// The new owner is set first, so whatever locks through this node from then on takes the new
// owner's mutex. The parameters() call picks the non-const overload, which takes no lock.
void VectorNode::switchThreadsafe(std::weak_ptr<ThreadSafe const> lockOwner) {
    m_impl->lockOwner = lockOwner;
    for (std::shared_ptr<ParameterInterface> const& parameter : parameters())
        parameter->switchThreadsafe(lockOwner);
    for (refcount_ptr<VectorNode> const& child : m_impl->children)
        child->switchThreadsafe(lockOwner);
}

// --- observing ------------------------------------------------------------------------

void VectorNode::attach(Observer* observer) const {
    m_impl->subject.attach(observer);
}

void VectorNode::attachWithoutNotifyDelay(Observer* observer) const {
    m_impl->subject.attachWithoutNotifyDelay(observer);
}

void VectorNode::detach(Observer* observer) const {
    m_impl->subject.detach(observer);
}

void VectorNode::notify() const {
    m_impl->subject.notify();
}

void VectorNode::attachTreeObserver(VectorNodeTreeObserver* observer) const {
    m_impl->treeObservers.push_back(observer);
}

void VectorNode::detachTreeObserver(VectorNodeTreeObserver* observer) const {
    auto& observers = m_impl->treeObservers;
    // An observer that is not on the list changes nothing: remove returns the end and the erased
    // range is empty.
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

// --- Parametric -----------------------------------------------------------------------

int VectorNode::numParameters() const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    return static_cast<int>(m_impl->doubleParams.size() + m_impl->stringParams.size());
}

std::unique_ptr<Parametric::ParameterList> VectorNode::parameterVector() const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    auto list = std::make_unique<ParameterList>(m_impl->lockOwner);
    for (std::shared_ptr<ParameterInterface const> const& parameter : parameters())
        list->push_back(parameter);
    return list;
}

// Asks the node's own clip first, then the parent, and so on. In a drawing where only the root has
// a clip, a grandchild's call climbs two steps and the root's clip converts. An expired clip
// counts as none, and with none on the way t keeps its value. Each step locks for reading inside
// the one before.
RationalTime VectorNode::toParameterTime(ParameterPtr p, SafeRational t) const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    if (std::shared_ptr<Media const> const media = m_impl->parentMedia.lock())
        return media->toParameterTime(p, t);
    if (m_impl->parent != nullptr)
        return m_impl->parent->toParameterTime(p, t);
    return RationalTime(t);
}

// Has to climb the same way as toParameterTime, or a time converted there and back could pass
// through two different clips.
SafeRational VectorNode::fromParameterTime(ParameterPtr p, RationalTime t) const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    if (std::shared_ptr<Media const> const media = m_impl->parentMedia.lock())
        return media->fromParameterTime(p, t);
    if (m_impl->parent != nullptr)
        return m_impl->parent->fromParameterTime(p, t);
    return t.asRational();
}

SafeRational VectorNode::fromGlobalToParametricTime(SafeRational t) const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    return t;
}

SafeRational VectorNode::clippingFromGlobalToParametricTime(SafeRational t) const {
    return fromGlobalToParametricTime(t);
}

// Does not climb as the conversions do: a child without a clip of its own answers 1 even when the
// root's clip has another scalar.
SafeRational VectorNode::rationalScalar() const {
    if (std::shared_ptr<Media const> const media = m_impl->parentMedia.lock())
        return media->rationalScalar();
    return SafeRational(1);
}

// --- XML --------------------------------------------------------------------------------

void VectorNode::xmlName(XMLOptions& options) const {
    options.outStream() << "VectorNode";
}

void VectorNode::xmlAttributes(XMLOptions& options) const {
    std::ostream& out = options.outStream();
    // Names are typed by users: a quote or an ampersand must not end up raw in the document.
    out << "kind=\"" << xmlEscape(m_impl->kind) << "\" ";
    if (!m_impl->name.empty())
        out << "name=\"" << xmlEscape(m_impl->name) << "\" ";
}

// Numbers come first, then texts, then children, and a node with none of them gets an empty body.
// The fields are read without a lock here, so the caller must hold it.
void VectorNode::xmlBody(XMLOptions& options, int indent) const {
    writeParameterBlock(m_impl->doubleParams, "DoubleParameters", options, indent);
    writeParameterBlock(m_impl->stringParams, "StringParameters", options, indent);
    if (m_impl->children.empty())
        return;
    std::ostream& out = options.outStream();
    writeXMLIndent(out, indent);
    out << "<Children>\n";
    for (refcount_ptr<VectorNode> const& child : m_impl->children)
        child->toXML(options, indent + 1, std::string());
    writeXMLIndent(out, indent);
    out << "</Children>\n";
}

// Takes the lock up front because xmlAttributes and xmlBody read the fields without one. A single
// options object serves the whole subtree, which lets ids run on through the document.
void VectorNode::toStandaloneXML(std::ostream& out) const {
    ReadWriteMutex::ScopedReadLock lock(lockOwnerMutex());
    XMLOptions options(out);
    out << "<QorvelVectorNode version=\"" << Version::s_stringVal << "\">\n";
    out.flush();
    toXML(options, 1, std::string());
    out << "</QorvelVectorNode>\n";
    out.flush();
}

} // namespace VtMediaLib
