// Draws one caption over the canvas: its text in the timeline's caption font and colours on a
// rounded background box, centred horizontally and placed near the bottom (position 0) or the
// top of the canvas. The texture is made once and reused until the text, the canvas size or the
// caption colours change. Owned by the render timeline; called only on the thread that renders
// the timeline, with the OpenGL context current; takes no lock of its own.
#pragma once

#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "rendering/platform/AttributedString.h"
#include "rendering/text/AttributedStringTexture.h"
#include "rendering/text/TextGeometry.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class CaptionAttributes;
}

namespace VtRenderLib {

class CaptionDataRenderer {
public:
    // The space around the text inside the caption's box.
    static TextSize const kBorder;

    explicit CaptionDataRenderer(std::shared_ptr<VtMediaLib::CaptionAttributes const> attributes);

    // Draws nothing for a caption whose text is empty or only spaces. Blending is the caller's.
    void render(VtMediaLib::CaptionData const& caption, float canvasWidth, float canvasHeight);

    std::shared_ptr<AttributedString const> buildAttributedStringWithText(std::string const& text) const;
    // Text holding "{\rtf1" anywhere is read as RTF (keeping its styles), other text as UTF-8
    // (malformed bytes shown as U+FFFD); either way in the settings' family, size and colour.
    static std::shared_ptr<AttributedString const>
    buildAttributedStringWithText(std::string const& text,
                                  std::shared_ptr<VtMediaLib::CaptionAttributes const> const& attributes);

    // The widest the caption text may be laid out on a canvas of that width.
    static float widthToFit(float width);
    static TextSize sizeForAttributedString(std::shared_ptr<AttributedString const> const& string,
                                            float width);
    // With the border on every side.
    static TextSize renderedSizeForAttributedString(std::shared_ptr<AttributedString const> const& string,
                                                    float width);

    // Makes the texture for the string unless the current one still shows it.
    void syncTextureWithString(std::shared_ptr<AttributedString const> const& string, float layoutWidth,
                               float canvasWidth, float canvasHeight);
    // The move of the caption's centre from the canvas centre (y up). The third argument is unused.
    static VtMediaLib::Point calcTranslationOffset(TextSize const& textureSize, int position, float unused,
                                                   float canvasHeight);
    // The texture as a quad centred on the origin, its first row at the top.
    void drawCaptionQuad();

    // The texture of the caption shown last; null before the first.
    std::shared_ptr<AttributedStringTexture> const& texture() const { return m_texture; }

private:
    std::shared_ptr<VtMediaLib::CaptionAttributes const> m_attributes;
    std::shared_ptr<AttributedStringTexture> m_texture;
    std::shared_ptr<AttributedString const> m_cachedString;
    float m_cachedCanvasWidth = 0.0f;
    float m_cachedCanvasHeight = 0.0f;
    VtMediaLib::Color m_cachedForeground{0, 0, 0, 0};
    VtMediaLib::Color m_cachedBackground{0, 0, 0, 0};
};

} // namespace VtRenderLib
