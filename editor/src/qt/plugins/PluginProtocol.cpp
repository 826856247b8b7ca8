/*
 * Reads a plug-in folder's property list, opens its shared object and binds two exported C
 * functions to a small copyable value. A PluginBundle holds the path and the parsed list from
 * construction on; principalClass does the loading, derives the symbol names from the class name
 * and returns a PluginProtocol with the raw function pointers. These remain callable after the
 * bundle object is gone, because the library is never closed.
 */
#include "editor/qt/plugins/PluginProtocol.h"

#include "vtbase/platform/PropertyDictionary.h"

#include <dlfcn.h>
#include <system_error>

namespace fs = std::filesystem;

namespace VtEditor {

std::string PluginProtocol::initializeSymbol(std::string const& className) {
    return className + "_initializePlugin";
}

std::string PluginProtocol::terminateSymbol(std::string const& className) {
    return className + "_terminatePlugin";
}

PluginProtocol::PluginProtocol(std::string className, PluginInitializeFunction initialize,
                               PluginTerminateFunction terminate)
    : m_className(std::move(className)), m_initialize(initialize), m_terminate(terminate) {}

bool PluginProtocol::initializePlugin(PluginBundle const& bundle) const {
    // The pointer refers to the bundle's own path and is valid only while that bundle lives.
    return m_initialize(bundle.bundlePath().c_str()) != 0;
}

void PluginProtocol::terminatePlugin() const {
    m_terminate();
}

std::shared_ptr<PluginBundle> PluginBundle::bundleWithPath(fs::path const& path) {
    std::error_code error;
    if (!fs::is_directory(path, error))
        return nullptr;
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<PluginBundle>(new PluginBundle(path));
}

// m_path must stay declared before m_info, whose initialiser reads it.
PluginBundle::PluginBundle(fs::path path)
    : m_path(std::move(path)), m_info(VtBase::platform::PropertyDictionary::readFile(m_path / "Info.plist")) {
}

std::optional<std::string> PluginBundle::principalClassName() const {
    if (!m_info)
        return std::nullopt;
    return m_info->stringValue("NSPrincipalClass");
}

fs::path PluginBundle::executablePath() const {
    std::optional<std::string> const named =
        m_info ? m_info->stringValue("CFBundleExecutable") : std::nullopt;
    if (named && !named->empty())
        return m_path / *named;
    // "Glow.bundle" without a named executable gives "Glow.so" inside the folder.
    return m_path / (m_path.stem().string() + ".so");
}

std::optional<PluginProtocol> PluginBundle::principalClass(std::string* problem) const {
    // Records the reason, if one is wanted, and yields the empty result for the caller to return.
    auto const say = [problem](std::string text) {
        if (problem)
            *problem = std::move(text);
        return std::nullopt;
    };
    std::optional<std::string> const name = principalClassName();
    if (!name)
        return say("the bundle names no principal class");
    fs::path const executable = executablePath();
    // The code stays loaded for the life of the process, whatever becomes of the plug-in.
    void* const code = ::dlopen(executable.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!code) {
        char const* const reason = ::dlerror();
        return say("its code does not load: " + std::string(reason ? reason : executable.string()));
    }
    auto const initialize = reinterpret_cast<PluginInitializeFunction>(
        ::dlsym(code, PluginProtocol::initializeSymbol(*name).c_str()));
    auto const terminate = reinterpret_cast<PluginTerminateFunction>(
        ::dlsym(code, PluginProtocol::terminateSymbol(*name).c_str()));
    // PluginProtocol calls both pointers unchecked, so neither may be null past this point. When
    // both are missing, the message names the initialise symbol.
    if (!initialize || !terminate)
        return say("its code exports no " + (initialize ? PluginProtocol::terminateSymbol(*name)
                                                        : PluginProtocol::initializeSymbol(*name)));
    return PluginProtocol(*name, initialize, terminate);
}

} // namespace VtEditor
