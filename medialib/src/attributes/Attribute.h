// A typed value of a model object that does not change over time (a clip's
// sample rate, the timeline's background colour, a caption switch): an
// observable, cloneable, persistent cell holding one value. Owned by its model
// object through a shared pointer; the owner names it when it writes it. Reads
// take the project's read lock; setValue runs under the caller's write lock.
#pragma once

#include "medialib/attributes/AttributeInterface.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace VtMediaLib {

// How an Attribute over T shows its value: its text, the items of its start tag
// and its body. Value types whose element differs specialise this template in a
// header of their own, included wherever such an attribute is made, e.g. the
// callout's vector-node attribute, which writes no value item and the node's
// element as its body.
template <class T> struct AttributeValueTraits {
    // The same texts as in the document, unescaped.
    static std::string stringValue(T const& value) {
        if constexpr (std::is_convertible_v<T const&, std::string>)
            return value;
        else
            return xml_representation(value);
    }

    // Items are written without a trailing blank.
    static void writeXMLAttributes(XMLOptions& options, T const& value) {
        options << "value=\"" << xml_representation(value) << '"';
    }

    static void writeXMLBody(XMLOptions& options, int indent, T const& value) {}
};

template <class T> class Attribute : public SubProject, public AttributeInterface, public Subject {
public:
    Attribute(T const& value, std::weak_ptr<ThreadSafe const> projectMutex)
        : m_value(value), m_projectMutex(std::move(projectMutex)) {}

    // Same value and lock; a deep copy of the metadata; no observers.
    Attribute(Attribute const& other)
        : SubProject(other), AttributeInterface(other), Subject(other), m_value(other.m_value),
          m_projectMutex(other.m_projectMutex) {
        if (MetaDataMap const* map = other.metaDataPtr())
            m_metaData = cloneMetaData(*map);
    }

    Attribute& operator=(Attribute const&) = delete;
    ~Attribute() override = default;

    std::string description() const override { return std::string(); }

    // --- value ---------------------------------------------------------------
    // A copy, read under the project's read lock.
    T value() const {
        ReadWriteMutex::ScopedReadLock lock(mutex());
        return m_value;
    }

    // Calls read with the value, under the project's read lock, and returns what it returns: a part of
    // a large value (a long text) without a copy of the whole.
    template <class Read> auto withValue(Read&& read) const {
        ReadWriteMutex::ScopedReadLock lock(mutex());
        return std::forward<Read>(read)(static_cast<T const&>(m_value));
    }

    // Stores the value and notifies, also when it equals the old one; returns
    // the old value. The caller (a command) holds the write lock.
    T setValue(T const& value) {
        T previous = std::move(m_value);
        m_value = value;
        notify();
        return previous;
    }

    // --- project lock --------------------------------------------------------
    std::weak_ptr<ThreadSafe const> projectMutex() const override { return m_projectMutex; }

    void setProjectMutex(std::weak_ptr<ThreadSafe const> projectMutex) {
        m_projectMutex = std::move(projectMutex);
        notify();
    }

    // --- metadata ------------------------------------------------------------
    void generateMetaDataMap() const override { m_metaData = std::make_unique<MetaDataMap>(); }
    MetaDataMap* metaDataPtr() const override { return m_metaData.get(); }

    // --- cloning -------------------------------------------------------------
    Attribute* clone() const override {
        ReadWriteMutex::ScopedReadLock lock(mutex());
        return new Attribute(*this);
    }

    // The same copy held by a shared pointer, made in one allocation.
    std::shared_ptr<Attribute> sharedCopy() const {
        ReadWriteMutex::ScopedReadLock lock(mutex());
        return makeSharedCopy(*this);
    }

    using AttributeInterface::setupSharedClone;
    virtual void setupSharedClone(std::shared_ptr<Attribute> const& clone) const {}

    AttributeInterface* untypedClone() const override { return clone(); }

    // --- text ----------------------------------------------------------------
    std::string stringValue() const override { return AttributeValueTraits<T>::stringValue(m_value); }

    void
    addAttributeValueToSubProjectsMetaData(std::string const& key,
                                           std::shared_ptr<SubProject const> const& target) const override {
        target->addMetaData<T>(key, m_value);
    }

    // --- XML -----------------------------------------------------------------
    void xmlName(XMLOptions& options) const override { options << "Attribute"; }
    void xmlAttributes(XMLOptions& options) const override {
        AttributeValueTraits<T>::writeXMLAttributes(options, m_value);
    }
    void xmlBody(XMLOptions& options, int indent) const override {
        AttributeValueTraits<T>::writeXMLBody(options, indent, m_value);
    }

private:
    T m_value;
    std::weak_ptr<ThreadSafe const> m_projectMutex;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
};

// --- SubProject's metadata templates (they need Attribute) ---------------------

template <class T>
std::shared_ptr<Attribute<T>> SubProject::addMetaData(std::string const& name, T const& value) const {
    ReadWriteMutex::ScopedWriteLock lock(mutex());
    auto attribute = std::make_shared<Attribute<T>>(value, projectMutex());
    metaDataAccessor()[name] = attribute;
    return attribute;
}

template <class T>
std::shared_ptr<Attribute<T>> SubProject::metaDataAttribute(std::string const& name) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    MetaDataMap const& map = metaDataAccessor();
    auto const it = map.find(name);
    if (it == map.end())
        return nullptr;
    return std::dynamic_pointer_cast<Attribute<T>>(it->second);
}

template <class T> T SubProject::metaDataValue(std::string const& name) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    if (std::shared_ptr<Attribute<T>> attribute = metaDataAttribute<T>(name))
        return attribute->value();
    return T();
}

extern template class Attribute<std::string>;
extern template class Attribute<bool>;
extern template class Attribute<int>;
extern template class Attribute<unsigned int>;
extern template class Attribute<long long>;
extern template class Attribute<float>;
extern template class Attribute<double>;

} // namespace VtMediaLib
