#include "export/MoviePictures.h"

#include "moviewriter/platform/FFmpegLog.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/platform/MovieFrameDecoder.h"
#include "vtlog/Log.h"

namespace VtRenderLib {

MoviePictures::MoviePictures() = default;

MoviePictures::~MoviePictures() {
    if (m_prepared.valid())
        m_prepared.wait();
}

MoviePictures::Decoder MoviePictures::open(std::string const& path) {
    // A file that does not open is drawn as nothing, as the editor shows it offline, and the run that
    // reads the project has said so: FFmpeg's words about it go to the debug log with the reason.
    platform::QuietFFmpegLog const quiet;
    try {
        // Exports play through: the next picture decodes while this one is encoded, on several
        // threads.
        auto decoder = std::make_unique<MovieFrameDecoder>(path, MovieFrameDecoder::Pictures::kRequired,
                                                           MovieFrameDecoder::Threads::kSeveral);
        decoder->setDecodeAhead(true);
        return decoder;
    } catch (VtRenderLibException const& error) {
        VtLog::debug("MoviePictures: drawing the pictures of ", path, ": ", error.what());
        return nullptr;
    }
}

void MoviePictures::prepare(MoviePicture const& picture) {
    bool const goesOn = m_prepared.valid() && m_openingAhead && m_preparedPath == picture.path;
    if ((m_prepared.valid() && !goesOn) || m_decoders.count(picture.path) != 0)
        return;
    m_preparedPath = picture.path;
    m_openingAhead = false;
    // A file opened ahead goes on to the picture on the thread that opens it.
    m_prepared = std::async(std::launch::async, [opening = std::move(m_prepared), picture]() mutable {
        Decoder decoder = opening.valid() ? opening.get() : open(picture.path);
        if (decoder)
            decoder->sourcePictureAtTime(picture.numerator, picture.denominator);
        return decoder;
    });
}

void MoviePictures::openAhead(MoviePicture const& likely) {
    if (m_prepared.valid() || m_decoders.count(likely.path) != 0)
        return;
    m_preparedPath = likely.path;
    m_openingAhead = true;
    m_prepared = std::async(std::launch::async, [likely] {
        Decoder decoder = open(likely.path);
        if (decoder)
            decoder->sourcePictureAtTime(likely.numerator, likely.denominator);
        return decoder;
    });
}

void MoviePictures::takePrepared() {
    if (!m_prepared.valid())
        return;
    // The decoder's own errors while it decoded ahead come out here, as they would from picture().
    m_decoders.emplace(m_preparedPath, m_prepared.get());
}

std::shared_ptr<SourcePicture const> MoviePictures::picture(MoviePicture const& picture) {
    takePrepared();
    auto found = m_decoders.find(picture.path);
    if (found == m_decoders.end())
        found = m_decoders.emplace(picture.path, open(picture.path)).first;
    if (!found->second)
        return nullptr;
    return found->second->sourcePictureAtTime(picture.numerator, picture.denominator);
}

} // namespace VtRenderLib
