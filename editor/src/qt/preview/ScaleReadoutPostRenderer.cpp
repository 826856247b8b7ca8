/*
 * Shows the selected clip's horizontal scale as a textured label beside the pointer. On each frame
 * `render` checks that the label is wanted, formats the scale with `readoutText`, redraws the
 * picture through `drawLabel` only if the text or pixel ratio changed, places it with
 * `labelCentre` and draws one quad. `onStateChange` sets the visibility flag under the mutex and
 * `render` reads it through `isVisible`. The texture, its text and its ratio are used without the
 * lock because `render` alone touches them.
 */
#include "editor/qt/preview/ScaleReadoutPostRenderer.h"

#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/PreviewControllerState.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/qt/preview/PreviewPointer.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <pango/pangocairo.h>

namespace VtEditor {

namespace {

// Both sizes are in points: the margin at either end of the text, and the least height of the
// label.
constexpr int kCapWidth = 6;
constexpr int kLabelHeight = 19;

struct CairoDeleter {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
// Pango layouts are GObjects, so they are released by dropping a reference rather than by a free
// function of their own.
struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
struct FontDeleter {
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

} // namespace

// Gives 33.333 as "33.33%". Scale changes too small to alter the second decimal yield the same
// text, and so no new texture in `render`.
std::string ScaleReadoutPostRenderer::readoutText(double percent) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f%%", percent);
    return text;
}

ScaleReadoutPostRenderer::Label ScaleReadoutPostRenderer::drawLabel(std::string const& text,
                                                                    double pixelsPerPoint) {
    Label label;
    label.text = text;
    // A ratio that is not above zero, NaN included, counts as 1, since the sizes below are
    // multiplied by it.
    label.pixelsPerPoint = pixelsPerPoint > 0.0 ? pixelsPerPoint : 1.0;
    if (text.empty())
        return label;
    // Measured on a scratch surface first: the label is as wide as its text plus the two caps.
    std::unique_ptr<cairo_surface_t, CairoDeleter> scratch(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    std::unique_ptr<cairo_t, CairoDeleter> measuring(cairo_create(scratch.get()));
    std::unique_ptr<PangoLayout, GObjectDeleter> layout(pango_cairo_create_layout(measuring.get()));
    std::unique_ptr<PangoFontDescription, FontDeleter> font(
        pango_font_description_from_string("Sans Bold 10"));
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    int textWidth = 0;
    int textHeight = 0;
    pango_layout_get_pixel_size(layout.get(), &textWidth, &textHeight);
    // Laid out in points, drawn in pixels.
    int const pointWidth = textWidth + 2 * kCapWidth;
    // A text 50 points wide and 15 high gives a label of 62 by 19 points, which is 124 by 38
    // pixels at ratio 2. At ratio 1.5 the height of 28.5 rounds up to 29.
    int const pointHeight = std::max(kLabelHeight, textHeight + 4);
    label.width = static_cast<int>(std::lround(pointWidth * label.pixelsPerPoint));
    label.height = static_cast<int>(std::lround(pointHeight * label.pixelsPerPoint));

    // A new image surface starts fully transparent, so the corners outside the rounded shape stay
    // clear.
    std::unique_ptr<cairo_surface_t, CairoDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, label.width, label.height));
    std::unique_ptr<cairo_t, CairoDeleter> cairo(cairo_create(surface.get()));
    // From here on coordinates are in points while Cairo rasterises at full pixel resolution,
    // which keeps the text sharp on dense screens.
    cairo_scale(cairo.get(), label.pixelsPerPoint, label.pixelsPerPoint);
    // The radius is half the height, so the two arcs form half-circle ends; Cairo joins them with
    // the straight top and bottom edges.
    double const radius = pointHeight / 2.0;
    cairo_new_sub_path(cairo.get());
    cairo_arc(cairo.get(), pointWidth - radius, radius, radius, -M_PI / 2, M_PI / 2);
    cairo_arc(cairo.get(), radius, radius, radius, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cairo.get());
    cairo_set_source_rgba(cairo.get(), 0.0, 0.0, 0.0, 0.75);
    cairo_fill(cairo.get());
    // The layout was made for the unscaled measuring context and must be adapted to this context's
    // scale before it is shown.
    pango_cairo_update_layout(cairo.get(), layout.get());
    cairo_set_source_rgba(cairo.get(), 1.0, 1.0, 1.0, 1.0);
    // Centres the text vertically, rounded down to a whole point: heights of 19 and 15 put its top
    // at 2.
    cairo_move_to(cairo.get(), kCapWidth, std::floor((pointHeight - textHeight) * 0.5 + 1) - 1);
    pango_cairo_show_layout(cairo.get(), layout.get());
    // Cairo may still hold pending drawing; it must be flushed before the pixels are read
    // directly.
    cairo_surface_flush(surface.get());

    // Cairo keeps B, G, R, A words top row first; the texture takes R, G, B, A bottom row first.
    unsigned char const* data = cairo_image_surface_get_data(surface.get());
    // The stride is in bytes and may exceed four times the width, so source rows are found by
    // stride while the target rows are packed tightly.
    int const stride = cairo_image_surface_get_stride(surface.get());
    label.pixels.resize(static_cast<std::size_t>(label.width) * static_cast<std::size_t>(label.height) * 4);
    for (int row = 0; row < label.height; ++row) {
        auto const* source =
            reinterpret_cast<std::uint32_t const*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        unsigned char* target = label.pixels.data() + static_cast<std::size_t>(label.height - 1 - row) *
                                                          static_cast<std::size_t>(label.width) * 4;
        for (int x = 0; x < label.width; ++x) {
            // Shifting the whole word works for either byte order: 0x80402010 becomes R 0x40, G
            // 0x20, B 0x10, A 0x80. The colours are already premultiplied and stay so, as the
            // blending in `render` requires.
            std::uint32_t const pixel = source[x];
            target[4 * x + 0] = static_cast<unsigned char>((pixel >> 16) & 0xFF);
            target[4 * x + 1] = static_cast<unsigned char>((pixel >> 8) & 0xFF);
            target[4 * x + 2] = static_cast<unsigned char>(pixel & 0xFF);
            target[4 * x + 3] = static_cast<unsigned char>(pixel >> 24);
        }
    }
    return label;
}

// Works with y pointing up. For a pointer at (100, 50), a 62 by 19 label and a cursor width of 16,
// the centre is (147, 40.5): the left edge is at 116 and the top edge at 50.
VtMediaLib::Point ScaleReadoutPostRenderer::labelCentre(VtMediaLib::Point const& mouse,
                                                        VtMediaLib::Rect<int> const& viewport, int width,
                                                        int height, int cursorWidth) {
    double const halfWidth = width / 2.0;
    double const halfHeight = height / 2.0;
    double x = mouse.x() + cursorWidth + halfWidth;
    // In a viewport from 0 to 640, a pointer at 630 would put that label's centre at 677; it is
    // held at 609, so its right edge touches 640.
    if (x < viewport.x() + halfWidth)
        x = viewport.x() + halfWidth;
    else
        x = std::min(x, viewport.x() + viewport.width() - halfWidth);
    double y = mouse.y() - halfHeight;
    if (y < viewport.y() + halfHeight)
        y = viewport.y() + halfHeight;
    else
        y = std::min(y, viewport.y() + viewport.height() - halfHeight);
    return VtMediaLib::Point(x, y, 0);
}

ScaleReadoutPostRenderer::ScaleReadoutPostRenderer(std::shared_ptr<PreviewPointer> pointer,
                                                   std::shared_ptr<VtMediaLib::Project const> project,
                                                   std::shared_ptr<ZuSelectedObjects> selection,
                                                   std::shared_ptr<SharedValue<bool>> cropMode)
    : m_pointer(std::move(pointer)), m_project(std::move(project)), m_selection(std::move(selection)),
      m_cropMode(std::move(cropMode)) {}

ScaleReadoutPostRenderer::~ScaleReadoutPostRenderer() = default;

// A null state hides the label, as does any state other than the two named here.
void ScaleReadoutPostRenderer::onStateChange(PreviewControllerState* state) {
    bool const visible = state && (state->name() == "StretchState" || state->name() == "ScaleState");
    std::lock_guard<std::mutex> const lock(m_mutex);
    m_visible = visible;
}

bool ScaleReadoutPostRenderer::isVisible() const {
    std::lock_guard<std::mutex> const lock(m_mutex);
    return m_visible;
}

void ScaleReadoutPostRenderer::render(long long time, VtRenderLib::ProjectRenderInfo const& info) {
    VtMediaLib::Rect<int> const viewport = info.viewport();
    if (!isVisible() || viewport.width() <= 0 || viewport.height() <= 0 || info.scale() == 0.0 ||
        !m_selection)
        return;
    auto const list = m_selection->selectedPreviewMediaList(EditorObjectFactory::instance(), true);
    // The readout describes a single clip, so an empty or multiple selection draws nothing.
    if (list.size() != 1)
        return;
    std::shared_ptr<PreviewMedia const> const& media = list.front();
    VtMediaLib::Range<long long> const range = media->trackRange();
    // Time within the clip, held to its ends: for a range starting at 1000 and lasting 500, time
    // 1200 gives 200, 900 gives 0 and 1800 gives 500.
    long long const clipTime =
        std::clamp(time, range.start(), range.start() + range.duration()) - range.start();
    std::string const text = readoutText(media->scaleAtTime(clipTime).x() * 100.0);
    double const ratio = info.pixelsPerPoint();
    // While text and ratio stay the same, the existing texture is reused and only its position
    // changes.
    if (!m_texture || text != m_textureText || ratio != m_texturePixelsPerPoint) {
        Label const label = drawLabel(text, ratio);
        if (label.pixels.empty())
            return;
        auto const width = static_cast<unsigned>(label.width);
        auto const height = static_cast<unsigned>(label.height);
        if (m_texture)
            m_texture->updateTextureData(width, height, label.pixels.data());
        else
            m_texture = VtRenderLib::GenericTexture::create(width, height, label.pixels.data());
        m_textureText = text;
        m_texturePixelsPerPoint = ratio;
    }
    // Without a pointer the default position lies far outside, and `labelCentre` then holds the
    // label in the viewport's lower left corner.
    PreviewPointer::State const pointer = m_pointer ? m_pointer->state() : PreviewPointer::State();
    // The texture's pixels, and the points they cover.
    int const pixelWidth = static_cast<int>(m_texture->width());
    int const pixelHeight = static_cast<int>(m_texture->height());
    double const width = pixelWidth / m_texturePixelsPerPoint;
    double const height = pixelHeight / m_texturePixelsPerPoint;
    VtMediaLib::Point const centre =
        labelCentre(pointer.position, viewport, static_cast<int>(std::lround(width)),
                    static_cast<int>(std::lround(height)), pointer.cursorWidth);
    // Whole-point edges keep the texture's pixels aligned with the screen's at whole-number
    // ratios; otherwise the text would blur.
    double const left = std::floor(centre.x() - width / 2.0);
    double const bottom = std::floor(centre.y() - height / 2.0);

    VtRenderLib::ScopedBasicOrthoState const ortho(viewport.width(), viewport.height(), ratio);
    // These groups cover the enable flags, the blend function and the texture environment changed
    // below; the matching pop restores them for whatever draws next.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    glEnable(GL_BLEND);
    // The source factor is one because the colours are premultiplied; multiplying by alpha again
    // would darken the text's edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    {
        // The texture is modulated by the current colour, so only white leaves the label's own
        // colours unchanged.
        VtRenderLib::ScopedColor4f const white(1.0f, 1.0f, 1.0f, 1.0f, false);
        m_texture->bind();
        glBegin(GL_QUADS);
        // Rectangle textures are addressed in texels, not from 0 to 1. The picture's bottom row
        // comes first, so (0, 0) belongs to the lower left corner.
        glTexCoord2d(0, 0);
        glVertex2d(left, bottom);
        glTexCoord2d(pixelWidth, 0);
        glVertex2d(left + width, bottom);
        glTexCoord2d(pixelWidth, pixelHeight);
        glVertex2d(left + width, bottom + height);
        glTexCoord2d(0, pixelHeight);
        glVertex2d(left, bottom + height);
        glEnd();
        m_texture->unbind();
    }
    glPopAttrib();
}

} // namespace VtEditor
