/*
 * Loads a set of cursor images up front through a Reader that lives only during the call, and
 * afterwards answers lookups from a map.
 */
#include "krycursordata/CursorImages.h"

#include "krycursordata/CrossPlatformReader.h"

#include <exception>

namespace KryCursorData {

std::shared_ptr<CursorImages const> CursorImages::read(std::string const& path,
                                                       std::vector<std::uint64_t> const& ids) {
    auto images = std::make_shared<CursorImages>();
    std::unique_ptr<Reader> const reader = CrossPlatformReader::create(path);
    if (!reader)
        return images;
    images->m_opened = true;
    images->m_format = reader->format();
    try {
        // Each lookup searches the file from its start, so repeated ids are skipped: 7, 7, 9 costs
        // two searches. An id without an image gets a null entry. An exception ends the loop,
        // leaving later ids unread.
        for (std::uint64_t const id : ids)
            if (!images->m_images.count(id))
                images->m_images[id] = reader->cursorData(id);
    } catch (std::exception const& e) {
        images->m_error = e.what();
    }
    return images;
}

std::shared_ptr<CursorData> CursorImages::image(std::uint64_t id) const {
    auto const found = m_images.find(id);
    return found == m_images.end() ? nullptr : found->second;
}

} // namespace KryCursorData
