// Running a click animation over a picture as the effect renderer does, with a real screen
// recording whose recorded clicks and cursor positions the test serves.
#pragma once

#include "EffectTestSupport.h"
#include "ScreenRecordingFixture.h"
#include "medialib/timeline/ScreenMetaDataProvider.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtRenderLibTest {

class ClickTest : public EffectTest {
protected:
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> provider() {
        return std::dynamic_pointer_cast<VtMediaLib::ScreenMetaDataProvider const>(
            std::shared_ptr<VtMediaLib::VisualMedia const>(recording.clip()));
    }

    // Runs the effect over the picture at the clip time; the result's pixels, bottom row first.
    // withProvider false hands the effect no recorded data.
    std::vector<Rgbaf> runAt(VtRenderLib::POShaderEffect& effect, TestPicture const& picture,
                             std::shared_ptr<VtMediaLib::GenericEffect const> const& model, long long time,
                             bool withProvider = true, GLuint* returned = nullptr) {
        auto const& fbo = m_shared->multiTextureFBO();
        fbo->updateTextures(picture.width(), picture.height());
        VtRenderLib::TextureEffectParams params;
        params.setCoordinatesAsBox(static_cast<float>(picture.width()), static_cast<float>(picture.height()));
        VtRenderLib::VisualEffectCursorSideEffect side;
        GLuint result = 0;
        {
            VtRenderLib::ScopedBasicOrthoState ortho(picture.width(), picture.height());
            result = effect.applyEffect(picture.texture(), fbo, recording.clip(),
                                        withProvider ? provider() : nullptr, &params, time, model, &side);
        }
        if (returned)
            *returned = result;
        m_resultWidth = picture.width();
        m_resultHeight = picture.height();
        return readTexture(result, m_resultWidth, m_resultHeight);
    }

    ScreenRecordingFixture recording;
};

} // namespace VtRenderLibTest
