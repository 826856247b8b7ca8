#include "export/MoviePictures.h"

#include "rendering/core/VtRenderLibException.h"
#include "rendering/platform/MovieFrameDecoder.h"
#include "vtlog/Log.h"

namespace VtRenderLib {

MoviePictures::MoviePictures() = default;

MoviePictures::~MoviePictures() = default;

std::shared_ptr<SourcePicture const> MoviePictures::picture(MoviePicture const& picture) {
    auto found = m_decoders.find(picture.path);
    if (found == m_decoders.end()) {
        std::unique_ptr<MovieFrameDecoder> decoder;
        try {
            // Exports play through: the next picture decodes while this one is encoded, on as many
            // threads as the ffmpeg program decodes with.
            decoder = std::make_unique<MovieFrameDecoder>(
                picture.path, MovieFrameDecoder::Pictures::kRequired, MovieFrameDecoder::Threads::kSeveral);
            decoder->setDecodeAhead(true);
        } catch (VtRenderLibException const& error) {
            VtLog::debug("MoviePictures: drawing the pictures of ", picture.path, ": ", error.what());
        }
        found = m_decoders.emplace(picture.path, std::move(decoder)).first;
    }
    if (!found->second)
        return nullptr;
    return found->second->sourcePictureAtTime(picture.numerator, picture.denominator);
}

} // namespace VtRenderLib
