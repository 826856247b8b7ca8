// The selection drawn over every preview frame: for each selected visual clip its outline (a thin
// line in the selection colour on a dark border, dashed outside the clip's range), its eight resize
// handles, its anchor and its rotation handle 50 pixels out along the clip's x axis, the handle
// under the mouse highlighted. White normally, blue while cropping; in text editing neither anchor
// nor rotation handle. Callouts are drawn by StandardCalloutSelectionRenderer. A post-renderer of
// the canvas view's preview: `render` runs on the render thread; the state it follows is written on
// the main thread under the overlay's mutex. Owned by the canvas view (shared with the preview).
#pragma once

#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/preview/ControlPointRenderUtil.h"
#include "editor/qt/preview/ControllerStateFollower.h"
#include "engine/playback/PostRenderer.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/TransformMatrix.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace VtMediaLib {
class Media;
class Project;
class Timeline;
} // namespace VtMediaLib

namespace VtRenderLib {
class GenericTexture;
class ProjectRenderInfo;
} // namespace VtRenderLib

namespace VtEditor {

class PreviewMedia;
class PreviewPointer;
class ZuSelectedObjects;

// The six handle images, loaded on the render thread when first needed, drawn at twice the size
// for a framebuffer of more than one pixel per point; one that fails is tried again on the next frame
// that draws a selection. They are loaded again when the framebuffer's pixels per point change.
struct SelectionTextures {
    std::shared_ptr<VtRenderLib::GenericTexture> controlPoint;
    std::shared_ptr<VtRenderLib::GenericTexture> anchor;
    std::shared_ptr<VtRenderLib::GenericTexture> controlPointHighlighted;
    std::shared_ptr<VtRenderLib::GenericTexture> anchorHighlighted;
    std::shared_ptr<VtRenderLib::GenericTexture> cropHandle;
    std::shared_ptr<VtRenderLib::GenericTexture> cropHandleHighlighted;
    // The framebuffer's pixels per point they are drawn for, and the size they are drawn at.
    double pixelsPerPoint = 1.0;
    double spriteScale = 1.0;

    void loadIfNecessary(double pixelsPerPoint);
};

class CocoaPreviewSelectionRenderer : public VtRenderLib::PostRenderer,
                                      public ControllerStateFollower<CocoaPreviewSelectionRenderer> {
public:
    static VtMediaLib::Color const s_selectionColor;
    static VtMediaLib::Color const s_cropColor;
    static int const s_rotationHandleLength;
    static double const s_anchorPointLineGap;

    // Where one clip lies in the window at a frame time.
    struct ClipGeometry {
        // The time lies in the clip's range and the clip can be edited on the canvas.
        bool solid = false;
        // The clip-relative tick of the time held to the clip's range.
        long long clipTime = 0;
        VtMediaLib::TransformMatrix projection;
        VtMediaLib::TransformMatrix modelView;
        VtMediaLib::Rect<int> viewport;
        VtMediaLib::Quad window;
        VtMediaLib::Point anchor;
        VtMediaLib::Point rotation;

        VtMediaLib::Point toWindow(VtMediaLib::Point const& objectPoint) const;
    };
    static ClipGeometry clipGeometry(std::shared_ptr<PreviewMedia const> const& media,
                                     std::shared_ptr<VtMediaLib::Timeline const> const& timeline,
                                     long long time, VtRenderLib::ProjectRenderInfo const& info);

    // The geometry of the clips one frame draws, kept for the next frame while its time, its view
    // and the project are as they were (nothing written to the project since): a frame drawn again
    // for the mouse or the state alone works out no clip's matrices again. The caller holds the
    // project's read lock from beginFrame to the frame's last geometry.
    class GeometryCache {
    public:
        void beginFrame(VtMediaLib::Project const& project, long long time,
                        VtRenderLib::ProjectRenderInfo const& info);
        ClipGeometry geometry(std::shared_ptr<PreviewMedia const> const& media,
                              VtMediaLib::Project const& project, long long time,
                              VtRenderLib::ProjectRenderInfo const& info);

    private:
        struct View {
            long long time = 0;
            VtMediaLib::Rect<int> viewport;
            double scale = 0.0;
            int offsetX = 0;
            int offsetY = 0;
            std::uint64_t projectWrites = 0;
            bool operator==(View const&) const = default;
        };
        struct Entry {
            // Held, so that the address cannot come back as another clip's.
            std::shared_ptr<VtMediaLib::Media const> media;
            ClipGeometry geometry;
        };
        using Entries = std::unordered_map<VtMediaLib::Media const*, Entry>;
        std::optional<View> m_view;
        // The last frame's, and the present frame's.
        Entries m_kept;
        Entries m_frame;
    };

    // --- the drawing the callout drawer shares (render thread, pixel projection in place) ---
    static void drawControlPoints(ControlPointRenderUtil::Points const& handles,
                                  ControlPointRenderUtil::Points const& points,
                                  SelectionTextures const& textures, VtMediaLib::Color const& handleColor,
                                  VtMediaLib::Color const& pointColor,
                                  VtMediaLib::Color const& highlightColor, VtMediaLib::Point const& mouse);
    static void drawLinesConnectingPoints(bool solid, ControlPointRenderUtil::Points const& segments,
                                          double pixelsPerPoint);
    static void drawRotationHandle(VtMediaLib::Point const& anchor, VtMediaLib::Point const& rotation,
                                   VtMediaLib::Color const& color, VtMediaLib::Point const& mouse,
                                   SelectionTextures const& textures);

    CocoaPreviewSelectionRenderer(std::shared_ptr<PreviewPointer> pointer,
                                  std::shared_ptr<VtMediaLib::Project const> project,
                                  std::shared_ptr<ZuSelectedObjects> selection,
                                  std::shared_ptr<SharedValue<bool>> cropMode);
    // Detaches from the controller's state when still attached.
    ~CocoaPreviewSelectionRenderer() override;

    void render(long long time, VtRenderLib::ProjectRenderInfo const& info) override;

    // Main thread.
    void onStateChange(PreviewControllerState* state);

    VtMediaLib::Color color() const;
    std::string stateName() const;

private:
    // The canvas objects of the selected clips, made again only once the selection or the project
    // has changed (its revision, the project's write count): a frame drawn again for the mouse or
    // the playhead makes none. Render thread.
    struct SelectedMedia {
        std::uint64_t revision = 0;
        std::uint64_t projectWrites = 0;
        std::list<std::shared_ptr<PreviewMedia const>> list;
    };
    std::list<std::shared_ptr<PreviewMedia const>> const& selectedMedia();

    std::shared_ptr<PreviewPointer> m_pointer;
    std::shared_ptr<VtMediaLib::Project const> m_project;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<SharedValue<bool>> m_cropMode;
    // The render thread's alone.
    SelectionTextures m_textures;
    GeometryCache m_geometries;
    std::optional<SelectedMedia> m_selectedMedia;
    mutable std::mutex m_mutex;
    VtMediaLib::Color m_color;
    std::string m_stateName;
};

} // namespace VtEditor
