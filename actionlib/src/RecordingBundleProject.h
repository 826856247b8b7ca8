// The editor's project around a recording bundle: the bundle loaded as one source (its screen movie a
// screen clip that carries the recorded cursor, its sound files sound clips) with each of the source's
// clips on a track of its own in the mixer of joined clips, "UnifiedMixer", which the render graph
// renders. The recorder's own document lays the same files out in the visual and audio mixers, which
// the render graph does not render; exporting a bundle straight from that document goes through here.
// Needs the LumrecStatsLoader registered; the thread that owns the project.
#pragma once

#include "medialib/datatypes/ProjectEditRate.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class InternalProject;
class Project;
} // namespace VtMediaLib

namespace ZuMediaLib::RecordingBundleProject {

using VtMediaLib::InternalProject;
using VtMediaLib::Project;
using VtMediaLib::ProjectEditRate;

// Whether the document read from documentPath is a recorder's document of its bundle: it lies in a
// recording bundle's folder and has none of the named mixers the render graph renders.
bool isRecorderDocument(Project const& document, std::string const& documentPath);
// The project of the bundle at the edit rate, with a canvas of width x height. Throws what loading
// the bundle throws, and VtMediaLibException when the bundle gives no clip.
std::shared_ptr<InternalProject> create(std::string const& bundle, ProjectEditRate::EditRate const& editRate,
                                        float width, float height);
// create() for a recorder's document: its bundle at the document's edit rate and canvas size.
std::shared_ptr<InternalProject> fromRecorderDocument(Project const& document,
                                                      std::string const& documentPath);

} // namespace ZuMediaLib::RecordingBundleProject
