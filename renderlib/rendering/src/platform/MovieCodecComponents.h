// The codec components of the movie layer: plug-ins loaded by path that register decoders for
// four-character codes FFmpeg does not decode ('kry2' screen recordings). The movie reader routes
// a picture track whose code is registered here to that decoder. Process-wide; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace VtScreenCodec {
class SubCodecDecoder;
}

namespace VtRenderLib::MovieCodecComponents {

// Loads the plug-in at path and keeps it for the life of the process. Throws
// VtRenderLibException with the loader's reason.
void loadComponent(std::string const& path);
// Loads the codec plug-ins installed among the resources ("<name>.component"), once a process,
// so that a program decodes screen recordings without being told where their codecs lie. A
// plug-in built with the programs that is missing or broken is logged; the others are optional.
void loadInstalledComponents();
// Whether a decoder is registered for the code ('abcd' as 0x61626364).
bool hasDecoder(std::uint32_t codecType);
// A session of the registered decoder for a track of that size. Throws VtRenderLibException when
// none is registered or it cannot be opened.
std::unique_ptr<VtScreenCodec::SubCodecDecoder> openDecoder(std::uint32_t codecType, int width, int height);

} // namespace VtRenderLib::MovieCodecComponents
