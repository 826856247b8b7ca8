#include "export/MoviePictures.h"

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
    try {
        // Exports play through: the next picture decodes while this one is encoded, on as many
        // threads as the ffmpeg program decodes with.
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
    if (m_prepared.valid() || m_decoders.count(picture.path) != 0)
        return;
    m_preparedPath = picture.path;
    m_prepared = std::async(std::launch::async, [picture] {
        Decoder decoder = open(picture.path);
        if (decoder)
            decoder->sourcePictureAtTime(picture.numerator, picture.denominator);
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
