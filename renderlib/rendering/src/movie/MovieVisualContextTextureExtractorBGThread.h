// The texture extractor whose movie is opened on one thread and decoded on whichever thread
// renders: the movie is detached after opening and attached by each extraction. A picture that
// arrives at the size asked for and needs no premultiplying (it is opaque, or straight alpha was
// asked for) is handed out as the visual context's own texture, which keeps it until the next
// picture is uploaded into it; only the others are copied into the framebuffer texture. Made and
// used as MovieVisualContextTextureExtractor says.
#pragma once

#include "rendering/movie/MovieVisualContextTextureExtractor.h"

#include <memory>
#include <string>

namespace VtRenderLib {

class FBOContext;
class GenericTexture;
class QuicktimeMovie;
class VisualContextOpenGLTexture;

class MovieVisualContextTextureExtractorBGThread : public MovieVisualContextTextureExtractor {
public:
    // Null when the movie cannot leave the opening thread; throws what opening throws, and
    // VtRenderLibException "Unable to detach movie from current thread".
    static std::unique_ptr<MovieVisualContextTextureExtractorBGThread>
    create(std::string const& path, std::shared_ptr<SharedCGLData> const& sharedData, int width, int height);
    ~MovieVisualContextTextureExtractorBGThread() override;

    bool extractFrameAtTime(VtMediaLib::RationalTime const& time, bool premultiply) override;
    GLuint textureName() const override;
    PixelBuffer const* pictureNotInTexture() const override;
    GLuint textureNameAsItIs() const override;
    GLenum textureTarget() const override;
    TextureCoordinates textureCoordinates() const override { return m_coordinates; }
    bool textureIsFlipped() const override { return m_coordinates.textureIsFlipped(); }
    bool textureIsOpaque() const override { return m_opaque; }
    bool picturesAreOpaque() const override;
    void detachFromCurrentThreadIfNotAlready() const override;

    // The image's clean coordinates become the extractor's.
    void queryTextureInfo(OpenGLTextureBuffer const& image);

private:
    MovieVisualContextTextureExtractorBGThread(std::string path, std::shared_ptr<SharedCGLData> sharedData,
                                               int width, int height);
    bool init();

    // Whether the last picture written is the visual context's texture rather than the copy.
    // Whether the last picture written has full alpha everywhere.
    bool m_opaque = false;
    bool m_direct = false;
    GLuint m_directName = 0;
    // Not held: the visual context fills its texture again only when nobody else holds it.
    std::weak_ptr<GenericTexture> m_directTexture;
    GLenum m_directTarget = 0;
    std::shared_ptr<FBOContext> m_framebuffer;
    std::shared_ptr<QuicktimeMovie> m_movie;
    std::shared_ptr<VisualContextOpenGLTexture> m_visualContext;
    std::shared_ptr<SharedCGLData> m_sharedData;
    std::string m_path;
    int m_width;
    int m_height;
    TextureCoordinates m_coordinates;
};

} // namespace VtRenderLib
