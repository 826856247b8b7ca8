/*
 * Draws a movie image into a framebuffer texture at the requested size, optionally multiplying
 * colours by alpha, and keeps the texture coordinates in step with the result. The helpers are
 * static and hold no state, so the caller supplies the framebuffer, the shared GL data and the
 * coordinates. create hands the opening of the movie to the background-thread extractor.
 */
#include "rendering/movie/MovieVisualContextTextureExtractor.h"

#include "rendering/core/FBOContext.h"
#include "rendering/core/ImageBuffer.h"
#include "rendering/core/OpenGLUtil.h"
#include "rendering/core/ScopedBasicOrthoState.h"
#include "rendering/core/ScopedBindFramebuffer.h"
#include "rendering/core/ScopedBindTexture.h"
#include "rendering/core/ScopedEnableRestore.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/core/VtRenderLibLimits.h"
#include "rendering/movie/MovieVisualContextTextureExtractorBGThread.h"
#include "rendering/shaders/AlphaMultiplyShader.h"
#include "rendering/shaders/ScopedShader.h"
#include "rendering/shaders/Shaders.h"
#include "rendering/shaders/SharedCGLData.h"

namespace VtRenderLib {

std::unique_ptr<MovieVisualContextTextureExtractor> MovieVisualContextTextureExtractor::create(
    std::string const& path, std::shared_ptr<SharedCGLData> const& sharedData, int width, int height) {
    // Our movies decode on any thread, so the extractor for movies kept on their opening thread is
    // never needed; a movie that could not move would be an error here.
    auto extractor = MovieVisualContextTextureExtractorBGThread::create(path, sharedData, width, height);
    // Null means only that the movie cannot leave its opening thread; other failures to open
    // arrive as exceptions from the call above.
    if (!extractor)
        throw VtRenderLibException("Unable to detach movie from current thread");
    return extractor;
}

bool MovieVisualContextTextureExtractor::writeTexureToFrameBuffer(
    bool premultiply, OpenGLTextureBuffer const* image, float sourceWidth, float sourceHeight, int width,
    int height, FBOContext& framebuffer, SharedCGLData& sharedData) {
    if (width <= 0 || image == nullptr || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    // Comes before the framebuffer is bound, because it makes or grows the texture that is drawn
    // into.
    framebuffer.updateTexture(static_cast<unsigned>(width), static_cast<unsigned>(height),
                              sharedData.cglContextObj(), sharedData.cglPixelFormatObj(),
                              VtRenderLibLimits::renderTextureSize());
    // With blending on, the picture would mix with what the texture held before instead of
    // replacing it. The scoped objects from here on are destroyed in reverse order at return.
    ScopedDisableRestore const blend(GL_BLEND);
    ScopedBasicOrthoState const ortho(width, height);
    ScopedBindFramebuffer const bound(framebuffer.fboID());
    ScopedBindTexture const texture(image->target(), image->name(), 0);
    AlphaMultiplyShader* shader = sharedData.shaders()->alphaMultiplyShader();
    shader->setAlphaMultiply(premultiply ? AlphaMultiplyShader::kPremultiply
                                         : AlphaMultiplyShader::kNoChange);
    ScopedShader const active(shader);
    OpenGLUtil::renderAndScaleQuadAtLLZero(sourceWidth, sourceHeight, width, height);
    // Submits the drawing without waiting for it to finish.
    glFlush();
    return true;
}

// The order matters: the draw takes its source size from the coordinates, and only then are they
// rewritten. A 1920 x 1080 picture drawn at 960 x 540 is read as 1920 x 1080, and afterwards the
// coordinates describe a 960 x 540 box.
bool MovieVisualContextTextureExtractor::writeTexureToFrameBufferAndFixCoordinates(
    bool premultiply, OpenGLTextureBuffer const* image, TextureCoordinates& coordinates, int width,
    int height, FBOContext& framebuffer, SharedCGLData& sharedData) {
    if (!writeTexureToFrameBuffer(premultiply, image, coordinates.width(), coordinates.height(), width,
                                  height, framebuffer, sharedData))
        return false;
    fixTextureCoordinatesToRequested(coordinates, width, height);
    return true;
}

void MovieVisualContextTextureExtractor::fixTextureCoordinatesToRequested(TextureCoordinates& coordinates,
                                                                          int width, int height) {
    // The sizes are compared as truncated integers, so coordinates 960.4 wide count as 960 and are
    // left as they are.
    if (static_cast<int>(coordinates.width()) == width && static_cast<int>(coordinates.height()) == height)
        return;
    // The orientation is carried over because the draw scales the picture and the reader of the
    // texture still needs to know which way up it is.
    if (coordinates.textureIsFlipped())
        coordinates.setAsFlippedBox(static_cast<float>(width), static_cast<float>(height));
    else
        coordinates.setAsBox(static_cast<float>(width), static_cast<float>(height));
}

} // namespace VtRenderLib
