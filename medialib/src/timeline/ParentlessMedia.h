// Lets a clip be edited only while it has no parent track; the joined clip edits its inner clips
// through it. Refuses with ValueException "trying to edit parented media like a parentless media"
// carrying the clip. A short-lived value on the editing thread.
#pragma once

#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace VtMediaLib {

class Media;

class ParentlessMedia {
public:
    explicit ParentlessMedia(std::shared_ptr<Media> media);

    void assertParentless() const;
    // Each checks first, then edits the held clip.
    void move(long long offset);
    void setTrackStart(long long start);
    void trimStart(long long offset);
    void trimEnd(long long offset);
    // Answers what the clip's own stretch answers: its scalar as it now stands.
    double stretch(double factor);
    SafeRational rationalStretch(SafeRational factor);

private:
    std::shared_ptr<Media> m_media;
};

} // namespace VtMediaLib
