// What a plug-in is: a folder "<name>.bundle" whose "Info.plist" names its principal class under
// "NSPrincipalClass" and, under "CFBundleExecutable", its shared object inside the folder ("<name>.so"
// when the key is missing). The shared object exports the principal class's two operations as C
// functions named after the class:
//   int  <Class>_initializePlugin(char const* bundlePath);  // nonzero: ready; zero refuses the plug-in
//   void <Class>_terminatePlugin(void);                      // once per unloading of accepted plug-ins
// The class's name must be a C identifier and new to the process. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace VtBase::platform {
class PropertyDictionary;
}

namespace VtEditor {

extern "C" {
using PluginInitializeFunction = int (*)(char const* bundlePath);
using PluginTerminateFunction = void (*)();
}

class PluginBundle;

// The principal class of a loaded plug-in: its name and its two operations.
class PluginProtocol {
public:
    static std::string initializeSymbol(std::string const& className);
    static std::string terminateSymbol(std::string const& className);

    PluginProtocol(std::string className, PluginInitializeFunction initialize,
                   PluginTerminateFunction terminate);

    std::string const& className() const { return m_className; }
    // True when the plug-in is ready; false refuses it.
    bool initializePlugin(PluginBundle const& bundle) const;
    void terminatePlugin() const;

private:
    std::string m_className;
    PluginInitializeFunction m_initialize;
    PluginTerminateFunction m_terminate;
};

// One plug-in folder, opened by path. Its code is loaded only when the principal class is asked for,
// and stays loaded for the life of the process.
class PluginBundle {
public:
    // Null when the path is no folder.
    static std::shared_ptr<PluginBundle> bundleWithPath(std::filesystem::path const& path);

    std::filesystem::path const& bundlePath() const { return m_path; }
    // The folder's "Info.plist"; null when it is missing or no property list.
    std::shared_ptr<VtBase::platform::PropertyDictionary const> infoDictionary() const { return m_info; }
    // The value of "NSPrincipalClass"; empty when there is none.
    std::optional<std::string> principalClassName() const;
    std::filesystem::path executablePath() const;

    // Loads the shared object and looks up the principal class's operations. Empty when the code does
    // not load or does not export both operations; `problem` then says why.
    std::optional<PluginProtocol> principalClass(std::string* problem = nullptr) const;

private:
    explicit PluginBundle(std::filesystem::path path);

    std::filesystem::path m_path;
    std::shared_ptr<VtBase::platform::PropertyDictionary const> m_info;
};

} // namespace VtEditor
