#include "export/PassThroughPictures.h"

namespace VtRenderLib {

PassThroughPictures::PassThroughPictures(FilePictureQuery query, Accepts accepts)
    : m_query(std::move(query)), m_accepts(std::move(accepts)) {}

std::shared_ptr<SourcePicture const> PassThroughPictures::pictureAt(std::int64_t time) {
    std::optional<MoviePicture> const shown = m_query(time);
    if (!shown)
        return nullptr;
    std::shared_ptr<SourcePicture const> picture = m_pictures.picture(*shown);
    if (!picture || !m_accepts(*picture))
        return nullptr;
    ++m_count;
    return picture;
}

} // namespace VtRenderLib
