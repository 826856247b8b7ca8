/*
 * Supplies a visual context whose handle uploads pictures as OpenGL textures. The constructor
 * refuses a null context or pixel format, and the handle it makes retains both for its own
 * lifetime. Each copyImage call takes one frame from the base class, uploads it into the current
 * context and passes the texture out in a buffer that owns it.
 */
#include "renderlib/core/VisualContextOpenGLTexture.h"

#include "renderlib/core/VtRenderLibException.h"

namespace VtRenderLib {

namespace {

// Turns each picture into a texture of the context it was made for; holds a retain on it.
class OpenGLTextureHandle : public VisualContextHandle {
public:
    OpenGLTextureHandle(CGLContextObj context, CGLPixelFormatObj pixelFormat, int width, int height)
        : VisualContextHandle(width, height), m_context(cgl::retainContext(context)),
          m_pixelFormat(cgl::retainPixelFormat(pixelFormat)) {}
    ~OpenGLTextureHandle() override {
        cgl::releaseContext(m_context);
        cgl::releasePixelFormat(m_pixelFormat);
    }

    int copyImage(CVImageBufferRef* image) override {
        if (image == nullptr)
            return kNoImage;
        // A texture made in another context would carry a name that means nothing here.
        if (cgl::currentContext() != m_context)
            return kWrongContext;
        // Taken only after the context check, so a call refused with kWrongContext leaves the
        // frame where it was. On each error return the caller's image stays unwritten.
        std::shared_ptr<PixelBuffer const> const frame = takeFrame();
        if (!frame)
            return kNoImage;
        auto texture = GenericTexture::create(static_cast<unsigned>(frame->width()),
                                              static_cast<unsigned>(frame->height()), frame->pixels());
        texture->setFlipped(GenericTexture::kFlipped);
        *image = std::make_shared<OpenGLTextureBuffer>(std::move(texture));
        return 0;
    }

private:
    CGLContextObj m_context;
    CGLPixelFormatObj m_pixelFormat;
};

} // namespace

VisualContextOpenGLTexture::VisualContextOpenGLTexture(CGLContextObj context, CGLPixelFormatObj pixelFormat,
                                                       int width, int height) {
    // Checked before the handle exists, so nothing has been retained when this throws.
    if (context == nullptr || pixelFormat == nullptr)
        throw VtRenderLibException("Error creating visual context");
    m_visualContext = std::make_shared<OpenGLTextureHandle>(context, pixelFormat, width, height);
}

VisualContextOpenGLTexture::~VisualContextOpenGLTexture() = default;

// Null for every size: pictures leave through the handle's copyImage as textures, not as pixel
// buffers.
std::shared_ptr<PixelBuffer const> VisualContextOpenGLTexture::image(ImageSize const&) {
    return nullptr;
}

} // namespace VtRenderLib
