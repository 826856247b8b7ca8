/*
 * Forwards the path and chunk size unchanged to the movie-based extractor's own factory and
 * returns its result.
 */
#include "audiosiphon/QueuedAudioExtractor.h"

#include "audiosiphon/QueuedAsynchronousMovieAudioExtractor.h"

namespace AudioSiphon {

QueuedAudioExtractor* QueuedAudioExtractor::create(std::string const& path, std::int32_t framesPerChunk) {
    return QueuedAsynchronousMovieAudioExtractor::create(path, framesPerChunk);
}

} // namespace AudioSiphon
