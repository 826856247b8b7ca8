// The decoded pictures of the movies a project shows, for frames that are exactly one movie picture:
// one decoder a file, opened when its first picture is asked for, its pictures kept as the decoder
// makes them (YUV for nearly every movie). Used on the exporter's render thread only.
#pragma once

#include "rendering/movie/POVMFile.h"

#include <map>
#include <memory>
#include <string>

namespace VtRenderLib {

class MovieFrameDecoder;
struct SourcePicture;

class MoviePictures {
public:
    MoviePictures();
    ~MoviePictures();
    MoviePictures(MoviePictures const&) = delete;
    MoviePictures& operator=(MoviePictures const&) = delete;

    // The picture, or null when its file cannot be decoded here (the frame is then drawn, which
    // reports the reason): a file that fails once is not tried again.
    std::shared_ptr<SourcePicture const> picture(MoviePicture const& picture);

private:
    std::map<std::string, std::unique_ptr<MovieFrameDecoder>> m_decoders;
};

} // namespace VtRenderLib
