#include "rendering/core/VisualContextOpenGLTexture.h"

#include "rendering/core/ScopedCleanupContext.h"
#include "rendering/core/VtRenderLibException.h"

namespace VtRenderLib {

namespace {

// Turns each picture into a texture of the context it was made for; holds a retain on it.
class OpenGLTextureHandle : public VisualContextHandle {
public:
    OpenGLTextureHandle(CGLContextObj context, CGLPixelFormatObj pixelFormat, int width, int height)
        : VisualContextHandle(width, height), m_context(cgl::retainContext(context)),
          m_pixelFormat(cgl::retainPixelFormat(pixelFormat)) {}
    ~OpenGLTextureHandle() override {
        if (m_texture) {
            // The kept texture is a name of this context: deleted there, whatever is current here.
            ScopedCleanupContext const own(m_context);
            m_texture.reset();
        }
        cgl::releaseContext(m_context);
        cgl::releasePixelFormat(m_pixelFormat);
    }

    // Texture rows count upwards: a picture uploaded bottom row first is upright, and is drawn
    // and copied without turning it over.
    bool takesBottomRowFirst() const override { return true; }
    // Textures filled B, G, R, A are stored as the framebuffers are: a picture shown one texel a
    // pixel is then copied as memory.
    bool takesBlueFirst() const override { return true; }

    int copyImage(CVImageBufferRef* image) override {
        if (image == nullptr)
            return kNoImage;
        // A texture made in another context would carry a name that means nothing here.
        if (cgl::currentContext() != m_context)
            return kWrongContext;
        std::shared_ptr<PixelBuffer const> const frame = takeFrame();
        if (!frame)
            return kNoImage;
        auto const width = static_cast<unsigned>(frame->width());
        auto const height = static_cast<unsigned>(frame->height());
        auto const order =
            frame->blueFirst() ? GenericTexture::PixelOrder::kBgra : GenericTexture::PixelOrder::kRgba;
        // The last texture is filled again when nobody holds its image any more: a movie hands
        // over a picture of the same size at every frame. It is filled on its first use, which a
        // picture copied straight to where it is shown never makes.
        if (m_texture && m_texture.use_count() == 1 && m_texture->width() == width &&
            m_texture->height() == height && m_texture->textureWidth() == width &&
            m_texture->textureHeight() == height && m_texture->pixelOrder() == order) {
            m_texture->deferUpload(frame);
        } else {
            m_texture = GenericTexture::create(width, height, frame->pixels(), order);
        }
        m_texture->setFlipped(frame->bottomRowFirst() ? GenericTexture::kNotFlipped
                                                      : GenericTexture::kFlipped);
        *image = std::make_shared<OpenGLTextureBuffer>(m_texture, frame->opaque());
        return 0;
    }

private:
    std::shared_ptr<GenericTexture> m_texture;
    CGLContextObj m_context;
    CGLPixelFormatObj m_pixelFormat;
};

} // namespace

VisualContextOpenGLTexture::VisualContextOpenGLTexture(CGLContextObj context, CGLPixelFormatObj pixelFormat,
                                                       int width, int height) {
    if (context == nullptr || pixelFormat == nullptr)
        throw VtRenderLibException("Error creating visual context");
    m_visualContext = std::make_shared<OpenGLTextureHandle>(context, pixelFormat, width, height);
}

VisualContextOpenGLTexture::~VisualContextOpenGLTexture() = default;

std::shared_ptr<PixelBuffer const> VisualContextOpenGLTexture::image(ImageSize const&) {
    return nullptr;
}

} // namespace VtRenderLib
