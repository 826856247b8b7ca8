// The decoded pictures of the movies a project shows, for frames that are exactly one movie picture:
// one decoder a file, opened when its first picture is asked for (or prepared for, or guessed),
// its pictures kept as the decoder makes them (YUV for nearly every movie). Used on the exporter's
// render thread only; a file opened ahead and a picture prepared for are made on a thread of their
// own meanwhile.
#pragma once

#include "rendering/movie/POVMFile.h"

#include <future>
#include <map>
#include <memory>
#include <string>

namespace VtRenderLib {

class MovieFrameDecoder;
struct SourcePicture;

class MoviePictures {
public:
    MoviePictures();
    // Waits for a prepared picture still being made.
    ~MoviePictures();
    MoviePictures(MoviePictures const&) = delete;
    MoviePictures& operator=(MoviePictures const&) = delete;

    // Opens the picture's file and decodes up to the picture on a thread of its own, while the
    // caller sets up the rest of the export: asking for it then finds it made. Does nothing for a
    // file already opened or while another picture is being prepared.
    void prepare(MoviePicture const& picture);
    // Opens the picture's file and decodes up to the picture on a thread of its own, before anything
    // can say that the export starts with it: the picture then prepared for or asked for, this one
    // or another of the file, goes on from there. Does nothing for a file already opened or while
    // another one is being opened or prepared.
    void openAhead(MoviePicture const& likely);
    // The picture, or null when its file cannot be decoded here (the frame is then drawn, which
    // reports the reason): a file that fails once is not tried again.
    std::shared_ptr<SourcePicture const> picture(MoviePicture const& picture);

private:
    using Decoder = std::unique_ptr<MovieFrameDecoder>;
    static Decoder open(std::string const& path);
    // Puts the prepared file's decoder among the others once it is made.
    void takePrepared();

    std::map<std::string, Decoder> m_decoders;
    std::string m_preparedPath;
    // Whether the file being prepared was opened ahead, with no picture of it named yet.
    bool m_openingAhead = false;
    std::future<Decoder> m_prepared;
};

} // namespace VtRenderLib
