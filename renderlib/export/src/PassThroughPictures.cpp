#include "export/PassThroughPictures.h"

namespace VtRenderLib {

PassThroughPictures::PassThroughPictures(FilePictureQuery query) : m_query(std::move(query)) {}

void PassThroughPictures::prepare(std::int64_t time) {
    if (std::optional<MoviePicture> const shown = m_query(time))
        m_pictures.prepare(*shown);
}

std::shared_ptr<SourcePicture const> PassThroughPictures::pictureAt(std::int64_t time,
                                                                    Accepts const& accepts) {
    std::optional<MoviePicture> const shown = m_query(time);
    if (!shown)
        return nullptr;
    std::shared_ptr<SourcePicture const> picture = m_pictures.picture(*shown);
    if (!picture || !accepts(*picture))
        return nullptr;
    ++m_count;
    return picture;
}

} // namespace VtRenderLib
