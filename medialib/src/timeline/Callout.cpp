#include "medialib/timeline/Callout.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/AttributeNonConstValue.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/EdgeModCloneUtil.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "medialib/vector/VectorNodeUtil.h"

#include <limits>
#include <map>

namespace VtMediaLib {

// Keeps the drawing's link back to the clip that shows it: whenever the attribute's drawing is
// replaced, the old root forgets the clip and the new one learns it. Told like every observer of
// the attribute, so inside a command only once the command has finished.
class Callout::ParentSetter : public Observer {
public:
    ParentSetter(std::shared_ptr<DrawingAttribute> attribute, Callout* owner)
        : m_attribute(std::move(attribute)), m_currentNode(attributeNonConstValue<VectorNode>(m_attribute)),
          m_owner(owner) {
        m_attribute->attach(this);
    }

    ParentSetter(ParentSetter const&) = delete;
    ParentSetter& operator=(ParentSetter const&) = delete;

    ~ParentSetter() override { m_attribute->detach(this); }

    void observerUpdate() override {
        refcount_ptr<VectorNode> const node = attributeNonConstValue<VectorNode>(m_attribute);
        if (node.get() == m_currentNode.get())
            return;
        if (m_currentNode)
            m_currentNode->setParentMedia(std::weak_ptr<Media const>());
        // A callout not (yet) owned by a shared pointer has no shared self to hand out; the link
        // then stays empty rather than the update failing halfway.
        if (node)
            node->setParentMedia(std::weak_ptr<Media const>(m_owner->weak_from_this()));
        m_currentNode = node;
    }

private:
    std::shared_ptr<DrawingAttribute> m_attribute;
    refcount_ptr<VectorNode> m_currentNode;
    Callout* m_owner;
};

namespace {

using ParameterPtr = Parametric::ParameterPtr;
using ParameterOrder = std::owner_less<ParameterPtr>;

// Cloner's drawing parameter -> the clone's parameter at the same place, and that clone
// parameter -> the clone node that owns it.
struct ClonerToCloneMap {
    std::map<ParameterPtr, ParameterPtr, ParameterOrder> equivalents;
    std::map<ParameterPtr, ParametricHolder, ParameterOrder> owners;
};

// The drawings are matched by position alone: only the counts of children and parameters of
// every node are compared, so a renamed parameter still finds its place.
void calcClonerToCloneMap(refcount_ptr<VectorNode const> const& cloner,
                          refcount_ptr<VectorNode const> const& clone, ClonerToCloneMap& map) {
    auto const clonerChildren = cloner->children();
    auto const cloneChildren = clone->children();
    auto const clonerParameters = cloner->parameters();
    auto const cloneParameters = clone->parameters();
    if (clonerChildren.size() != cloneChildren.size() || clonerParameters.size() != cloneParameters.size())
        throw VtMediaLibException("calcClonerToCloneMap called for non clones");

    auto b = cloneParameters.begin();
    for (auto a = clonerParameters.begin(); a != clonerParameters.end(); ++a, ++b) {
        map.equivalents[*a] = *b;
        map.owners[*b] = ParametricHolder(clone);
    }
    auto childB = cloneChildren.begin();
    for (auto childA = clonerChildren.begin(); childA != clonerChildren.end(); ++childA, ++childB)
        calcClonerToCloneMap(*childA, *childB, map);
}

std::shared_ptr<ClonerToCloneMap> calcClonerToCloneMap(Callout const& cloner, Callout const& clone) {
    auto map = std::make_shared<ClonerToCloneMap>();
    calcClonerToCloneMap(cloner.vectorNode()->value(), clone.vectorNode()->value(), *map);
    return map;
}

std::pair<ParametricHolder, ParameterPtr>
searchVectorNodes(Callout const& cloner, ParametricHolder const& holder, ParameterPtr const& p) {
    auto const* clone = holder ? dynamic_cast<Callout const*>(holder.get()) : nullptr;
    if (!clone)
        return {};
    // Both drawings are needed for the walk; without one there is nothing to match.
    if (!cloner.vectorNode()->value() || !clone->vectorNode()->value())
        return {};
    auto const map = calcClonerToCloneMap(cloner, *clone);
    auto const found = map->equivalents.find(p);
    if (found == map->equivalents.end())
        return {};
    return {map->owners.at(found->second), found->second};
}

std::string nameItem(char const* name) {
    return std::string("name=\"") + name + "\"";
}

} // namespace

Callout* Callout::create(Range<long long> const& trackRange, std::weak_ptr<ThreadSafe const> lock) {
    return new Callout(trackRange, lock);
}

// A callout's media is not bounded by a file: the widest limits there are.
Callout::Callout(Range<long long> const& trackRange, std::weak_ptr<ThreadSafe const> const& lock)
    : Media(),
      VideoMedia(trackRange, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(), lock),
      m_vectorNode(std::make_shared<DrawingAttribute>(refcount_ptr<VectorNode const>(), lock)),
      m_parentSetter(std::make_unique<ParentSetter>(m_vectorNode, this)),
      m_autorotateText(std::make_shared<Attribute<bool>>(true, lock)), m_defaultRange(trackRange) {}

Callout::Callout(Callout const& other)
    : Media(other), VideoMedia(other), TrackClip(other),
      m_vectorNode(
          std::make_shared<DrawingAttribute>(refcount_ptr<VectorNode const>(), other.projectMutex())),
      m_autorotateText(other.autorotateText()->clone()), m_defaultRange(other.m_defaultRange) {
    if (refcount_ptr<VectorNode const> const drawing = other.m_vectorNode->value())
        m_vectorNode->setValue(refcount_ptr<VectorNode const>(drawing->clone()));
    // Made after the copied drawing is in place: it remembers the drawing but leaves the parent
    // link to setupSharedClone, since the copy has no shared owner yet.
    m_parentSetter = std::make_unique<ParentSetter>(m_vectorNode, this);
}

Callout::~Callout() {
    m_parentSetter.reset();
}

std::shared_ptr<Callout::DrawingAttribute> Callout::vectorNode() {
    return m_vectorNode;
}
std::shared_ptr<Callout::DrawingAttribute const> Callout::vectorNode() const {
    return m_vectorNode;
}

std::shared_ptr<Attribute<bool>> Callout::autorotateText() {
    return m_autorotateText;
}

std::shared_ptr<Attribute<bool> const> Callout::autorotateText() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_autorotateText;
}

// --- picture ---

namespace {

// A size parameter of the root is the drawing's declared size and does not animate with the
// clip; otherwise the shapes' extent at the time decides.
float drawingSize(Callout const& callout, SafeRational time, char const* name,
                  double (*extent)(refcount_ptr<VectorNode const>, RationalTime)) {
    refcount_ptr<VectorNode const> const drawing = callout.vectorNode()->value();
    if (!drawing)
        return 0.0f;
    RationalTime const p = callout.toParameterTime(callout.toc(), time);
    if (std::shared_ptr<Parameter<double> const> const declared = drawing->parameter<double>(name))
        return static_cast<float>(declared->valueAtTime(RationalTime(0)));
    return static_cast<float>(extent(drawing, p));
}

} // namespace

float Callout::width(SafeRational time) const {
    return drawingSize(*this, time, "width", &VectorNodeUtil::calcWidth);
}

float Callout::height(SafeRational time) const {
    return drawingSize(*this, time, "height", &VectorNodeUtil::calcHeight);
}

Range<double> Callout::visualMediaRange() const {
    return mediaRange();
}

std::shared_ptr<VisualMedia::ScreenMetaDataAttribute const> Callout::screenMetaData() const {
    return nullptr;
}
std::shared_ptr<VisualMedia::ScreenMetaDataAttribute> Callout::screenMetaData() {
    return nullptr;
}

std::shared_ptr<ImageMedia> Callout::grabFrame(double) {
    return nullptr;
}

// --- time ---

RationalTime Callout::toParameterTime(ParameterPtr, SafeRational t) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return RationalTime(rationalMediaRange().start() + t / rationalScalar());
}

SafeRational Callout::fromParameterTime(ParameterPtr, RationalTime t) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return (t.asRational() - rationalMediaRange().start()) * rationalScalar();
}

std::unique_ptr<Parametric::ParameterList> Callout::parameterVector() const {
    auto list = std::make_unique<Parametric::ParameterList>(projectMutex());
    Transformer::addTransformerParametersToParameters(this, list.get());
    addVectorParamToParameters(sourceCropParam(), list.get());
    addVectorParamToParameters(geometryCropParam(), list.get());
    list->push_back(opacity());
    list->push_back(toc());
    return list;
}

// An empty holder names no clone to look in: nothing is found.
std::pair<ParametricHolder, Parametric::ParameterPtr>
Callout::findCloneEquivalentParameter(ParametricHolder const& clone, ParameterPtr p) const {
    if (!clone || !p)
        return {};
    auto byName = VideoMedia::findCloneEquivalentParameter(clone, p);
    if (byName.second)
        return byName;
    return searchVectorNodes(*this, clone, p);
}

// --- clones, state ---

Callout* Callout::clone() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    auto copy = std::make_unique<Callout>(*this);
    EdgeModCloneUtil::setupLeftMods(copy.get(), copy.get(), this);
    EdgeModCloneUtil::setupRightMods(copy.get(), copy.get(), this);
    return copy.release();
}

void Callout::setupSharedClone(std::shared_ptr<Media> const& clone) const {
    VideoMedia::setupSharedClone(clone);
    auto const callout = std::dynamic_pointer_cast<Callout>(clone);
    if (!callout)
        return;
    if (refcount_ptr<VectorNode const> const drawing = callout->vectorNode()->value())
        drawing->setParentMedia(std::weak_ptr<Media const>(clone));
}

std::shared_ptr<MediaState> Callout::defaultState() const {
    std::shared_ptr<MediaState> state = VideoMedia::defaultState();
    state->trackRange = m_defaultRange;
    state->mediaRange =
        Range<SafeRational>(SafeRational(m_defaultRange.start()), SafeRational(m_defaultRange.duration()));
    return state;
}

// --- kind ---

void Callout::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    dispatcher->dispatchMedia(std::dynamic_pointer_cast<Callout const>(shared_from_this()));
}

void Callout::receiveDispatcher(MediaDispatcher* dispatcher) {
    dispatcher->dispatchMedia(std::dynamic_pointer_cast<Callout>(shared_from_this()));
}

MediaKind Callout::mediaKind() const {
    return MediaKind::Callout;
}

bool Callout::isInstanceOf(std::shared_ptr<Source const> const&) const {
    return false;
}

// --- XML ---

void Callout::xmlName(XMLOptions& options) const {
    options.outStream() << "Callout";
}

void Callout::xmlOfParameters(XMLOptions& options, int indent) const {
    VideoMedia::xmlOfParameters(options, indent);
    std::shared_ptr<Parameter<std::string> const> const tocParam = toc();
    if (tocParam->numKeyFrames() > 0)
        tocParam->toXML(options, indent, nameItem("toc"));
}

void Callout::xmlOfAttributes(XMLOptions& options, int indent) const {
    if (m_vectorNode->value())
        vectorNode()->toXML(options, indent, nameItem("vectorNode"));
}

} // namespace VtMediaLib
