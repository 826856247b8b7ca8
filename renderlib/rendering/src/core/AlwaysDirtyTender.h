// A dirty tender that asks for a frame at every display refresh and is never locked.
#pragma once

#include "rendering/core/DirtyTender.h"

namespace VtRenderLib {

class AlwaysDirtyTender : public DirtyTender {
public:
    bool isDirty() override { return true; }
    void setIsDirty() override {}
    void toggleDirtyLock() override {}
    bool dirtyLocked() override { return false; }
};

} // namespace VtRenderLib
