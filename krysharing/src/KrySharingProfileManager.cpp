/*
 * Holds the profiles in memory as one list per plug-in identifier and moves them to and from an
 * XML property list: a root dictionary maps each identifier to an array of settings dictionaries.
 * The folder must be set before loading or saving, since both take their path from settingsFile().
 * Loading replaces the whole map and saving writes the whole map, so a caller loads first, changes
 * profiles through setProfile and then saves; a save without the load would drop what the file
 * held.
 */
#include "krysharing/KrySharingProfileManager.h"

#include "vtbase/platform/AtomicFile.h"
#include "vtbase/platform/BinaryPlistCheck.h"
#include "vtlog/Log.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <plist/plist.h>
#include <sstream>

namespace KrySharing {

namespace {

// plist_free takes the child nodes with it, so only the root of a tree belongs in a ProfilePlist,
// never a node that already sits in a dictionary or array.
struct ProfilePlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using ProfilePlist = std::unique_ptr<void, ProfilePlistFree>;

// The caller owns the node until a container takes it; null makes saveProfiles leave the setting
// out. The type may change on the way: int -5 is written as the real -5.0 and read back as a
// double, and int 8443 is read back as an unsigned 64-bit number.
plist_t profileValueNode(QVariant const& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // The format's integers are unsigned here: a negative number is kept as a real.
        return value.toLongLong() >= 0 ? plist_new_uint(std::uint64_t(value.toLongLong()))
                                       : plist_new_real(value.toDouble());
    case QMetaType::Double:
        return plist_new_real(value.toDouble());
    default:
        return value.canConvert<QString>() ? plist_new_string(value.toString().toUtf8().constData())
                                           : nullptr;
    }
}

// For other kinds, such as dates, data or nested lists, the invalid QVariant makes loadProfiles
// skip the setting, so the next save no longer writes it.
QVariant profileNodeValue(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
        char const* text = plist_get_string_ptr(node, nullptr);
        return QString::fromUtf8(text ? text : "");
    }
    case PLIST_BOOLEAN: {
        std::uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return bool(flag);
    }
    case PLIST_UINT: {
        std::uint64_t number = 0;
        plist_get_uint_val(node, &number);
        return qulonglong(number);
    }
    case PLIST_REAL: {
        double number = 0;
        plist_get_real_val(node, &number);
        return number;
    }
    default:
        return {};
    }
}

} // namespace

void KrySharingProfileManager::setSettingsPathOnDisk(QUrl const& folder) {
    m_folder = folder.toLocalFile().toStdString();
}

std::filesystem::path KrySharingProfileManager::settingsFile() const {
    return m_folder / fileName;
}

void KrySharingProfileManager::loadProfiles() {
    // Cleared ahead of the early returns, so a file that does not open or parse leaves no profiles
    // instead of the earlier ones.
    m_profiles.clear();
    std::ifstream in(settingsFile(), std::ios::binary);
    if (!in)
        return;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string const text = bytes.str();
    // libplist aborts the process on a binary list whose strings or keys hold U+0000: such a file is
    // refused as any other that does not read.
    if (VtBase::platform::binaryPlistHoldsNulInString(text.data(), text.size())) {
        VtLog::warn("The sharing profiles ", settingsFile().string(), " do not read; none are loaded.");
        return;
    }
    plist_t parsed = nullptr;
    plist_from_memory(text.data(), std::uint32_t(text.size()), &parsed);
    // Takes ownership before the checks, so a list that parsed but has no dictionary at its root
    // is freed on the early return too.
    ProfilePlist const root(parsed);
    if (!parsed || plist_get_node_type(parsed) != PLIST_DICT) {
        VtLog::warn("The sharing profiles ", settingsFile().string(), " do not read; none are loaded.");
        return;
    }
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(parsed, &iterator);
    for (;;) {
        char* key = nullptr;
        plist_t list = nullptr;
        // The key is a copy to be freed here, while the value still belongs to the dictionary. A
        // null key marks the end.
        plist_dict_next_item(parsed, iterator, &key, &list);
        if (!key)
            break;
        QString const identifier = QString::fromUtf8(key);
        std::free(key);
        if (plist_get_node_type(list) != PLIST_ARRAY)
            continue;
        for (std::uint32_t i = 0; i < plist_array_get_size(list); ++i) {
            plist_t const entry = plist_array_get_item(list, i);
            if (plist_get_node_type(entry) != PLIST_DICT)
                continue;
            QVariantMap settings;
            plist_dict_iter values = nullptr;
            plist_dict_new_iter(entry, &values);
            for (;;) {
                char* name = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(entry, values, &name, &value);
                if (!name)
                    break;
                if (QVariant const read = profileNodeValue(value); read.isValid())
                    settings.insert(QString::fromUtf8(name), read);
                std::free(name);
            }
            std::free(values);
            // The map entry is made only here, so an identifier whose array holds no dictionary
            // gets none.
            m_profiles[identifier].push_back(KrySharingProfile::create(settings));
        }
    }
    std::free(iterator);
}

bool KrySharingProfileManager::saveProfiles() const {
    ProfilePlist const root(plist_new_dict());
    for (auto const& [identifier, profiles] : m_profiles) {
        // Neither list nor entry needs a guard: each passes to its container, and root frees the
        // whole tree.
        plist_t const list = plist_new_array();
        for (KrySharingProfilePtr const& profile : profiles) {
            plist_t const entry = plist_new_dict();
            QVariantMap const settings = profile->settings();
            for (auto value = settings.cbegin(); value != settings.cend(); ++value)
                if (plist_t const node = profileValueNode(value.value()))
                    plist_dict_set_item(entry, value.key().toUtf8().constData(), node);
            plist_array_append_item(list, entry);
        }
        plist_dict_set_item(root.get(), identifier.toUtf8().constData(), list);
    }
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    std::string const bytes(xml ? xml : "", length);
    plist_to_xml_free(xml);
    if (!VtBase::platform::writeFileAtomically(settingsFile(), bytes,
                                               VtBase::platform::FileAccess::Private)) {
        VtLog::error("The sharing profiles could not be saved to ", settingsFile().string(), ": ",
                     std::strerror(errno));
        return false;
    }
    return true;
}

std::vector<KrySharingProfilePtr>
KrySharingProfileManager::profilesForIdentifier(QString const& identifier) const {
    auto const found = m_profiles.find(identifier);
    return found == m_profiles.end() ? std::vector<KrySharingProfilePtr>() : found->second;
}

void KrySharingProfileManager::setProfile(KrySharingProfilePtr profile, QString const& identifier) {
    if (!profile)
        return;
    // A new identifier gets its empty list here. In a longer list only the last profile changes:
    // A, B followed by a call with C gives A, C.
    std::vector<KrySharingProfilePtr>& profiles = m_profiles[identifier];
    if (profiles.empty())
        profiles.push_back(std::move(profile));
    else
        profiles.back() = std::move(profile);
}

} // namespace KrySharing
