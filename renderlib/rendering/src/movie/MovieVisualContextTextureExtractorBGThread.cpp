/*
 * Opens a movie, detaches it from the opening thread, and on each extraction attaches it to the
 * rendering thread and moves it to the requested time. A new picture is either used straight from
 * the visual context's texture or copied into the extractor's framebuffer. m_direct records which
 * of the two holds the last picture, and the name, target and deferred-picture getters all follow
 * it, so they describe the same texture. When no new picture is written, the flag keeps its value
 * and the previous picture stays in use.
 */
#include "rendering/movie/MovieVisualContextTextureExtractorBGThread.h"

#include "rendering/core/FBOContext.h"
#include "rendering/core/GenericTexture.h"
#include "rendering/core/ImageBuffer.h"
#include "rendering/core/VisualContextOpenGLTexture.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/gl/ScopedCGLContextLock.h"
#include "rendering/movie/MoviesOpenedAhead.h"
#include "rendering/movie/QuicktimeMovie.h"
#include "rendering/shaders/SharedCGLData.h"

namespace VtRenderLib {

namespace {
// The status of a movie whose decoder cannot move between threads.
constexpr QTStatus kComponentNotThreadSafeErr = -2098;
} // namespace

// Only stores its arguments; init must succeed before any other method is used, since they rely on
// the movie, framebuffer and visual context it makes.
MovieVisualContextTextureExtractorBGThread::MovieVisualContextTextureExtractorBGThread(
    std::string path, std::shared_ptr<SharedCGLData> sharedData, int width, int height)
    : m_sharedData(std::move(sharedData)), m_path(std::move(path)), m_width(width), m_height(height) {}

MovieVisualContextTextureExtractorBGThread::~MovieVisualContextTextureExtractorBGThread() = default;

std::unique_ptr<MovieVisualContextTextureExtractorBGThread>
MovieVisualContextTextureExtractorBGThread::create(std::string const& path,
                                                   std::shared_ptr<SharedCGLData> const& sharedData,
                                                   int width, int height) {
    // The constructor is private, so make_unique could not reach it.
    std::unique_ptr<MovieVisualContextTextureExtractorBGThread> extractor(
        new MovieVisualContextTextureExtractorBGThread(path, sharedData, width, height));
    if (!extractor->init())
        return nullptr;
    return extractor;
}

// Returns false only for a movie bound to its opening thread; other detach failures throw.
bool MovieVisualContextTextureExtractorBGThread::init() {
    m_framebuffer = std::make_shared<FBOContext>();
    // A movie opened ahead for this file saves opening it on the thread that builds the graph.
    m_movie = MoviesOpenedAhead::take(m_path);
    if (!m_movie)
        m_movie = std::make_shared<QuicktimeMovie>(m_path);
    {
        // The visual context is made on, and connected through, the shared GL context, so that
        // context stays locked for both steps.
        ScopedCGLContextLock const lock(m_sharedData->cglContextObj());
        m_visualContext = std::make_shared<VisualContextOpenGLTexture>(
            m_sharedData->cglContextObj(), m_sharedData->cglPixelFormatObj(), m_width, m_height);
        m_movie->setVisualContext(m_visualContext->visualContext());
    }
    // Done last, once the movie is fully set up, so that the first extraction can attach it on
    // whichever thread renders.
    QTStatus const status = m_movie->detachFromCurrentThreadIfNotAlready();
    if (status == kComponentNotThreadSafeErr)
        return false;
    if (status != kQTNoErr)
        throw VtRenderLibException("Unable to detach movie from current thread");
    return true;
}

bool MovieVisualContextTextureExtractorBGThread::extractFrameAtTime(VtMediaLib::RationalTime const& time,
                                                                    bool premultiply) {
    m_movie->attachToCurrentThreadIfNotAlready();
    // The time is a fraction of ticks, so multiplying the denominator by 30 turns it into seconds:
    // 45/1 becomes 45/30, or 1.5 seconds, and 45/2 becomes 45/60, or 0.75.
    VtMediaLib::SafeRational const& ticks = time.asRational();
    m_movie->setTime(
        QTMakeTime(ticks.numerator(), static_cast<long>(ticks.denominator() * kMovieTicksPerSecond)));
    // Asked again at a time whose picture did not come, the movie decodes again.
    if (!m_movie->isTaskedAtCurrentTime()) {
        // What was drawn so far (the frame's clearing) gets under way while the picture is made.
        glFlush();
        m_movie->task(0);
    }
    bool written = false;
    CVImageBufferRef image;
    if (m_visualContext->isNewImageAvailable(nullptr) &&
        m_visualContext->copyImageForTime(nullptr, &image) == 0 && image) {
        if (auto const texture = std::dynamic_pointer_cast<OpenGLTextureBuffer const>(image)) {
            // Must come before the size test and the copy, which both read m_coordinates.
            queryTextureInfo(*texture);
            // A copy would change nothing in such a picture: it is drawn from where it was uploaded.
            bool const asIs = static_cast<int>(m_coordinates.width()) == m_width &&
                              static_cast<int>(m_coordinates.height()) == m_height &&
                              (!premultiply || texture->opaque());
            if (asIs) {
                m_direct = written = true;
                m_directTexture = texture->texture();
                // Takes the name without forcing a picture still waiting in memory into the
                // texture; textureName does that when it is needed.
                m_directName = texture->texture()->textureIDAsItIs();
                m_directTarget = texture->target();
            } else {
                written = writeTexureToFrameBufferAndFixCoordinates(premultiply, texture.get(), m_coordinates,
                                                                    m_width, m_height, *m_framebuffer,
                                                                    *m_sharedData);
                // The switch to the framebuffer happens only once a copy was really made; after a
                // failed one the getters go on naming the earlier texture.
                m_direct = m_direct && !written;
            }
            // Copying and premultiplying keep an alpha of 255 everywhere.
            if (written)
                m_opaque = texture->opaque();
        }
    }
    m_visualContext->task();
    return written;
}

void MovieVisualContextTextureExtractorBGThread::queryTextureInfo(OpenGLTextureBuffer const& image) {
    m_coordinates = image.cleanTexCoords();
}

// For a picture used directly, asking the live texture for its name also puts a waiting picture
// into it. If the texture is already gone, the stored name is all that is left to return.
GLuint MovieVisualContextTextureExtractorBGThread::textureName() const {
    if (!m_direct)
        return m_framebuffer->textureID();
    if (auto const texture = m_directTexture.lock())
        return texture->textureID();
    return m_directName;
}

// Null after a copy, since the framebuffer already holds that picture. The pointer does not keep
// the texture alive: the lock taken here ends at return, so it is good only while the visual
// context or another owner holds the texture.
PixelBuffer const* MovieVisualContextTextureExtractorBGThread::pictureNotInTexture() const {
    auto const texture = m_direct ? m_directTexture.lock() : nullptr;
    return texture ? texture->deferredPicture() : nullptr;
}

GLuint MovieVisualContextTextureExtractorBGThread::textureNameAsItIs() const {
    return m_direct ? m_directName : m_framebuffer->textureID();
}

// Goes with the name: a direct texture may have another target than the framebuffer's, and binding
// needs the matching pair.
GLenum MovieVisualContextTextureExtractorBGThread::textureTarget() const {
    return m_direct ? m_directTarget : m_framebuffer->textureTarget();
}

// Asks the movie itself, not the last picture, so the answer is there before the first extraction.
bool MovieVisualContextTextureExtractorBGThread::picturesAreOpaque() const {
    return m_movie->movie().picturesHaveNoAlpha();
}

// The next extractFrameAtTime attaches the movie again, on whichever thread calls it.
void MovieVisualContextTextureExtractorBGThread::detachFromCurrentThreadIfNotAlready() const {
    m_movie->detachFromCurrentThreadIfNotAlready();
}

} // namespace VtRenderLib
