/*
 * Forwards the interface's static creators and movie openers to SynchronousMovieAudioExtractor, so
 * callers need only the interface header.
 */
#include "audiosiphon/MovieAudioExtractor.h"

#include "audiosiphon/SynchronousMovieAudioExtractor.h"

namespace AudioSiphon {

MovieAudioExtractor* MovieAudioExtractor::create(std::string const& path) {
    return SynchronousMovieAudioExtractor::create(path);
}

MovieAudioExtractor* MovieAudioExtractor::create(Movie movie) {
    return SynchronousMovieAudioExtractor::create(movie);
}

Movie MovieAudioExtractor::movieForPath(std::string const& path) {
    return SynchronousMovieAudioExtractor::movieForPath(path);
}

Movie MovieAudioExtractor::movieForSoundOf(std::string const& path) {
    return SynchronousMovieAudioExtractor::movieForSoundOf(path);
}

} // namespace AudioSiphon
