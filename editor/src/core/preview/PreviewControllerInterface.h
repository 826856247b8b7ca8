// What the timeline's controllers may ask of a project window's canvas controller: to hold the
// preview and its renderer back from updates around a long change. The canvas controller answers them
// by doing nothing. Main thread only.
#pragma once

namespace VtEditor {

class PreviewControllerInterface {
public:
    virtual ~PreviewControllerInterface() = default;
    virtual void previewStartIgnoringUpdates() = 0;
    virtual void previewStopIgnoringUpdates() = 0;
    virtual void rendererStartIgnoringUpdates() = 0;
    virtual void rendererStopIgnoringUpdates() = 0;
};

} // namespace VtEditor
