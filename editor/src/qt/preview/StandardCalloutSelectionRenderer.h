// A selected callout's handles on the canvas: the handles of its shape box ("edge..."), of its text
// box ("text...") and its other points, the outlines of both boxes, its anchor and rotation handle.
// With text the shape box and its handles are faint; with other clips selected the callout offers
// only its box handles, anchor and rotation handle. Made for one frame by the selection overlay and
// called on the render thread within its drawing (pixel projection in place).
#pragma once

#include "editor/qt/preview/ControlPointRenderUtil.h"
#include "medialib/datatypes/Color.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Callout;
class Project;
} // namespace VtMediaLib

namespace VtRenderLib {
class ProjectRenderInfo;
}

namespace VtEditor {

class PreviewMedia;
struct SelectionTextures;

class StandardCalloutSelectionRenderer {
public:
    // Edge handles of a callout with text are drawn at this alpha (255 x 0.35).
    static int const s_faintAlpha;

    virtual ~StandardCalloutSelectionRenderer() = default;

    virtual void render(std::shared_ptr<VtMediaLib::Callout const> const& callout,
                        std::shared_ptr<PreviewMedia const> const& media,
                        std::shared_ptr<VtMediaLib::Project const> const& project, long long time,
                        VtRenderLib::ProjectRenderInfo const& info, SelectionTextures const& textures,
                        VtMediaLib::Color const& color, VtMediaLib::Point const& mouse,
                        std::string const& stateName, bool multi);
};

} // namespace VtEditor
