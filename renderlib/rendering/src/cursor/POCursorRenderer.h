// Draws the recorded cursor over the frame of one screen-recording clip: the image recorded at the
// time, at the recorded place, scaled by the clip's cursor scale, faded by the cursor and clip
// opacities, moved and scaled as the clip's effects moved the picture under it, and trimmed to the
// clip's visible part. One per screen-recording clip, made by the clip's renderer and used only on
// its rendering thread under the project's read lock with the drawing context current. The cursor
// images the clip shows are read from the recording's cursor data file when the renderer is made
// and kept while it lives; drawing never opens a file.
#pragma once

#include "rendering/cursor/POCursorData.h"

#include <map>
#include <memory>
#include <string>

namespace KryCursorData {
class CursorImages;
}

namespace VtMediaLib {
class ScreenMetaDataProvider;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {

class SharedCGLData;
class TextureCoordinates;
class VisualEffectCursorSideEffects;

class POCursorRenderer {
public:
    // The drawing context's data is not kept.
    static std::shared_ptr<POCursorRenderer>
    create(std::shared_ptr<VtMediaLib::VisualMedia const> media,
           std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> provider,
           std::shared_ptr<SharedCGLData> const& sharedData);
    virtual ~POCursorRenderer() = default;
    POCursorRenderer(POCursorRenderer const&) = delete;
    POCursorRenderer& operator=(POCursorRenderer const&) = delete;

    void init() {}

    // Draws into the current framebuffer, whose drawing space has its origin at the clip's centre
    // and one unit per clip pixel (before the clip's own transform, applied here when asked).
    // time is a clip time in ticks; frameCoordinates those of the clip's frame texture.
    // VtRenderLibException "Error extracting cursor identifier" for a cursor image value whose id
    // is not a decimal number.
    virtual void render(long long time, TextureCoordinates const& frameCoordinates,
                        VisualEffectCursorSideEffects const& sideEffects, bool applyTransform);

    // The cursor image recorded at the time; empty when there is none or it could not be read when
    // the renderer was made.
    std::shared_ptr<POCursorData> currentCursorData(long long time);

    // Whether the recording's cursor data file carries cursor opacity (editor's main thread).
    static bool supportsOpacity(std::shared_ptr<VtMediaLib::VisualMedia const> const& media,
                                std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider);

protected:
    POCursorRenderer(std::shared_ptr<VtMediaLib::VisualMedia const> media,
                     std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> provider);

private:
    // Reads the images of every cursor image value of the clip, each file once.
    void loadCursorImages();

    std::shared_ptr<VtMediaLib::VisualMedia const> m_media;
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> m_provider;
    // The images read when the renderer was made, keyed by the cursor image value ("<file>:<id>").
    std::map<std::string, std::shared_ptr<KryCursorData::CursorImages const>> m_images;
    // Keyed by the cursor image value; only grows.
    std::map<std::string, std::shared_ptr<POCursorData>> m_cursorCache;
};

} // namespace VtRenderLib
