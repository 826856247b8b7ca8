/*
 * Returns identity strings fixed at compile time and builds a relative folder path from them,
 * keeping no state between calls.
 */
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"

#include <filesystem>

#ifndef VT_APP_VERSION
#error "the build passes the application's version as VT_APP_VERSION"
#endif

namespace VtEditor {

std::string VeltranoZuBundleInfoHelper::bundleName() {
    return "Veltrano";
}

std::string VeltranoZuBundleInfoHelper::appName() {
    // Changing the bundle name therefore also renames the folder that
    // buildCompanyAppPathWithEndingFolder() yields.
    return bundleName();
}

std::string VeltranoZuBundleInfoHelper::bundleIcon() {
    return "Veltrano";
}

std::string VeltranoZuBundleInfoHelper::appIDForRedirects() {
    return "vidazeviraz";
}

std::string VeltranoZuBundleInfoHelper::bundleIdentifier() {
    return "com.ardenwick.Veltrano";
}

std::string VeltranoZuBundleInfoHelper::appVersion() {
    return VT_APP_VERSION;
}

// Gives the same string as appVersion(), so the two never differ.
std::string VeltranoZuBundleInfoHelper::appRevision() {
    return VT_APP_VERSION;
}

std::string VeltranoZuBundleInfoHelper::humanReadableCopyright() {
    return "Copyright \u00a9 Ardenwick. All rights reserved.";
}

std::string VeltranoZuBundleInfoHelper::buildCompanyAppPathWithEndingFolder(std::string const& folder) {
    std::filesystem::path path = std::filesystem::path("Ardenwick") / appName();
    // Appending an empty path would leave a trailing separator, "Ardenwick/Veltrano/"; "Logs"
    // gives "Ardenwick/Veltrano/Logs". The folder must be relative, as /= lets an absolute one
    // replace the whole path.
    if (!folder.empty())
        path /= folder;
    return path.string();
}

} // namespace VtEditor
