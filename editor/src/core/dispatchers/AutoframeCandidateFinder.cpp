/*
 * Filters the queued clips down to movies with valid recording metadata and an online source.
 * getResults sends a private dispatcher to each queued clip, and that dispatcher inserts the clips
 * that pass into the finder's result set. The queue is kept between calls while the results are
 * rebuilt, so a later call covers the earlier clips again.
 */
#include "editor/core/dispatchers/AutoframeCandidateFinder.h"

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/UnifiedMedia.h"

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// Three things must hold: the attribute exists, it holds metadata, and that metadata reports
// itself valid. The value is fetched once, so the null test and the validity test see the same
// object.
bool hasValidMetaData(std::shared_ptr<VMFile::ScreenMetaDataAttribute const> const& attribute) {
    if (!attribute)
        return false;
    std::shared_ptr<ScreenMetaData const> const metaData = attribute->value();
    return metaData && metaData->isValid();
}

bool isOnline(std::shared_ptr<Source const> const& source) {
    return source && source->isOnline();
}

// Clip kinds without an override here add nothing to the results. The result set is borrowed and
// must outlive the query.
class AutoframeCandidateQuery : public NullConstMediaDispatcher {
public:
    explicit AutoframeCandidateQuery(AutoframeCandidateFinder::Results* results) : m_results(results) {}

    void dispatchMedia(std::shared_ptr<ScreenVMFile const> media) override { handleVMFile(media); }
    void dispatchMedia(std::shared_ptr<StandardVMFile const> media) override { handleVMFile(media); }

    // The joined clip's recording is that of its movie part.
    void dispatchMedia(std::shared_ptr<UnifiedMedia const> media) override {
        std::shared_ptr<VMFile::ScreenMetaDataAttribute const> attribute;
        media->accessInternals([&attribute](std::shared_ptr<AudioMedia const> const&,
                                            std::shared_ptr<VisualMedia const> const& visual) {
            // A joined clip whose picture is a still fails this cast, so the attribute stays null
            // and the clip is turned down below.
            if (auto const movie = std::dynamic_pointer_cast<VMFile const>(visual))
                attribute = movie->screenMetaData();
        });
        if (!hasValidMetaData(attribute))
            return;
        // The source is looked up from the joined clip as a whole, through its own dispatcher,
        // whereas the metadata came from the movie part.
        SourceForMediaDispatcher source;
        media->receiveDispatcher(&source);
        // What goes in is the joined clip, not its inner movie, so callers get back the clip they
        // queued.
        if (isOnline(source.source()))
            m_results->insert(std::static_pointer_cast<VisualMedia const>(media));
    }

private:
    void handleVMFile(std::shared_ptr<VMFile const> const& media) {
        if (hasValidMetaData(media->screenMetaData()) && isOnline(media->source()))
            m_results->insert(media);
    }

    AutoframeCandidateFinder::Results* m_results;
};

} // namespace

void AutoframeCandidateFinder::addQuery(std::shared_ptr<Media const> media) {
    m_queries.push_back(std::move(media));
}

// The returned reference is to the member set, so the next call changes what an earlier caller
// still holds.
AutoframeCandidateFinder::Results const& AutoframeCandidateFinder::getResults() {
    m_results.clear();
    AutoframeCandidateQuery query(&m_results);
    // Null entries are accepted by addQuery and passed over here.
    for (auto const& media : m_queries)
        if (media)
            media->receiveDispatcher(&query);
    return m_results;
}

} // namespace VtEditor
