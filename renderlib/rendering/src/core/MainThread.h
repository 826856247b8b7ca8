// Whether the caller runs on the process's main thread, the one that edits the model and builds
// render graphs. Any thread.
#pragma once

namespace VtRenderLib {

bool isMainThread();

} // namespace VtRenderLib
