// Lets a clip be edited only while it has a parent track: the tracks edit their clips through it.
// Refuses with ValueException "trying to edit a parentless media like a parented media" carrying
// the clip; whether the parent is the track that edits is not its concern. A short-lived value on
// the editing thread.
#pragma once

#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace VtMediaLib {

class Media;

class ParentedMedia {
public:
    explicit ParentedMedia(std::shared_ptr<Media> media);

    void assertParented() const;
    // Each checks first, then edits the held clip; the stretches return the factor the clip took.
    void move(long long offset);
    void trimStart(long long offset);
    void trimEnd(long long offset);
    double stretch(double factor);
    SafeRational rationalStretch(SafeRational factor);

private:
    std::shared_ptr<Media> m_media;
};

} // namespace VtMediaLib
