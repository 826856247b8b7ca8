#include "editor/core/application/UsageTracker.h"

#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"

namespace VtEditor {

std::string const UsageTracker::LaunchedKey = "launched";
std::string const UsageTracker::Recording = "recording";
std::string const UsageTracker::RecordCamera = "camera";
std::string const UsageTracker::RecordMic = "mic";
std::string const UsageTracker::RecordSysAudio = "systemAudio";
std::string const UsageTracker::FullScreenRecording = "fullscreen";
std::string const UsageTracker::RegionRecording = "region";
std::string const UsageTracker::RegionArea = "area";
std::string const UsageTracker::ExportCount = "export";
std::string const UsageTracker::ExportDuration = "projectDuration";
std::string const UsageTracker::ExportMedia = "numMedia";
std::string const UsageTracker::CropMode = "cropMode";
std::string const UsageTracker::CroppedMedia = "croppedMedia";
std::string const UsageTracker::Animations = "animations";
std::string const UsageTracker::Sharevale = "sharevale";
std::string const UsageTracker::YouTube = "youtube";
std::string const UsageTracker::iTunes = "iTunes";
std::string const UsageTracker::Sources = "sources";
std::string const UsageTracker::Annotations = "annotations";
std::string const UsageTracker::Paused = "pausedRec";
std::string const UsageTracker::RecordingFileSize = "recFileSize";
std::string const UsageTracker::ExportFileSize = "expFileSize";
std::string const UsageTracker::Help = "help";
std::string const UsageTracker::Tutorial = "tutorial";

UsageTracker* UsageTracker::instance() {
    AbstractEditorObjectFactory const* factory = EditorObjectFactory::instance();
    return factory ? factory->usageTracker() : nullptr;
}

} // namespace VtEditor
