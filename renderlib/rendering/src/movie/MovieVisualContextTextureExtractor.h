// The texture extractors that take a movie's pictures through an OpenGL-texture visual context
// and copy each into a framebuffer texture of the size asked for, with the helpers of that copy.
// Only the variant whose movie moves between threads exists here: movies decode with FFmpeg or a
// codec component, and both may be driven from any thread. Render thread, context current.
#pragma once

#include "rendering/movie/MovieTextureExtractor.h"

#include <memory>
#include <string>

namespace VtRenderLib {

class FBOContext;
class OpenGLTextureBuffer;
class SharedCGLData;

class MovieVisualContextTextureExtractor : public MovieTextureExtractor {
public:
    // Opens the file for pictures of width x height. Throws VtRenderLibException when the file
    // is no movie or picture ("Error creating FSRef"), when its pictures have no decoder
    // (UndecodablePicturesException) or when the visual context cannot be made.
    static std::unique_ptr<MovieVisualContextTextureExtractor>
    create(std::string const& path, std::shared_ptr<SharedCGLData> const& sharedData, int width, int height);

    // Draws the image's sourceWidth x sourceHeight area scaled onto width x height of the
    // framebuffer's texture, made or grown as needed. False, drawing nothing, for a width of 0 or
    // less, no image or an empty source.
    static bool writeTexureToFrameBuffer(bool premultiply, OpenGLTextureBuffer const* image,
                                         float sourceWidth, float sourceHeight, int width, int height,
                                         FBOContext& framebuffer, SharedCGLData& sharedData);
    // The same with the source size taken from the coordinates, which then describe the written
    // texture; untouched when nothing was written.
    static bool writeTexureToFrameBufferAndFixCoordinates(bool premultiply, OpenGLTextureBuffer const* image,
                                                          TextureCoordinates& coordinates, int width,
                                                          int height, FBOContext& framebuffer,
                                                          SharedCGLData& sharedData);
    // Coordinates of another size become a box of width x height with their orientation.
    static void fixTextureCoordinatesToRequested(TextureCoordinates& coordinates, int width, int height);
};

} // namespace VtRenderLib
