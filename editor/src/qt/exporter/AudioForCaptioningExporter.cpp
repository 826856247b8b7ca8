/*
 * Asks for a destination in a save panel and, on OK, gives the exporter a job made of the chosen
 * path and the captioning settings. The panel reports its end to the delegate, which either
 * cancels the export or queues the exporter's next step. The exporter owns the delegate, and the
 * delegate points back to it without owning it.
 */
#include "editor/qt/exporter/AudioForCaptioningExporter.h"

#include "actionlib/ZuProject.h"
#include "editor/core/exporter/ExporterJobDescription.h"
#include "editor/qt/exporter/AdvancedExporter.h"
#include "editor/qt/util/LocalizedText.h"
#include "export/QTExporterSettings.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QFileInfo>

namespace VtEditor {

std::shared_ptr<VtRenderLib::ExporterSettings> AudioForCaptioningSaveDelegate::captioningSettings() {
    auto const resources = VtBase::platform::resourcesDirectory();
    auto settings = std::make_shared<VtRenderLib::QTExporterSettings>();
    bool const audio = settings->loadAudioSettingsFromFile(
        (resources / "ExportSettings/PCM.32bit.float.44100.stereo").string());
    // The outcome of this load is read from the dictionary it leaves behind: null or empty counts
    // as a missing file.
    settings->loadPostProcessSettingsFromExportSessionFile(
        (resources / "ExportSettings/MOVNoVideoAACAudio64kbps44.1kHzMono.plist").string());
    // Without either file the result would be another format than the one asked for.
    if (!audio || !settings->postProcessDictionary() || settings->postProcessDictionary()->empty()) {
        VtLog::error("AudioForCaptioningSaveDelegate: the captioning sound settings are missing from ",
                     resources.string());
        // The null still goes into the job description; CocoaProducer::startProduction ends a job
        // without settings with result 0.
        return nullptr;
    }
    return settings;
}

void AudioForCaptioningSaveDelegate::savePanelDidEnd(ExportSavePanel& panel, int returnCode) {
    if (!m_exporter) {
        VtLog::error("AudioForCaptioningSaveDelegate should have an end handler");
        return;
    }
    if (returnCode != ExportSavePanel::kOKButton) {
        m_exporter->exportSaveDialogCancelled();
        return;
    }
    // A name such as "Talk 10:30.mov" becomes "Talk 10-30.mov".
    QString const path = AdvancedAccessoryViewController::validatedFullPathWithPath(panel.filename());
    m_exporter->setJobDescription(ExporterJobDescription(path.toStdString(), captioningSettings()));
    AudioForCaptioningExporter* const exporter = m_exporter;
    // Captures the exporter alone, so the queued step does not depend on this delegate, which
    // beginExport replaces on every run.
    exporter->performLater([exporter] { exporter->exportSaveDialogEnded(); });
}

AudioForCaptioningExporter::~AudioForCaptioningExporter() {
    // The panel goes while m_delegate, which its callback points to, still exists: members are
    // destroyed after this body.
    delete m_panel.data();
}

bool AudioForCaptioningExporter::beginExport() {
    m_delegate = std::make_unique<AudioForCaptioningSaveDelegate>();
    delete m_panel.data();
    auto* panel = createSavePanel();
    m_panel = panel;
    panel->setRequiredFileType("mov");
    panel->setNameFieldLabel(localizedText("Export As:", "Exporter"));
    panel->setPrompt(localizedText("Export", "Exporter"));
    // Must precede the sheet's end, since savePanelDidEnd without an exporter only logs and
    // returns.
    m_delegate->setExporter(this);
    panel->setNameFieldStringValue(proposedFileName());
    AudioForCaptioningSaveDelegate* const delegate = m_delegate.get();
    panel->beginSheet([delegate, panel](int returnCode) { delegate->savePanelDidEnd(*panel, returnCode); });
    return true;
}

} // namespace VtEditor
