/*
 * Watches the recorder process and starts the crash reporter when an update finds its status to be
 * Crashed. The responder is prepared in full at construction, from the names, icon path, program
 * file name and version, so an update only has to launch it.
 */
#include "editor/qt/recorder/RecorderCrashObserver.h"

#include "crashreport/DefaultCrashResponder.h"
#include "editor/qt/application/VeltranoZuBundleInfoHelper.h"
#include "editor/qt/recorder/RecorderProcess.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <QFileInfo>

namespace VtEditor {

RecorderCrashObserver::RecorderCrashObserver(QString const& appName, QString const& iconName) {
    std::filesystem::path const icon =
        VtBase::platform::resourcesDirectory() / "images" / (iconName.toStdString() + ".png");
    m_responder = std::make_unique<VtCrashReport::DefaultCrashResponder>(
        QStringLiteral("%1 - %2").arg(appName, QStringLiteral("Recorder")).toStdString(), icon.string(),
        QFileInfo(RecorderProcess::vtrecorderExecPath()).fileName().toStdString(),
        VeltranoZuBundleInfoHelper::appIDForRedirects(), VeltranoZuBundleInfoHelper::appVersion());
}

// Defined here because the header only forward-declares the responder, and unique_ptr needs the
// complete type to delete it.
RecorderCrashObserver::~RecorderCrashObserver() = default;

void RecorderCrashObserver::observerUpdate() {
    if (RecorderProcess::instance()->status() == RecorderProcess::Crashed)
        m_responder->launchCrashReporter();
}

} // namespace VtEditor
