// Tells whether a clip, or any clip inside it (groups at any depth, the two sides of a joined
// clip), shows a picture, plays sound or carries captions. Stateless; takes no lock (callers that
// may race with edits hold the project's read lock).
#pragma once

#include <memory>

namespace VtMediaLib {

class Media;

class MediaTypeFinder {
public:
    struct Result {
        bool hasVisual = false;
        bool hasAudio = false;
        bool hasCaption = false;
    };

    // The clip must be held by a shared pointer (it dispatches on itself).
    static Result find(std::shared_ptr<Media const> const& media);

    MediaTypeFinder() = delete;
};

} // namespace VtMediaLib
