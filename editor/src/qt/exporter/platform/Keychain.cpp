/*
 * Stores, finds and replaces passwords by service and account, in the Secret Service where the
 * session bus offers one and otherwise in a JSON file in the user's configuration folder. The
 * public methods all go through inStore(), which chooses the store afresh for each call, notes the
 * choice in m_lastStore and runs one of two callbacks. The Secret Service callbacks work on single
 * items. The file callbacks get the whole list, already read, and a change writes the whole list
 * back. Results are KeychainStatus values, and a store that would have to ask the user to unlock
 * it answers with a status instead.
 */
#include "editor/qt/exporter/platform/Keychain.h"

#include "vtlog/Log.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

namespace VtEditor {

namespace {

// ---- the Secret Service ----

SecretSchema const& keychainSchema() {
    // The schema's name is matched in searches along with the attributes, so changing it or an
    // attribute's name would hide the items already stored. The entry with the null name ends the
    // attribute list.
    static SecretSchema const schema = {"org.veltrano.GenericPassword",
                                        SECRET_SCHEMA_NONE,
                                        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return schema;
}

struct GObjectUnref {
    void operator()(void* object) const {
        if (object != nullptr)
            g_object_unref(object);
    }
};
template <class T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// unique_ptr calls its deleter only for a pointer that is not null, so g_error_free() is not
// reached when a call left no error.
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

// Releases the items' references as well as the list. GLib's empty list is a null pointer, so a
// null ItemList means no items.
struct ItemListFree {
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
using ItemList = std::unique_ptr<GList, ItemListFree>;

struct HashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};

struct SecretValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using SecretValuePtr = std::unique_ptr<SecretValue, SecretValueUnref>;

// A Secret Service session of its own for one call, or null when the session bus has none. The bus
// going away later must not end the editor, as GLib's shared connection would.
GObjectPtr<SecretService> openSecretService() {
    GError* rawError = nullptr;
    GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &rawError));
    GErrorPtr busError(rawError);
    if (!bus)
        return nullptr;
    // g_bus_get_sync() gives out the process's shared connection, so this setting also holds for
    // the service opened next on the same bus.
    g_dbus_connection_set_exit_on_close(bus.get(), FALSE);
    // GLib wants the error slot null on entry; an earlier error now belongs to busError.
    rawError = nullptr;
    // Asking for the session here makes a service that cannot transfer secrets fail now, while
    // inStore() can still turn to the file.
    GObjectPtr<SecretService> service(secret_service_open_sync(
        SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &rawError));
    GErrorPtr serviceError(rawError);
    if (serviceError)
        VtLog::debug("No Secret Service on the session bus: ", serviceError->message);
    // The move must be written out: a conditional expression gets no automatic move, and the
    // pointer cannot be copied.
    return serviceError ? nullptr : std::move(service);
}

std::unique_ptr<GHashTable, HashTableUnref> itemAttributes(std::string const& service,
                                                           std::string const& account) {
    // The names must be those of keychainSchema(), and the closing null ends the list of pairs.
    return std::unique_ptr<GHashTable, HashTableUnref>(secret_attributes_build(
        &keychainSchema(), "service", service.c_str(), "account", account.c_str(), nullptr));
}

// The items of the service and account, their secrets loaded where they are unlocked; nothing is
// unlocked on the way (that would ask the user).
std::optional<ItemList> searchItems(SecretService* secrets, std::string const& service,
                                    std::string const& account) {
    auto const attributes = itemAttributes(service, account);
    GError* rawError = nullptr;
    ItemList items(secret_service_search_sync(
        secrets, &keychainSchema(), attributes.get(),
        static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), nullptr, &rawError));
    GErrorPtr error(rawError);
    if (error) {
        VtLog::warn("Searching the Secret Service failed: ", error->message);
        return std::nullopt;
    }
    // A null list is a successful search without a match, while nullopt means the search itself
    // failed. The callers need the two apart: the first lets an item be added or gives
    // itemNotFound, the second gives ioError.
    return items;
}

SecretValuePtr passwordValue(std::string const& password) {
    // The length is passed along, so a password with a zero byte inside is kept whole. The value
    // holds its own copy of the bytes.
    return SecretValuePtr(
        secret_value_new(password.data(), static_cast<gssize>(password.size()), "text/plain;charset=utf8"));
}

long secretServiceAdd(SecretService* secrets, std::string const& service, std::string const& account,
                      std::string const& password) {
    GError* rawError = nullptr;
    GObjectPtr<SecretCollection> collection(secret_collection_for_alias_sync(
        secrets, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &rawError));
    GErrorPtr error(rawError);
    // The collection is null both when the call failed and when the service has no default
    // collection; either way there is no place to add to.
    if (!collection)
        return KeychainStatus::notAvailable;
    // Creating an item in a locked collection would need the user to unlock it, so the call ends
    // before anything is sent.
    if (secret_collection_get_locked(collection.get()))
        return KeychainStatus::interactionNotAllowed;
    // The search covers the service's other collections too, not just the default one. The item is
    // created below without the replace flag, so this check is what keeps a second item for the
    // same service and account from being added.
    auto const existing = searchItems(secrets, service, account);
    if (!existing)
        return KeychainStatus::ioError;
    if (*existing)
        return KeychainStatus::duplicateItem;
    auto const attributes = itemAttributes(service, account);
    // The label is for people looking through their passwords; searches go by the attributes.
    // Service "S" and account "a" give "S (a)".
    std::string const label = service + " (" + account + ")";
    auto const value = passwordValue(password);
    rawError = nullptr;
    GObjectPtr<SecretItem> item(secret_item_create_sync(collection.get(), &keychainSchema(), attributes.get(),
                                                        label.c_str(), value.get(), SECRET_ITEM_CREATE_NONE,
                                                        nullptr, &rawError));
    error.reset(rawError);
    if (error) {
        VtLog::warn("The Secret Service did not keep the password: ", error->message);
        return KeychainStatus::ioError;
    }
    return KeychainStatus::success;
}

// The call on the first unlocked item of the service and account.
template <class OnItem>
long withUnlockedItem(SecretService* secrets, std::string const& service, std::string const& account,
                      OnItem const& onItem) {
    auto const items = searchItems(secrets, service, account);
    if (!items)
        return KeychainStatus::ioError;
    if (!*items)
        return KeychainStatus::itemNotFound;
    // The pointer is borrowed from the list, so items has to live until onItem has returned.
    auto* item = static_cast<SecretItem*>(items->get()->data);
    // The search does not load the secret of a locked item, and changing it would need the user,
    // so onItem is not called.
    if (secret_item_get_locked(item))
        return KeychainStatus::interactionNotAllowed;
    return onItem(item);
}

long secretServiceFind(SecretService* secrets, std::string const& service, std::string const& account,
                       std::string& password) {
    return withUnlockedItem(secrets, service, account, [&](SecretItem* item) {
        SecretValuePtr value(secret_item_get_secret(item));
        // An unlocked item can still come without a loaded secret. The caller's password is
        // assigned only after this check, so it keeps its old value on every failure.
        if (!value)
            return KeychainStatus::ioError;
        gsize length = 0;
        gchar const* bytes = secret_value_get(value.get(), &length);
        password.assign(bytes, length);
        return KeychainStatus::success;
    });
}

long secretServiceModify(SecretService* secrets, std::string const& service, std::string const& account,
                         std::string const& password) {
    return withUnlockedItem(secrets, service, account, [&](SecretItem* item) {
        auto const value = passwordValue(password);
        GError* rawError = nullptr;
        // Replaces the secret alone; the item keeps its attributes and label and is found by the
        // same search afterwards.
        secret_item_set_secret_sync(item, value.get(), nullptr, &rawError);
        GErrorPtr error(rawError);
        if (error) {
            VtLog::warn("The Secret Service did not replace the password: ", error->message);
            return KeychainStatus::ioError;
        }
        return KeychainStatus::success;
    });
}

// ---- the file store ----

struct FileItem {
    std::string service;
    std::string account;
    std::string password;
};

std::string configFolder() {
    char const* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path counts. "/home/u/cfg" gives "/home/u/cfg/Veltrano", while "cfg", an
    // empty value or none at all leads to ".config/Veltrano" under HOME.
    if (config != nullptr && config[0] == '/')
        return std::string(config) + "/Veltrano";
    char const* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config/Veltrano";
}

// The file's items: nothing when it is missing; an error when it cannot be trusted or read. Only a
// regular file of the user's own, readable by nobody else, is read.
long readFileItems(std::vector<FileItem>& items) {
    std::string const path = Keychain::filePath();
    // O_NOFOLLOW refuses a symbolic link in place of the file, and O_CLOEXEC keeps the descriptor
    // out of programs the editor starts.
    int const fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // No file yet is an empty store, so the first password can be added; items stays as it
        // came.
        if (errno == ENOENT)
            return KeychainStatus::success;
        VtLog::error("The keyring file ", path, " cannot be opened: ", std::strerror(errno));
        return errno == ELOOP ? KeychainStatus::filePermissions : KeychainStatus::ioError;
    }
    struct stat info {};
    QByteArray text;
    long status = KeychainStatus::success;
    // The checks use the open descriptor and not the path, so the file examined is the file read,
    // even if the path is pointed elsewhere meanwhile. 077 covers the rights of group and others:
    // mode 0600 leaves 0 and passes, 0640 leaves 040 and is refused.
    if (fstat(fd, &info) != 0) {
        status = KeychainStatus::ioError;
    } else if (!S_ISREG(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(info.st_mode & 0777));
        VtLog::error("The keyring file ", path, " is not the user's own with mode 600 (it has ", mode,
                     "); it is not used");
        status = KeychainStatus::filePermissions;
    } else {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<qsizetype>(got));
        if (got < 0)
            status = KeychainStatus::ioError;
    }
    // Every branch above comes through here, so the descriptor is closed once whatever the status.
    close(fd);
    if (status != KeychainStatus::success)
        return status;
    QJsonParseError parseError{};
    QJsonDocument const document = QJsonDocument::fromJson(text, &parseError);
    // An empty or damaged file is an error and not an empty store. Otherwise the next add would
    // write a list holding just the new item over whatever could still be recovered.
    if (!document.isObject()) {
        VtLog::error("The keyring file ", path, " cannot be read: ", parseError.errorString().toStdString());
        return KeychainStatus::ioError;
    }
    // A document without "items" gives an empty list. A field missing from an entry becomes an
    // empty string, and the entry is kept and written back with the rest.
    for (QJsonValue const entry : document.object().value("items").toArray()) {
        QJsonObject const object = entry.toObject();
        items.push_back(
            {object.value("service").toString().toStdString(),
             object.value("account").toString().toStdString(),
             QByteArray::fromBase64(object.value("password").toString().toLatin1()).toStdString()});
    }
    return KeychainStatus::success;
}

bool writeAll(int fd, QByteArray const& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        // write() may take fewer bytes than it is offered: if 60 of 100 are taken, the next round
        // offers the remaining 40 from offset 60. An interrupted call is repeated, and a result of
        // 0 counts as failure so that the loop cannot go round forever.
        ssize_t const put =
            write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        written += put;
    }
    return true;
}

// Replaces the file as a whole: a new file of mode 0600 beside it, renamed over it once on disk, so a
// crash leaves either the old items or the new ones.
long writeFileItems(std::vector<FileItem> const& items) {
    std::string const folder = configFolder();
    std::error_code ignored;
    // An error here needs no check of its own, because mkdir() below then fails and reports it.
    // The last folder is left to mkdir() so that it is created with mode 0700; one that already
    // exists keeps its mode.
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ignored);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        VtLog::error("The folder ", folder, " cannot be made: ", std::strerror(errno));
        return KeychainStatus::ioError;
    }
    QJsonArray array;
    // The password goes through Base64 because a JSON string holds text, and a password may
    // contain bytes that are not valid UTF-8. readFileItems() decodes it the same way.
    for (FileItem const& item : items)
        array.append(QJsonObject{
            {"service", QString::fromStdString(item.service)},
            {"account", QString::fromStdString(item.account)},
            {"password", QString::fromLatin1(QByteArray::fromStdString(item.password).toBase64())}});
    QByteArray const bytes = QJsonDocument(QJsonObject{{"items", array}}).toJson(QJsonDocument::Compact);
    // The new file is made in the same folder because rename() cannot cross file systems.
    // mkostemp() writes the chosen name over the X's, so the string must be writable.
    std::string temporary = folder + "/.Keychain.XXXXXX";
    int const fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        VtLog::error("The keyring file cannot be written in ", folder, ": ", std::strerror(errno));
        return KeychainStatus::ioError;
    }
    // The order matters: fsync() has to succeed before the rename, or a crash could leave the new
    // name on a file whose contents never reached the disk.
    bool const written = fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
    // Kept apart from the line above so that the descriptor is closed even when writing failed; a
    // failed close also prevents the rename.
    bool const closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), Keychain::filePath().c_str()) != 0) {
        VtLog::error("The keyring file ", Keychain::filePath(), " cannot be written: ", std::strerror(errno));
        // Removes the unfinished file; the keyring file itself still has its old contents.
        unlink(temporary.c_str());
        return KeychainStatus::ioError;
    }
    return KeychainStatus::success;
}

// Both names must match exactly, including case. The result points into the vector, so it must not
// be used after an item has been added.
FileItem* findFileItem(std::vector<FileItem>& items, std::string const& service, std::string const& account) {
    for (FileItem& item : items)
        if (item.service == service && item.account == account)
            return &item;
    return nullptr;
}

} // namespace

std::string Keychain::filePath() {
    // Worked out from the environment at each call, so reading and writing agree only while those
    // variables stay the same.
    return configFolder() + "/Keychain";
}

Keychain& Keychain::defaultKeychain() {
    static Keychain keychain;
    return keychain;
}

namespace {

// One call on the store there is: the Secret Service when the session bus has one, else the file's
// items (read first, refused as the file store refuses them).
template <class OnSecrets, class OnFile>
long inStore(Keychain::Store& store, OnSecrets const& onSecrets, OnFile const& onFile) {
    // The choice is final for the call: once the service has opened, its failures go back to the
    // caller and the file is not tried. A password kept in the file is therefore not found while a
    // Secret Service is running.
    if (auto secrets = openSecretService()) {
        store = Keychain::Store::secretService;
        return onSecrets(secrets.get());
    }
    // Set before the file is read, so that the store is known even when the file is refused.
    store = Keychain::Store::file;
    std::vector<FileItem> items;
    // Stopping here keeps onFile from writing a list that was never fully read over the existing
    // file.
    if (long const status = readFileItems(items); status != KeychainStatus::success)
        return status;
    return onFile(items);
}

} // namespace

long Keychain::addGenericPassword(std::string const& service, std::string const& account,
                                  std::string const& password) {
    return inStore(
        m_lastStore,
        [&](SecretService* secrets) { return secretServiceAdd(secrets, service, account, password); },
        [&](std::vector<FileItem>& items) {
            // An existing password is not overwritten, just as in secretServiceAdd(); replacing
            // one is left to modifyGenericPassword().
            if (findFileItem(items, service, account) != nullptr)
                return KeychainStatus::duplicateItem;
            items.push_back({service, account, password});
            return writeFileItems(items);
        });
}

long Keychain::findGenericPassword(std::string const& service, std::string const& account,
                                   std::string& password) {
    return inStore(
        m_lastStore,
        [&](SecretService* secrets) { return secretServiceFind(secrets, service, account, password); },
        [&](std::vector<FileItem>& items) {
            FileItem const* item = findFileItem(items, service, account);
            if (item == nullptr)
                return KeychainStatus::itemNotFound;
            password = item->password;
            return KeychainStatus::success;
        });
}

long Keychain::modifyGenericPassword(std::string const& service, std::string const& account,
                                     std::string const& password) {
    return inStore(
        m_lastStore,
        [&](SecretService* secrets) { return secretServiceModify(secrets, service, account, password); },
        [&](std::vector<FileItem>& items) {
            FileItem* item = findFileItem(items, service, account);
            // Changing never adds: without an existing item nothing is written, and the caller has
            // to use addGenericPassword().
            if (item == nullptr)
                return KeychainStatus::itemNotFound;
            // item points into items, so the list written next already holds the new password.
            item->password = password;
            return writeFileItems(items);
        });
}

} // namespace VtEditor
