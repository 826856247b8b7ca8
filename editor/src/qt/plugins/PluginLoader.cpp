/*
 * Turns a folder of bundles into a list of accepted plug-ins and fills five descriptor lists from
 * a property list, built-in factories and the effect library. loadPlugins passes each bundle to
 * loadPlugin, whose checks run from the harmless to the irreversible: folder, class name, its
 * form, its uniqueness, then loading the code and asking the plug-in itself. A refusal is logged
 * and ends only that bundle's turn, so the lists are built either way. The class-name registry is
 * shared by reference and grows with each bundle whose code loads, so of two bundles with the same
 * class name the later one is refused.
 */
#include "editor/qt/plugins/PluginLoader.h"

#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/qt/assetBin/ActionDescriptor.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/assetBin/AutoframeAssetUtils.h"
#include "editor/qt/assetBin/CursorDescriptor.h"
#include "editor/qt/assetBin/EffectsDescriptor.h"
#include "editor/qt/assetBin/GenericAssetDescriptor.h"
#include "editor/qt/assetBin/TransitionDescriptor.h"
#include "editor/qt/plugins/ClassNameRegistry.h"
#include "editor/qt/util/LocalizedText.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "medialib/effects/EffectLibrary.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace VtEditor {

namespace {

// Acts as a filter for addEffects, by exact spelling: an identifier absent here gets no descriptor
// even when the effect library offers it. The order here does not affect the order of the
// descriptor lists.
char const* const kKnownEffects[] = {
    "DropShadow",
    "Reflection",
    "FrontMostWindowHighlight",
    "Autoframe",
    "AutoframeAtTime",
    "ColorAdjustment",
    "Colorize",
    "Glow",
    "Sepia",
    "Captions",
    "FrameEffect",
    "ChromaKey",
    "Pitch",
    "DynamicsProcessor",
    "PeakLimiter",
    "MatrixReverb",
    "NoiseReduction",
    "Declicker",
    "Declipper",
    "CursorHilight",
    "CursorSpotlight",
    "CursorMagnify",
    "LeftClickRings",
    "LeftClickRipple",
    "LeftClickWarp",
    "LeftClickScope",
    "LeftClickTarget",
    "RightClickRings",
    "RightClickRipple",
    "RightClickWarp",
    "RightClickScope",
    "RightClickTarget",
    "ClipSpeedEffectName",
};

// A principal class's operations are found by its name, so the name must be a C identifier.
bool isClassName(std::string const& name) {
    // The cast matters because the character tests are undefined for negative char values. "Fx_2"
    // passes; "2Fx", "My.Fx" and an empty name do not.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

void refusePlugin(fs::path const& bundlePath, std::string const& reason) {
    VtLog::warn("The plug-in ", bundlePath.string(), " is not loaded: ", reason, ".");
}

// The first sequence is taken by value, so the caller's list stays unchanged.
std::vector<std::string> appended(std::vector<std::string> sequence, std::vector<std::string> const& more) {
    sequence.insert(sequence.end(), more.begin(), more.end());
    return sequence;
}

void append(std::vector<AssetPtr>& target, std::vector<std::shared_ptr<ActionDescriptor>> const& actions) {
    target.insert(target.end(), actions.begin(), actions.end());
}

// The two automatic zoom-and-pan assets differ only in name, icon, preview clip and drag function;
// the tiles and the asset type are fixed here.
std::shared_ptr<GenericAssetDescriptor>
autoframeAsset(char const* nameKey, char const* image, char const* previewSuffix,
               GenericAssetDescriptor::DragObjectCreationFunction makeDrag) {
    return GenericAssetDescriptor::initWithName(
        localizedText(nameKey, "Actions"), namedImageForScreens(image),
        namedImageForScreens("AssetBinActionTile"), namedImageForScreens("AssetBinSelectedTile"), makeDrag,
        kAssetBinPreviewVideoType, AssetType::autoframe,
        AssetBinUtil::pathToResourcesAppending(previewSuffix), true);
}

} // namespace

PluginLoader::PluginLoader()
    : PluginLoader(builtInPlugInsPath(), AssetBinUtil::pathToResourcesAppending("/actions.plist"),
                   ClassNameRegistry::processRegistry()) {}

// The registry is held by reference, so it must outlive the loader.
PluginLoader::PluginLoader(fs::path pluginsFolder, QString actionsPropertyListPath,
                           ClassNameRegistry& classNames)
    : m_pluginsFolder(std::move(pluginsFolder)),
      m_actionsPropertyListPath(std::move(actionsPropertyListPath)), m_classNames(classNames) {}

PluginLoader::~PluginLoader() = default;

fs::path PluginLoader::builtInPlugInsPath() {
    std::error_code error;
    // On Linux this link names the running executable, so the search does not depend on the
    // working directory.
    fs::path const program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    fs::path const programDir = program.parent_path();
    // A program at /opt/app/bin/editor tries /opt/app/lib/veltrano/PlugIns first, then
    // /opt/app/bin/lib/veltrano/PlugIns.
    for (fs::path const& candidate : {programDir.parent_path() / "lib" / "veltrano" / "PlugIns",
                                      programDir / "lib" / "veltrano" / "PlugIns"})
        if (fs::is_directory(candidate, error))
            return candidate;
    return {};
}

void PluginLoader::loadPlugins() {
    std::error_code error;
    if (!m_pluginsFolder.empty() && fs::is_directory(m_pluginsFolder, error)) {
        // The error-code overloads keep a failing folder from throwing: the scan just ends, and
        // plug-ins loaded up to then remain. Directory order is unspecified, so it must not be
        // relied on to decide which of two bundles with the same class name comes first.
        for (fs::directory_iterator item(m_pluginsFolder, error), end; !error && item != end;
             item.increment(error))
            if (item->path().extension() == ".bundle")
                loadPlugin(item->path());
    }
    buildActionDescriptorsArray();
    buildTransitionDescriptorsArray();
    buildVideoEffectDescriptorsArray();
    buildAudioEffectDescriptorsArray();
    buildCursorEffectDescriptorsArray();
}

void PluginLoader::loadPlugin(fs::path const& bundlePath) {
    std::shared_ptr<PluginBundle> const bundle = PluginBundle::bundleWithPath(bundlePath);
    if (!bundle) {
        refusePlugin(bundlePath, "it is no bundle folder");
        return;
    }
    std::optional<std::string> const className = bundle->principalClassName();
    if (!className) {
        // A null dictionary separates an unreadable Info.plist from one that merely lacks the key.
        refusePlugin(bundlePath, bundle->infoDictionary() ? "its Info.plist names no NSPrincipalClass"
                                                          : "it has no readable Info.plist");
        return;
    }
    // The name becomes part of the exported symbols looked up later, so its form is settled before
    // the code is opened.
    if (!isClassName(*className)) {
        refusePlugin(bundlePath, "its principal class \"" + *className + "\" is no valid class name");
        return;
    }
    // Before any of its code loads: a name the process already has would stand for two classes.
    if (m_classNames.contains(*className)) {
        VtLog::error(*className);
        VtLog::error(duplicateClassMessage);
        return;
    }
    std::string problem;
    // Opening the shared object already runs its static initialisers, so plug-in code can execute
    // here, before initializePlugin is called.
    std::optional<PluginProtocol> const principal = bundle->principalClass(&problem);
    if (!principal) {
        refusePlugin(bundlePath, problem);
        return;
    }
    // Its code is loaded now, whatever the plug-in answers: the name is taken.
    m_classNames.registerClassName(*className);
    // A plug-in that answers no is not added to the accepted list and so gets no terminate call,
    // though its code stays loaded and its name stays taken.
    if (!principal->initializePlugin(*bundle)) {
        refusePlugin(bundlePath, "it is not ready (its initialisation answered no)");
        return;
    }
    m_pluginClasses.push_back(*principal);
}

// The accepted list is left as it is, so every call reaches the same plug-ins again.
void PluginLoader::unloadPlugins() {
    for (PluginProtocol const& plugin : m_pluginClasses)
        plugin.terminatePlugin();
}

// The order of the calls is the order in the list: property-list actions, built-in actions, then
// the two autoframe assets. Nothing is cleared first, so a second call would repeat every entry.
void PluginLoader::buildActionDescriptorsArray() {
    append(m_actionDescriptors, ActionDescriptor::videoActionsFromPropertyList(m_actionsPropertyListPath));
    append(m_actionDescriptors, ActionDescriptor::builtInVideoActions());
    m_actionDescriptors.push_back(autoframeAsset("Autoframe", "iconAutoframe", "/Autoframe.mov",
                                                 &AutoframeAssetUtils::createAutoframeDragObject));
    m_actionDescriptors.push_back(autoframeAsset("Autoframe at Time", "iconAutoframeAtTime",
                                                 "/AutoframeAtTime.mov",
                                                 &AutoframeAssetUtils::createAutoframeActionDragObject));
}

void PluginLoader::buildTransitionDescriptorsArray() {
    for (auto const& transition : TransitionDescriptor::builtInTransitions())
        m_transitionDescriptors.push_back(transition);
}

void PluginLoader::buildVideoEffectDescriptorsArray() {
    m_videoEffectDescriptors.clear();
    VtMediaLib::EffectLibrary const& library = VtMediaLib::EffectLibrary::instance();
    // Visual effects come first, then screen-recording effects, with clip speed last.
    std::vector<std::string> sequence = appended(library.visualEffects(), library.screenRecordingEffects());
    sequence.push_back(ClipSpeedUtil::clipSpeedEffectName);
    addEffects(sequence, m_videoEffectDescriptors, [] { return std::make_shared<EffectsDescriptor>(); });
}

void PluginLoader::buildAudioEffectDescriptorsArray() {
    m_audioEffectDescriptors.clear();
    std::vector<std::string> sequence = VtMediaLib::EffectLibrary::instance().audioEffects();
    // Clip speed is offered to both the video and the audio list; each builder makes its own
    // descriptor for it.
    sequence.push_back(ClipSpeedUtil::clipSpeedEffectName);
    addEffects(sequence, m_audioEffectDescriptors, [] { return std::make_shared<EffectsDescriptor>(); });
    // The audio actions follow the effects and do not pass the known-effects filter.
    append(m_audioEffectDescriptors, ActionDescriptor::builtInAudioActions());
}

void PluginLoader::buildCursorEffectDescriptorsArray() {
    m_cursorEffectDescriptors.clear();
    // Same filter as the other effect lists, but the template makes cursor descriptors.
    addEffects(VtMediaLib::EffectLibrary::instance().cursorEffects(), m_cursorEffectDescriptors,
               [] { return std::make_shared<CursorDescriptor>(); });
}

std::vector<std::string> PluginLoader::createKnownEffects() {
    return {std::begin(kKnownEffects), std::end(kKnownEffects)};
}

// For "Glow", "Foo", "Glow" the target gains two separate Glow descriptors and nothing for "Foo".
// Entries already in the target are kept, which is why the effect builders clear their list
// beforehand.
void PluginLoader::addEffects(std::vector<std::string> const& effectIdentifiers,
                              std::vector<AssetPtr>& target, DescriptorTemplate const& descriptorTemplate) {
    std::vector<std::string> const known = createKnownEffects();
    for (std::string const& identifier : effectIdentifiers) {
        if (std::find(known.begin(), known.end(), identifier) == known.end())
            continue;
        // The template must return a real object, since the result is used at once.
        AssetPtr const descriptor = descriptorTemplate();
        descriptor->handleName(identifier);
        target.push_back(descriptor);
    }
}

} // namespace VtEditor
