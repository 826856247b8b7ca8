/*
 * Finds plug-in bundles below the user data folder, loads their code and keeps the objects they
 * make under their identifiers. loadAllBundles() collects and sorts the bundle folders, then
 * loadBundle() takes each through its checks and logs the reason when it refuses one. The lookups
 * only read the resulting map, so they find nothing until loading has run.
 */
#include "krysharing/KrySharingPluginManager.h"

#include "vtbase/platform/PropertyDictionary.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace KrySharing {

namespace {

void refuseBundle(fs::path const& bundle, std::string const& reason) {
    VtLog::warn("The sharing plug-in ", bundle.string(), " is not loaded: ", reason, ".");
}

} // namespace

KrySharingPluginManager::KrySharingPluginManager(fs::path const& pathComponent)
    : m_folder(userDataFolder() / pathComponent) {}

fs::path KrySharingPluginManager::userDataFolder() {
    // An empty variable counts as unset. Without a usable HOME either, the result is
    // "./.local/share", relative to the working directory.
    if (char const* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data);
    char const* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share";
}

void KrySharingPluginManager::loadAllBundles() {
    std::error_code error;
    std::vector<fs::path> bundles;
    // The error_code forms do not throw: a missing folder just yields no bundles, and an error
    // midway ends the walk but keeps those already found.
    for (fs::directory_iterator item(m_folder, error), end; !error && item != end; item.increment(error))
        if (item->path().extension() == ".bundle")
            bundles.push_back(item->path());
    // The same order on every start, whatever the folder's own order.
    std::sort(bundles.begin(), bundles.end());
    for (fs::path const& bundle : bundles)
        loadBundle(bundle);
}

void KrySharingPluginManager::loadBundle(fs::path const& bundle) {
    auto const info = VtBase::platform::PropertyDictionary::readFile(bundle / "Info.plist");
    if (!info) {
        refuseBundle(bundle, "it has no readable Info.plist");
        return;
    }
    std::optional<std::string> const identifier = info->stringValue("CFBundleIdentifier");
    if (!identifier || identifier->empty()) {
        refuseBundle(bundle, "its Info.plist names no CFBundleIdentifier");
        return;
    }
    QString const key = QString::fromStdString(*identifier);
    // Checked before any code is opened. As bundles come in sorted order, A.bundle wins over
    // B.bundle when both carry the same identifier.
    if (m_plugins.count(key)) {
        refuseBundle(bundle, "a plug-in with the identifier " + *identifier + " is loaded already");
        return;
    }
    std::optional<std::string> const named = info->stringValue("CFBundleExecutable");
    // Without a CFBundleExecutable the folder's name decides: "Fuzz.bundle" is expected to hold
    // "Fuzz.so".
    fs::path const executable = bundle / (named && !named->empty() ? *named : bundle.stem().string() + ".so");
    // Its code stays loaded for the life of the process, whatever it answers.
    void* const code = ::dlopen(executable.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Opening a library runs its initialisers, so from here on a refusal comes after some of the
    // plug-in's code has run.
    if (!code) {
        // Read once and kept, because dlerror() clears its message and would give null the second
        // time.
        char const* const reason = ::dlerror();
        refuseBundle(bundle,
                     std::string("its code does not load: ") + (reason ? reason : executable.string()));
        return;
    }
    auto const version =
        reinterpret_cast<KrySharingPluginVersionFunction>(::dlsym(code, "KrySharingPluginVersion"));
    auto const create =
        reinterpret_cast<KrySharingPluginCreateFunction>(::dlsym(code, "KrySharingPluginCreate"));
    if (!version || !create) {
        refuseBundle(bundle, "its code exports no KrySharingPluginVersion and KrySharingPluginCreate");
        return;
    }
    // Must come before create(): the object's virtual functions can be called only if both sides
    // agree on the interface.
    if (version() != KrySharingPluginInterfaceVersion) {
        refuseBundle(bundle, "it was built for interface version " + std::to_string(version()));
        return;
    }
    KrySharingPluginInterface* const plugin = create(bundle.c_str());
    if (!plugin) {
        refuseBundle(bundle, "it is not ready (it made no plug-in object)");
        return;
    }
    Loaded loaded{bundle, plugin, {}};
    // Only entries with a string value are copied; a key of another type later looks absent to
    // infoValueForIdentifier().
    for (std::string const& name : info->keys())
        if (std::optional<std::string> const text = info->stringValue(name))
            loaded.info.emplace(name, *text);
    m_plugins.emplace(key, std::move(loaded));
}

std::vector<QString> KrySharingPluginManager::identifiers() const {
    std::vector<QString> names;
    for (auto const& [identifier, loaded] : m_plugins)
        names.push_back(identifier);
    return names;
}

KrySharingProfileViewControllerProtocol*
KrySharingPluginManager::profileViewControllerForIdentifier(QString const& identifier) {
    auto const found = m_plugins.find(identifier);
    // Null for an unknown identifier; otherwise the plug-in's own answer, passed on unchecked.
    return found == m_plugins.end() ? nullptr : found->second.plugin->profileViewController();
}

KrySharingShareHandlerProtocol*
KrySharingPluginManager::shareHandlerForIdentifier(QString const& identifier) {
    auto const found = m_plugins.find(identifier);
    return found == m_plugins.end() ? nullptr : found->second.plugin->shareHandler();
}

std::optional<std::string> KrySharingPluginManager::infoValueForIdentifier(QString const& identifier,
                                                                           std::string const& key) const {
    auto const found = m_plugins.find(identifier);
    // An unknown plug-in and a missing key give the same empty result.
    if (found == m_plugins.end())
        return std::nullopt;
    auto const value = found->second.info.find(key);
    if (value == found->second.info.end())
        return std::nullopt;
    return value->second;
}

std::optional<fs::path> KrySharingPluginManager::bundlePathForIdentifier(QString const& identifier) const {
    auto const found = m_plugins.find(identifier);
    if (found == m_plugins.end())
        return std::nullopt;
    return found->second.bundle;
}

} // namespace KrySharing
