// The frames of a project as VtExporter renders them, for the tests that compare the canvas with the
// export: exported through the editor's export runner as uncompressed QuickTime ("rle ") and decoded
// by FFmpeg. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Project;
}

namespace VtEditorPreviewTest {

// Exports the project at width x height into `folder` with the exporter at `exporterPath` and gives
// its frames as R, G, B bytes, one frame after another. Asserts (GoogleTest) that the export ended
// within two minutes and succeeded.
void exportFrames(std::shared_ptr<VtMediaLib::Project const> const& project, int width, int height,
                  std::string const& exporterPath, std::string const& folder,
                  std::vector<unsigned char>& frames);

} // namespace VtEditorPreviewTest
