// The render object of a text box clip: draws the box's rich text with the text renderer into a
// texture, redrawn only when the size, the text or the editing state changes, and shows it as a
// quad with the insertion point over it while the editor edits the text on the canvas.
// Each frame the clip's filter effects run over the texture and the result is drawn with the
// clip's transform, crop, opacity, drop shadows and reflections.
// The visual track owns it (create() hands over a plain pointer). The editor's main thread sets
// the selection through the implementation; the render thread draws with the context current.
#pragma once

#include "rendering/callouts/POTextEditable.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/POVisualMedia.h"
#include "rendering/core/ProjectRenderInfo.h"
#include "rendering/text/TextGeometry.h"
#include "rendering/text/TextSelRange.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace VtMediaLib {
class TextBox;
}

namespace VtRenderLib {

class ExoQuadEffectManager;
class FBOContext;
class SharedCGLData;
class TextBoxTextParameterObserver;
class VisualEffectRenderer;
class VisualTrackCachedData;

class POTextBox : public POVisualMedia {
public:
    class POTextBoxImpl;

    // Throws what the first drawing throws; nothing is left behind then.
    static POTextBox* create(std::shared_ptr<VtMediaLib::TextBox const> textBox,
                             std::shared_ptr<SharedCGLData> sharedData,
                             std::shared_ptr<VisualTrackCachedData> trackData);

    // The framebuffer is not used: the box draws into the one bound.
    void render(long long clipTime, std::shared_ptr<FBOContext const> const& framebuffer,
                ProjectRenderInfo const& renderInfo) override;
    // Not available for text boxes: prints a line and returns null.
    std::shared_ptr<GenericTexture> textureAtTime(long long clipTime) override;
    std::shared_ptr<POTextEditable> editableText() override;
    // The implementation itself, for what only it offers.
    std::shared_ptr<POTextBoxImpl> impl() const { return m_impl; }
    // The whole box counts as opaque for clicks.
    bool canClickThroughTransparency() const override { return false; }
    VtMediaLib::Quad modifiedHitTestQuadAtTime(VtMediaLib::Quad const& quad, long long) const override {
        return quad;
    }

private:
    explicit POTextBox(std::shared_ptr<POTextBoxImpl> impl) : m_impl(std::move(impl)) {}

    std::shared_ptr<POTextBoxImpl> m_impl;
};

class POTextBox::POTextBoxImpl : public POTextEditable {
public:
    // The editor's selection, in UTF-16 units.
    struct NSRange {
        std::uint32_t location;
        std::uint32_t length;
        bool operator==(NSRange const& other) const = default;
    };

    POTextBoxImpl(std::shared_ptr<VtMediaLib::TextBox const> textBox,
                  std::shared_ptr<SharedCGLData> sharedData,
                  std::shared_ptr<VisualTrackCachedData> const& trackData);
    ~POTextBoxImpl() override;
    POTextBoxImpl(POTextBoxImpl const&) = delete;
    POTextBoxImpl& operator=(POTextBoxImpl const&) = delete;

    void init();

    // --- editing, main thread ---
    void setDrawSelection(bool draw) override;
    void setSelectedRange(NSRange range);
    // The same range, as the editing interface passes it (cut to 32 bits).
    void setSelectedRange(TextRange range) override;

    // --- drawing, render thread ---
    void render(long long clipTime, ProjectRenderInfo const& renderInfo);
    // Redraws the texture when it is due; true when it did.
    bool updateSourceImage(double scaleX, double scaleY, long long clipTime);
    void drawContentIntoTexture(unsigned width, unsigned height, double scaleX, double scaleY,
                                long long clipTime);
    // The caret over the texture, when the selection is shown and empty.
    void renderInsertionPoint();

    std::shared_ptr<GenericTexture> texture() const { return m_texture; }
    // Texture pixels, y up; the y of each is its top edge.
    std::vector<TextRect> insertionRects() const { return m_insertionRects; }
    // The vector scale (texture pixels per box unit) and the OpenGL scale at the clip time.
    void scalesAtTime(long long clipTime, double* openGLScale, double* vectorScale) const;

private:
    void adjustInsertionRects(unsigned width, unsigned height, double scaleX, double scaleY);

    std::shared_ptr<VtMediaLib::TextBox const> m_textBox;
    std::shared_ptr<SharedCGLData> m_sharedData;
    std::shared_ptr<GenericTexture> m_texture;
    std::shared_ptr<VisualEffectRenderer> m_effectRenderer;
    std::unique_ptr<ExoQuadEffectManager> m_exoQuadManager;
    std::unique_ptr<TextBoxTextParameterObserver> m_textObserver;

    // Written by the editor and read by the render thread, always under the mutex.
    mutable std::mutex m_mutex;
    bool m_drawSelection = false;
    bool m_needsRedraw = true;
    NSRange m_selectedRange{0, 0};
    NSRange m_drawnRange{UINT32_MAX, UINT32_MAX};

    std::vector<TextRect> m_insertionRects;
    bool m_drawnMirroredX = false;
    bool m_drawnMirroredY = false;
};

} // namespace VtRenderLib
