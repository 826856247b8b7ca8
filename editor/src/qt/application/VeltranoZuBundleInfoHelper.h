// The application's identity (its name, icon, version and build) and the relative path of the
// maker's support folder for it. The identity is fixed when the program is built. Any thread.
#pragma once

#include <string>

namespace VtEditor {

class VeltranoZuBundleInfoHelper {
public:
    static std::string bundleName();
    static std::string appName();
    static std::string bundleIcon();
    static std::string appIDForRedirects();
    // The application's identifier in reverse-domain form.
    static std::string bundleIdentifier();
    static std::string appVersion();
    static std::string appRevision();
    // The copyright line of the about window.
    static std::string humanReadableCopyright();
    // "Ardenwick/<application name>/<folder>", the folder left off when empty: a path relative to the
    // user's support folder.
    static std::string buildCompanyAppPathWithEndingFolder(std::string const& folder);
};

} // namespace VtEditor
