// Codec components named on the recorder's command line ("qtComponent"): shared objects loaded by
// path into this process's codec registry, for this process only. Main thread.
#pragma once

#include "screencodec/platform/CodecRegistry.h"

#include <string>

namespace VtRecorder {

// The process's registry of codec components.
VtScreenCodec::CodecRegistry& componentRegistry();

// noErr when the component registered; paramErr when the path names nothing; resNotFound when the
// file is no component that can be loaded.
VtScreenCodec::ComponentResult registerComponent(std::string const& path);

} // namespace VtRecorder
