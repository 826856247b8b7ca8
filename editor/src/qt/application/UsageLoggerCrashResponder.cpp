/*
 * Collects the name, icon path, redirect id and version in the constructor, so that the two calls
 * made while crashing only forward to an object that already exists.
 */
#include "editor/qt/application/UsageLoggerCrashResponder.h"

#include "crashreport/DefaultCrashResponder.h"
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"
#include "vtbase/platform/ResourceDirectory.h"

namespace VtEditor {

UsageLoggerCrashResponder::UsageLoggerCrashResponder() {
    std::string const name = VeltranoZuBundleInfoHelper::bundleName();
    std::filesystem::path const icon = VtBase::platform::resourcesDirectory() / "images" /
                                       (VeltranoZuBundleInfoHelper::bundleIcon() + ".png");
    m_responder = std::make_unique<VtCrashReport::DefaultCrashResponder>(
        name, icon.string(), name, VeltranoZuBundleInfoHelper::appIDForRedirects(),
        VeltranoZuBundleInfoHelper::appVersion());
}

// Defined here because the header only forward-declares DefaultCrashResponder, and unique_ptr
// needs the complete type to delete it.
UsageLoggerCrashResponder::~UsageLoggerCrashResponder() = default;

void UsageLoggerCrashResponder::writeCrashLog(int signal) {
    m_responder->writeCrashLog(signal);
}

void UsageLoggerCrashResponder::launchCrashReporter() {
    m_responder->launchCrashReporter();
}

} // namespace VtEditor
