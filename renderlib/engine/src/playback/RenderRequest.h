// One request of the render queue, performed on the preview's render thread.
#pragma once

#include <memory>

namespace VtMediaLib {
class Project;
}

namespace VtRenderLib {

class Preview;

class RenderRequest {
public:
    enum RequestType {
        kRenderFrame = 1,
        kRenderMedia = 2,
        kRenderMediaLibCmd = 3,
        kRenderCombine = 4,
        kRenderUndo = 5,
        kRenderRedo = 6,
    };

    virtual ~RenderRequest() = default;
    virtual void performRequest(std::shared_ptr<VtMediaLib::Project> project, Preview& preview) const = 0;
    virtual RequestType requestType() const = 0;
    // Whether what the request makes would still be used; one that would not is dropped unperformed.
    // Called on the render thread.
    virtual bool isWanted() const { return true; }
};

} // namespace VtRenderLib
