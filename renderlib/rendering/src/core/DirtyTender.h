// Asked by the preview at each display refresh, on the render thread, whether anything changed
// and a frame must be rendered. Implemented by the editor and by AlwaysDirtyTender.
#pragma once

namespace VtRenderLib {

class DirtyTender {
public:
    virtual ~DirtyTender() = default;
    virtual bool isDirty() = 0;
    virtual void setIsDirty() = 0;
    virtual void toggleDirtyLock() = 0;
    virtual bool dirtyLocked() = 0;
};

} // namespace VtRenderLib
