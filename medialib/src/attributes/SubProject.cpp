/*
 * Finds the project's lock through the weak reference a derived class supplies, and works on
 * metadata and extra data in containers that class stores. Metadata is reached through
 * metaDataAccessor, which makes the map on demand, or through existingMetaData, which only looks;
 * both hold a short guard. Where both locks are needed, the project's lock comes first and the
 * guard second. The extra-data methods take no lock here: lookups read whatever list exists,
 * adding or setting may create one, and the first provider that accepts a key answers for it.
 */
#include "medialib/attributes/SubProject.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/ExtraDataProvider.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/attributes/XMLableCloneable.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <mutex>

namespace VtMediaLib {

namespace {

// Maps are made on first use, also from lookups that only hold the read lock,
// so two readers could meet there; this guard makes the creation one step.
std::mutex& metaDataCreationGuard() {
    // One guard serves the maps of all objects, so it is held only for the pointer check and the
    // making of a map, not while entries are read.
    static std::mutex guard;
    return guard;
}

} // namespace

SubProject::~SubProject() = default;

ReadWriteMutex& SubProject::mutex() const {
    return mutexOf(projectMutex());
}

// The reference returned does not keep the owner alive: the temporary shared pointer is gone on
// return, so the caller must know that the project outlives its use of the lock.
ReadWriteMutex& SubProject::mutexOf(std::weak_ptr<ThreadSafe const> const& owner) {
    std::shared_ptr<ThreadSafe const> const locked = owner.lock();
    if (!locked)
        throw DanglingWeakPtrException<ThreadSafe const>(owner);
    return locked->mutex();
}

// Without this overload a literal such as "ab" would make the template deduce the array type
// char[3] as the value type. The text must not be null, since a std::string is built from it.
std::shared_ptr<Attribute<std::string>> SubProject::addMetaData(std::string const& name,
                                                                char const* value) const {
    return addMetaData<std::string>(name, std::string(value));
}

void SubProject::removeMetaData(std::string const& name) const {
    ReadWriteMutex::ScopedWriteLock lock(mutex());
    // metaDataAccessor leaves the project's lock alone, so it can be called with the write lock
    // held; metaData() would ask for the read lock on top of it. When the object had no map yet,
    // one is made here and the missing entry is then reported.
    MetaDataMap& map = metaDataAccessor();
    auto const it = map.find(name);
    if (it == map.end())
        throw VtMediaLibException("Attempt to remove meta data that does not exist");
    map.erase(it);
}

// The defaults here and in extraDataPtr belong together: a class that keeps providers must
// override both, or extraDataAccessor still finds null after the attempt to make a list and
// throws.
void SubProject::generateExtraDataProvidersList() {}

SubProject::ExtraDataProviderList* SubProject::extraDataPtr() const {
    return nullptr;
}

// generateMetaDataMap runs with the guard held, and the guard is not recursive, so an override
// must not call back into metaDataAccessor or existingMetaData.
SubProject::MetaDataMap& SubProject::metaDataAccessor() const {
    std::lock_guard<std::mutex> guard(metaDataCreationGuard());
    if (metaDataPtr() == nullptr)
        generateMetaDataMap();
    // An object that keeps no metadata (the clipboard) makes no map: refused rather than read
    // through a null pointer.
    MetaDataMap* map = metaDataPtr();
    if (map == nullptr)
        throw VtMediaLibException("Subproject doesn't have a meta data map");
    return *map;
}

// Takes the guard even for a plain look, because another reader may be making the map at that
// moment.
SubProject::MetaDataMap* SubProject::existingMetaData() const {
    std::lock_guard<std::mutex> guard(metaDataCreationGuard());
    return metaDataPtr();
}

SubProject::MetaDataMap const& SubProject::metaData() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return metaDataAccessor();
}

std::shared_ptr<Attribute<std::string>> SubProject::metaDataAttribute(std::string const& name) const {
    return metaDataAttribute<std::string>(name);
}

std::string SubProject::metaDataValue(std::string const& name) const {
    return metaDataValue<std::string>(name);
}

std::unique_ptr<SubProject::MetaDataMap> SubProject::cloneMetaData(MetaDataMap const& map) {
    auto copy = std::make_unique<MetaDataMap>();
    // The source is already in key order, so each entry belongs at the end of the copy and the
    // hint spares a search. An entry with a null value stays in the copy as null.
    for (auto const& [name, value] : map)
        copy->emplace_hint(copy->end(), name, value ? sharedClone(value) : nullptr);
    return copy;
}

void SubProject::metaDataXML(XMLOptions& options, int indent) const {
    // Looks without creating, so that saving a project adds no map to an object that never had one
    // and does not throw for an object that keeps none.
    MetaDataMap const* map = existingMetaData();
    if (map == nullptr)
        return;
    std::ostream& out = options.outStream();
    writeXMLIndent(out, indent);
    out << "<MetaData>\n";
    for (auto const& [name, value] : *map) {
        writeXMLIndent(out, indent + 1);
        out << "<entry key=\"" << xml_representation(name) << "\" val=\""
            << xml_representation(value ? value->stringValue() : std::string()) << '"';
        // Only bool and int are marked with a type; a value of another type, text included, is
        // written without one. A null entry becomes an empty val, also without a type.
        if (dynamic_cast<Attribute<bool> const*>(value.get()))
            out << " type=\"bool\"";
        else if (dynamic_cast<Attribute<int> const*>(value.get()))
            out << " type=\"int\"";
        out << "/>\n";
    }
    writeXMLIndent(out, indent);
    out << "</MetaData>\n";
}

SubProject::ExtraDataProviderList const* SubProject::extraDataAccessor() const {
    return extraDataPtr();
}

// The const overload returns null when there is no list; this one returns a list or throws, so
// callers need no null check.
SubProject::ExtraDataProviderList& SubProject::extraDataAccessor() {
    if (extraDataPtr() == nullptr)
        generateExtraDataProvidersList();
    ExtraDataProviderList* list = extraDataPtr();
    if (list == nullptr)
        throw VtMediaLibException("Subproject doesn't have extra data provider list");
    return *list;
}

void SubProject::addExtraDataProvider(std::shared_ptr<ExtraDataProvider> provider) {
    extraDataAccessor().push_back(std::move(provider));
}

bool SubProject::respondsToExtraDataKey(std::string const& key) const {
    ExtraDataProviderList const* list = extraDataPtr();
    if (list == nullptr)
        return false;
    for (auto const& provider : *list)
        if (provider->acceptsKey(key))
            return true;
    return false;
}

// The search ends at the first provider that accepts the key, even if it returns null. Null
// therefore means no list, no provider for the key, or a provider without a value.
std::shared_ptr<XMLableCloneable const> SubProject::genericExtraDataValue(std::string const& key) const {
    ExtraDataProviderList const* list = extraDataPtr();
    if (list == nullptr)
        return nullptr;
    for (auto const& provider : *list)
        if (provider->acceptsKey(key))
            return provider->valueForKey(key);
    return nullptr;
}

// Goes through the creating accessor, so it throws on an object that cannot have providers, where
// respondsToExtraDataKey just answers false. With an empty list it returns false.
bool SubProject::setExtraData(std::string const& key, std::shared_ptr<XMLableCloneable> const& value) {
    for (auto const& provider : extraDataAccessor())
        if (provider->acceptsKey(key))
            return provider->setValueForKey(key, value);
    return false;
}

// A list that exists but is empty still gives an ExtraData element with nothing in it.
void SubProject::printExtraDataXML(XMLOptions& options, int indent) const {
    ExtraDataProviderList const* list = extraDataPtr();
    if (list == nullptr)
        return;
    std::ostream& out = options.outStream();
    writeXMLIndent(out, indent);
    out << "<ExtraData>\n";
    for (auto const& provider : *list) {
        for (std::string const& key : provider->keys()) {
            writeXMLIndent(out, indent);
            out << "<Entry key=\"" << xmlEscape(key) << "\">\n";
            // A key whose provider returns null keeps its Entry element, left empty.
            if (std::shared_ptr<XMLableCloneable const> value = provider->valueForKey(key))
                value->toXML(options, indent + 1, std::string());
            writeXMLIndent(out, indent);
            out << "</Entry>\n";
        }
    }
    writeXMLIndent(out, indent);
    out << "</ExtraData>\n";
}

} // namespace VtMediaLib
