// The one loader of the editor's plug-in bundles, and the builder of the five built-in descriptor
// lists the asset bin, the animation and audio-effect menus and scripting draw from. The application
// delegate makes it while it starts, loads at once and unloads when it goes; the lists are complete
// before the first window and never rebuilt afterwards. Main thread only.
//
// A plug-in is told its bundle when it is accepted and told when plug-ins are unloaded; the loader
// makes no other call into it. A plug-in whose principal class repeats a class of the process is
// refused with two lines in the log; every other refusal is logged with its reason.
#pragma once

#include "editor/qt/plugins/AssetProviderProtocol.h"
#include "editor/qt/plugins/PluginProtocol.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace VtEditor {

class ClassNameRegistry;

class PluginLoader : public AssetProviderProtocol {
public:
    static constexpr char const* duplicateClassMessage =
        "    VtZu ERROR loading plugin. Plugin class with that name already exists.  Class names must be "
        "unique.";

    // The built-in plug-ins folder and "actions.plist" of the resources, and the process's class names.
    PluginLoader();
    // Tests: another folder (empty: none), another "actions.plist", their own class names.
    PluginLoader(std::filesystem::path pluginsFolder, QString actionsPropertyListPath,
                 ClassNameRegistry& classNames);
    ~PluginLoader() override;
    PluginLoader(PluginLoader const&) = delete;
    PluginLoader& operator=(PluginLoader const&) = delete;

    // "lib/veltrano/PlugIns" beside the program: <prefix>/lib/veltrano/PlugIns for a program in
    // <prefix>/bin, else the folder beside the program itself; empty when neither exists.
    static std::filesystem::path builtInPlugInsPath();

    // Tries every "*.bundle" of the plug-ins folder, then builds the five lists. Called once.
    void loadPlugins();
    void loadPlugin(std::filesystem::path const& bundlePath);
    // Tells every accepted plug-in, in the order they were accepted; they stay loaded.
    void unloadPlugins();
    std::vector<PluginProtocol> const& pluginClasses() const { return m_pluginClasses; }

    // The action and transition builders append; the effect builders replace their list.
    void buildActionDescriptorsArray();
    void buildTransitionDescriptorsArray();
    void buildVideoEffectDescriptorsArray();
    void buildAudioEffectDescriptorsArray();
    void buildCursorEffectDescriptorsArray();

    // The effect identifiers that may become descriptors, in their fixed order.
    static std::vector<std::string> createKnownEffects();
    // One new descriptor of the template per identifier of the sequence that is a known effect, set up
    // from it; unknown identifiers are skipped, repeated ones give one descriptor each.
    using DescriptorTemplate = std::function<AssetPtr()>;
    static void addEffects(std::vector<std::string> const& effectIdentifiers, std::vector<AssetPtr>& target,
                           DescriptorTemplate const& descriptorTemplate);

    std::vector<AssetPtr> const& actionDescriptors() const override { return m_actionDescriptors; }
    std::vector<AssetPtr> const& transitionDescriptors() const override { return m_transitionDescriptors; }
    std::vector<AssetPtr> const& audioEffectDescriptors() const override { return m_audioEffectDescriptors; }
    std::vector<AssetPtr> const& videoEffectDescriptors() const override { return m_videoEffectDescriptors; }
    std::vector<AssetPtr> const& cursorEffectDescriptors() const override {
        return m_cursorEffectDescriptors;
    }

private:
    std::filesystem::path m_pluginsFolder;
    QString m_actionsPropertyListPath;
    ClassNameRegistry& m_classNames;

    std::vector<PluginProtocol> m_pluginClasses;
    std::vector<AssetPtr> m_actionDescriptors;
    std::vector<AssetPtr> m_transitionDescriptors;
    std::vector<AssetPtr> m_videoEffectDescriptors;
    std::vector<AssetPtr> m_audioEffectDescriptors;
    std::vector<AssetPtr> m_cursorEffectDescriptors;
};

} // namespace VtEditor
