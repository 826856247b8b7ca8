/*
 * Turns a caption into a textured quad on the canvas. render() builds the styled string, has
 * syncTextureWithString() lay it out and rasterise it unless the cached texture still fits, then
 * shifts the origin by calcTranslationOffset() and calls drawCaptionQuad(). The attributes are
 * read afresh for each caption drawn. String building and measuring are also offered as static
 * methods, which need no renderer and no cached texture.
 */
#include "rendering/text/CaptionDataRenderer.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "rendering/core/ScopedColor.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/core/ScopedPushPopMatrix.h"
#include "rendering/gl/OpenGL.h"

#include <algorithm>

namespace VtRenderLib {

TextSize const CaptionDataRenderer::kBorder{5.0f, 5.0f};

namespace {

constexpr int kDefaultFontSize = 12;

// A setting's colour as components from 0 to 1.
TextColor calibrated(VtMediaLib::Color const& color) {
    // Dividing by 255.0 keeps the fraction: 51 becomes 0.2, and 255 exactly 1.
    return TextColor{color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0, color.alpha() / 255.0};
}

// True for an empty string as well, which render() relies on. Tabs and line breaks count as text.
bool onlySpaces(std::string const& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

} // namespace

CaptionDataRenderer::CaptionDataRenderer(std::shared_ptr<VtMediaLib::CaptionAttributes const> attributes)
    : m_attributes(std::move(attributes)) {}

std::shared_ptr<AttributedString const>
CaptionDataRenderer::buildAttributedStringWithText(std::string const& text) const {
    return buildAttributedStringWithText(text, m_attributes);
}

std::shared_ptr<AttributedString const> CaptionDataRenderer::buildAttributedStringWithText(
    std::string const& text, std::shared_ptr<VtMediaLib::CaptionAttributes const> const& attributes) {
    // The text ends at its first NUL; without one, find() returns npos and substr() takes
    // everything.
    std::string const bytes = text.substr(0, text.find('\0'));
    std::shared_ptr<AttributedString> string;
    if (bytes.find("{\\rtf1") != std::string::npos)
        string = AttributedString::createWithRTF(bytes);
    // Also reached when the RTF reader returns null; the markup itself is then shown as plain
    // text.
    if (!string)
        string = AttributedString::createWithText(bytes);
    std::size_t const end = string->string().size();
    // RTF can bring its own colours. The setting's foreground replaces them over the whole string,
    // and the run backgrounds are dropped so that only the box colour lies behind the glyphs.
    string->setForegroundColor(0, end, calibrated(attributes->foregroundColorAttr()->value()));
    string->clearBackgroundColor(0, end);

    std::string const family = attributes->fontNameAttr()->value();
    // A size of nothing would hide the text: the text system's default size stands in.
    int const setSize = attributes->fontSizeAttr()->value();
    int const size = setSize > 0 ? setSize : kDefaultFontSize;
    if (!string->empty()) {
        for (AttributedString::Run const& run : string->attributeRuns()) {
            // Each run starts from its own font, or a default one where it has none, and only
            // family and size are overwritten. Going run by run keeps the other font traits that
            // RTF gave to parts of the text; one font set over the whole string would flatten
            // them.
            AttributedString::Font font = run.font.value_or(AttributedString::Font{});
            font.family = family;
            font.pointSize = static_cast<float>(size);
            string->setFont(run.begin, run.end, font);
        }
    }
    return string;
}

float CaptionDataRenderer::widthToFit(float width) {
    // A canvas 1280 wide allows lines of up to 1152, which leaves 64 free on either side of a
    // centred caption.
    return static_cast<float>(0.9 * static_cast<double>(width));
}

TextSize CaptionDataRenderer::sizeForAttributedString(std::shared_ptr<AttributedString const> const& string,
                                                      float width) {
    return AttributedStringTexture::sizeForAttributedString(string, width);
}

TextSize
CaptionDataRenderer::renderedSizeForAttributedString(std::shared_ptr<AttributedString const> const& string,
                                                     float width) {
    // The border is added after the layout, so the width passed in limits the text and not the
    // box: text measured at 200 x 30 gives 210 x 40.
    TextSize const size = sizeForAttributedString(string, width);
    return TextSize{size.width + 2.0f * kBorder.width, size.height + 2.0f * kBorder.height};
}

void CaptionDataRenderer::syncTextureWithString(std::shared_ptr<AttributedString const> const& string,
                                                float layoutWidth, float canvasWidth, float canvasHeight) {
    VtMediaLib::Color const foreground = m_attributes->foregroundColorAttr()->value();
    VtMediaLib::Color const background = m_attributes->backgroundColorAttr()->value();
    // The colours are compared besides the string because the background is not part of it.
    // layoutWidth is not compared, so it has to follow from canvasWidth alone, as it does in
    // render().
    if (m_texture && m_cachedString && string->isEqualTo(*m_cachedString) &&
        canvasWidth == m_cachedCanvasWidth && canvasHeight == m_cachedCanvasHeight &&
        foreground == m_cachedForeground && background == m_cachedBackground)
        return;
    TextSize const size = sizeForAttributedString(string, layoutWidth);
    // kBorder serves as the inset and is added twice to the size, so the inner area comes back to
    // the measured text. Changing one without the other would clip the text or leave uneven space.
    m_texture = std::make_shared<AttributedStringTexture>(string, calibrated(background), kBorder,
                                                          size.width + 2.0f * kBorder.width,
                                                          size.height + 2.0f * kBorder.height);
    // When this throws the cache stays as it was, so the next frame tries again.
    m_texture->init();
    // The keys are stored only after init() has returned.
    m_cachedString = string;
    m_cachedCanvasWidth = canvasWidth;
    m_cachedCanvasHeight = canvasHeight;
    m_cachedForeground = foreground;
    m_cachedBackground = background;
}

VtMediaLib::Point CaptionDataRenderer::calcTranslationOffset(TextSize const& textureSize, int position, float,
                                                             float canvasHeight) {
    // Half the height is a whole number: a texture 41 high counts as 20.
    int const halfHeight = static_cast<int>(textureSize.height) / 2;
    float const edge = 0.5f * canvasHeight - static_cast<float>(halfHeight);
    // The box first touches the top edge, then moves inwards by a tenth of the canvas. For a
    // canvas 720 high and a texture 40 high, edge is 340 and y is 268; position 0 mirrors that to
    // -268, and every other position stays at the top.
    double y = static_cast<double>(edge) + static_cast<double>(canvasHeight) * -0.1;
    if (position == 0)
        y = -y;
    return VtMediaLib::Point(0.0, y, 0.0);
}

void CaptionDataRenderer::drawCaptionQuad() {
    if (!m_texture)
        return;
    auto const w = static_cast<int>(m_texture->width());
    auto const h = static_cast<int>(m_texture->height());
    int const halfW = w / 2;
    int const halfH = h / 2;
    glBegin(GL_QUADS);
    // Rectangle textures are addressed in texels and not from 0 to 1, hence w and h. Row 0 is the
    // top of the text, so coordinate 0 goes with the upper edge, +halfH, and h with the lower one.
    glTexCoord2f(0.0f, static_cast<float>(h));
    glVertex2f(static_cast<float>(-halfW), static_cast<float>(-halfH));
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(static_cast<float>(-halfW), static_cast<float>(halfH));
    glTexCoord2f(static_cast<float>(w), 0.0f);
    glVertex2f(static_cast<float>(halfW), static_cast<float>(halfH));
    glTexCoord2f(static_cast<float>(w), static_cast<float>(h));
    glVertex2f(static_cast<float>(halfW), static_cast<float>(-halfH));
    glEnd();
}

void CaptionDataRenderer::render(VtMediaLib::CaptionData const& caption, float canvasWidth,
                                 float canvasHeight) {
    if (caption.text().empty())
        return;
    std::shared_ptr<AttributedString const> const string = buildAttributedStringWithText(caption.text());
    // Tested on the built string and not on the caption's raw text, since RTF markup may hold
    // nothing but spaces and a text starting with NUL comes out empty.
    if (onlySpaces(string->string()))
        return;
    syncTextureWithString(string, widthToFit(canvasWidth), canvasWidth, canvasHeight);

    // Placement uses the texture's whole-pixel size, the same one drawCaptionQuad() draws with.
    TextSize const size{static_cast<float>(m_texture->width()), static_cast<float>(m_texture->height())};
    VtMediaLib::Point const offset = calcTranslationOffset(size, caption.position(), 0.0f, canvasHeight);
    // The casts drop the fraction towards zero, so -268.8 becomes -268.
    ScopedPushPopMatrix const matrix(GL_MODELVIEW, 1.0, 1.0, static_cast<int>(offset.x()),
                                     static_cast<int>(offset.y()));
    ScopedEnableRestore const rectangleTextures(GL_TEXTURE_RECTANGLE_ARB);
    // Under GL's default texture environment the current colour multiplies each texel; white
    // leaves the caption's colours as they were painted.
    ScopedColor4f const white(1.0f, 1.0f, 1.0f, 1.0f, false);
    m_texture->bind();
    drawCaptionQuad();
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
}

} // namespace VtRenderLib
