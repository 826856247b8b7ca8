// A texture showing an attributed string on a filled background with rounded corners (radius 8),
// the text inset from the edges; its first row is the top of the text. The captions draw with it.
// Owned by its creator; made and drawn with the OpenGL context current on the calling thread.
#pragma once

#include "rendering/core/Texture.h"
#include "rendering/platform/AttributedString.h"
#include "rendering/text/TextGeometry.h"

#include <memory>

namespace VtRenderLib {

class AttributedStringTexture : public Texture {
public:
    static constexpr double kCornerRadius = 8.0;

    AttributedStringTexture(std::shared_ptr<AttributedString const> string, TextColor const& background,
                            TextSize const& inset, float width, float height);

    // The float sizes rounded to whole pixels; 0 for sizes that are not positive.
    unsigned width() const override;
    unsigned height() const override;

    // The size of the rectangle the string uses when laid out in a column of that width.
    static TextSize sizeForAttributedString(std::shared_ptr<AttributedString const> const& string,
                                            float width);

protected:
    void drawTextureContent() override;

private:
    std::shared_ptr<AttributedString const> m_string;
    TextColor m_background;
    TextSize m_inset;
    float m_width;
    float m_height;
};

} // namespace VtRenderLib
