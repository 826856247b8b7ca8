// The common base of the project model's objects: access to the project's lock
// through a weak reference, named metadata values (attributes made on first
// use, copied with the object, written as "MetaData") and optional extra-data
// providers (written as "ExtraData"). It stores nothing: each derived class
// owns its metadata map and provider list. Readers hold the project's read
// lock; metadata changes take the write lock themselves.
//
// The member templates over the value type (addMetaData, metaDataAttribute,
// metaDataValue) are defined in attributes/Attribute.h; include it to use them.
#pragma once

#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/VtObject.h"
#include "medialib/datatypes/XMLable.h"

#include <list>
#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {

class AttributeInterface;
class ExtraDataProvider;
class ThreadSafe;
class XMLableCloneable;
template <class T> class Attribute;

class SubProject : public VtObject, public XMLable {
public:
    // Ordered by plain byte comparison of the names.
    using MetaDataMap = std::map<std::string, std::shared_ptr<AttributeInterface>>;
    using ExtraDataProviderList = std::list<std::shared_ptr<ExtraDataProvider>>;

    ~SubProject() override;

    // The project's lock; the project must still exist.
    virtual ReadWriteMutex& mutex() const;
    virtual std::weak_ptr<ThreadSafe const> projectMutex() const = 0;
    // The lock of the owner a model object keeps (DanglingWeakPtrException once it is gone), for the
    // objects whose every read locks: they reach their owner without copying its pointer first.
    static ReadWriteMutex& mutexOf(std::weak_ptr<ThreadSafe const> const& owner);

    // Stores the text as a string value (a literal never becomes another type).
    virtual std::shared_ptr<Attribute<std::string>> addMetaData(std::string const& name,
                                                                char const* value) const;
    // Throws VtMediaLibException when there is no such entry.
    virtual void removeMetaData(std::string const& name) const;

    // Clips and groups make a provider list here; other objects have none.
    virtual void generateExtraDataProvidersList();
    virtual ExtraDataProviderList* extraDataPtr() const;

    virtual void generateMetaDataMap() const = 0;
    virtual MetaDataMap* metaDataPtr() const = 0;

    // --- metadata ------------------------------------------------------------
    // The map, made on first use; takes no lock. Throws VtMediaLibException for an object that
    // makes none.
    MetaDataMap& metaDataAccessor() const;
    // The map, fetched under the read lock.
    MetaDataMap const& metaData() const;

    // Under the write lock: a new attribute of T holding the value, replacing
    // any earlier entry of that name whatever its type. Notifies nobody.
    template <class T>
    std::shared_ptr<Attribute<T>> addMetaData(std::string const& name, T const& value) const;

    // Under the read lock: the entry when it holds a T, else empty.
    template <class T> std::shared_ptr<Attribute<T>> metaDataAttribute(std::string const& name) const;
    std::shared_ptr<Attribute<std::string>> metaDataAttribute(std::string const& name) const;

    // The entry's value, or a default value when absent or of another type.
    template <class T> T metaDataValue(std::string const& name) const;
    std::string metaDataValue(std::string const& name) const;

    // A deep copy: each value copied through sharedClone.
    static std::unique_ptr<MetaDataMap> cloneMetaData(MetaDataMap const& map);

    // The "MetaData" element; nothing when the map was never made. Runs under
    // the caller's read lock.
    void metaDataXML(XMLOptions& options, int indent) const;

    // --- extra data ----------------------------------------------------------
    ExtraDataProviderList const* extraDataAccessor() const;
    // Makes the list on first use; throws when this kind of object has none.
    ExtraDataProviderList& extraDataAccessor();
    void addExtraDataProvider(std::shared_ptr<ExtraDataProvider> provider);
    bool respondsToExtraDataKey(std::string const& key) const;
    std::shared_ptr<XMLableCloneable const> genericExtraDataValue(std::string const& key) const;
    bool setExtraData(std::string const& key, std::shared_ptr<XMLableCloneable> const& value);
    void printExtraDataXML(XMLOptions& options, int indent) const;

    // Waits until no command holds the write lock, then hands the member back
    // for the caller to copy.
    template <class T> T const& safeAccessor(T const& member) const;

protected:
    SubProject() = default;
    SubProject(SubProject const&) = default;
    SubProject& operator=(SubProject const&) { return *this; }

private:
    // metaDataPtr() read under the guard that makes maps on first use.
    MetaDataMap* existingMetaData() const;
};

template <class T> T const& SubProject::safeAccessor(T const& member) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return member;
}

} // namespace VtMediaLib
