/*
 * Decides for a single frame whether a decoded movie picture can stand in for drawing, by asking
 * the query, the decoder and the caller's test in turn. openAhead needs only the project, while
 * prepare and pictureAt need a query that can already answer.
 */
#include "export/PassThroughPictures.h"

#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtRenderLib {

PassThroughPictures::PassThroughPictures(FilePictureQuery query) : m_query(std::move(query)) {}

void PassThroughPictures::openAhead(VtMediaLib::Project const& project) {
    std::shared_ptr<VtMediaLib::VMFile const> movie;
    std::shared_ptr<VtMediaLib::Timeline::MediaList const> const shown =
        project.timeline()->allMediasAtTime(0);
    for (auto const& media : *shown) {
        if (!std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(media))
            continue;
        auto file = std::dynamic_pointer_cast<VtMediaLib::VMFile const>(media);
        // Anything else there is drawn over the movie, or instead of it.
        if (!file || movie)
            return;
        // The file is opened only if the loop finds no second visual clip. Timeline time 0 is
        // minus the start in clip time: a start of -12 asks for 12.
        movie = std::move(file);
    }
    // The frame at the timeline's start shows the clip's picture there, if any is passed through.
    if (movie)
        m_pictures.openAhead(POVMFile::filePictureOf(*movie, -movie->trackRange().start()));
}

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
    // Counted only once accepted; the earlier returns leave the frame to be drawn.
    ++m_count;
    return picture;
}

} // namespace VtRenderLib
