// The thumbnails of movie pictures that the timeline's clips show, shared by every clip of one file: a
// picture of the file at a time, at the size asked for, is decoded once (by a decoder of the file's
// own, scaled as it is converted, without the drawing context) and kept for every later ask of any
// clip that shows it, until the kept thumbnails pass their budget and the longest unasked go. Owned by
// a project window's preview; used on its render thread only.
#pragma once

#include "rendering/movie/POVMFile.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>

namespace VtRenderLib {

class CPBitmap;
class MovieFrameDecoder;

class MoviePictureThumbnails {
public:
    // The bytes of thumbnails kept, and the files whose decoders stay open.
    static constexpr std::size_t kKeptBytes = 24u << 20;
    static constexpr std::size_t kOpenFiles = 2;

    MoviePictureThumbnails();
    ~MoviePictureThumbnails();
    MoviePictureThumbnails(MoviePictureThumbnails const&) = delete;
    MoviePictureThumbnails& operator=(MoviePictureThumbnails const&) = delete;

    // The picture `height` pixels high (its width following the picture's aspect as the preview's
    // clip images do: floor(height x width / height + 1)), B, G, R, A with the top row first when
    // `topRowFirst`, else the bottom row first, colours multiplied by alpha; a copy of the one kept
    // when it was made before. Null when the file cannot be decoded or holds no such picture: the
    // caller draws it another way.
    std::unique_ptr<CPBitmap> thumbnail(MoviePicture const& picture, unsigned height, bool topRowFirst);
    // How many pictures the decoders have made so far: each thumbnail kept cost one.
    int decodedCount() const { return m_decoded; }

private:
    struct Kept;
    struct OpenFile;

    MovieFrameDecoder* decoderOf(std::string const& path);
    void keep(Kept kept);

    // Most recently asked first.
    std::list<Kept> m_kept;
    std::size_t m_keptBytes = 0;
    // Most recently used first.
    std::list<OpenFile> m_open;
    int m_decoded = 0;
};

} // namespace VtRenderLib
