// Edits a clip that is on no track. A clip on a track is edited through its track, which applies the
// track's collision rules; this wrapper refuses a clip whose track still exists, at construction and
// again before every edit. Short-lived, on the editing thread inside a command.
#pragma once

#include <memory>

namespace VtMediaLib {

class Media;

class ParentlessMedia {
public:
    // ValueException "trying to edit parented media like a parentless media" for a clip on a track.
    explicit ParentlessMedia(std::shared_ptr<Media> media);

    void trimStart(long long tick);
    void trimEnd(long long tick);
    void setTrackStart(long long tick);

    static void assertParentless(std::shared_ptr<Media> const& media);

private:
    std::shared_ptr<Media> m_media;
};

} // namespace VtMediaLib
