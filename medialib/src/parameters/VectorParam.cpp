#include "medialib/parameters/VectorParam.h"

#include "medialib/attributes/SharedClone.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <algorithm>

namespace VtMediaLib {

VectorParam::VectorParam(std::weak_ptr<const ThreadSafe> threadSafe, int count, std::string const& name,
                         Scalable* scalable)
    : m_name(name), m_lockHolder(threadSafe) {
    m_elements.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        m_elements.push_back(
            std::make_shared<InterpolatingParam<double>>(threadSafe, name + std::to_string(i), scalable));
    }
}

// Nothing is shared with the source: each element is copied. The vector and its elements live under
// one lock, which the caller holds (clone() and sharedCopy() take it once for the whole vector: a clip
// copies seven vectors of three or four elements, and a project opens with thousands of clips).
VectorParam::VectorParam(VectorParam const& other)
    : SubProject(), Cloneable(), Identified(), m_name(other.m_name), m_lockHolder(other.m_lockHolder) {
    m_elements.reserve(other.m_elements.size());
    for (auto const& element : other.m_elements)
        m_elements.push_back(makeSharedCopy(*element));
}

VectorParam::~VectorParam() {
    m_lockHolder.reset();
    m_elements.clear();
}

int VectorParam::numDimensions() const {
    return static_cast<int>(m_elements.size());
}

std::shared_ptr<InterpolatingParam<double>> VectorParam::at(int i) {
    if (i < 0 || i >= numDimensions())
        throw IndexException(i);
    return m_elements[static_cast<std::size_t>(i)];
}

std::shared_ptr<InterpolatingParam<double> const> VectorParam::at(int i) const {
    if (i < 0 || i >= numDimensions())
        throw IndexException(i);
    return m_elements[static_cast<std::size_t>(i)];
}

void VectorParam::setScalable(Scalable* s) {
    for (auto const& element : m_elements)
        element->setScalable(s);
}

std::weak_ptr<const ThreadSafe> VectorParam::projectMutex() const {
    return m_lockHolder;
}

ReadWriteMutex& VectorParam::mutex() const {
    return SubProject::mutexOf(m_lockHolder);
}

// Metadata operations would find no map to work on; refuse them clearly.
void VectorParam::generateMetaDataMap() const {
    throw VtMediaLibException("a vector parameter keeps no metadata");
}

SubProject::MetaDataMap* VectorParam::metaDataPtr() const {
    return nullptr;
}

VectorParam* VectorParam::clone() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return new VectorParam(*this);
}

std::shared_ptr<VectorParam> VectorParam::sharedCopy() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return std::make_shared<VectorParam>(*this);
}

std::shared_ptr<Attribute<std::string>> VectorParam::identAttribute() {
    return m_name.attribute(m_lockHolder);
}

std::shared_ptr<Attribute<std::string> const> VectorParam::identAttribute() const {
    return m_name.attribute(m_lockHolder);
}

void VectorParam::xmlName(XMLOptions& options) const {
    options.outStream() << "VectorParam";
}

// The name is not written: the element names carry it.
void VectorParam::xmlAttributes(XMLOptions& options) const {
    (void)options;
}

// The reader matches children to elements by position.
void VectorParam::xmlBody(XMLOptions& options, int indent) const {
    for (auto const& element : m_elements)
        element->toXML(options, indent, "");
}

} // namespace VtMediaLib
