// What both extractor actors do alike with their decoder: open it, and answer the requests about format,
// channel layout and position from it. Called on the actor's thread only; the decoder and the actor
// stay the caller's.
#pragma once

#include "audiosiphon/MovieAudioExtractor.h"
#include "audiosiphon/SynchronousMovieAudioExtractor.h"
#include "cueline/Actor.h"

#include <memory>

namespace AudioSiphon {

using Cueline::takePayload;

// The decoder of the actor's thread for the movie, or null when the movie cannot be decoded: the failure
// is logged under `actorName` and the actor answers its callers with their fallbacks instead.
std::unique_ptr<SynchronousMovieAudioExtractor> openDecoder(Movie movie, char const* actorName);

// What became of a message handed to answerExtractorRequest.
enum class ExtractorRequest {
    NotOurs,  // another code: the actor handles it itself
    Answered, // handled; the extractor kept its position
    Moved,    // a seek was applied to the extractor
};

// Answers kGet*/kSet* for the channel layout, the stream description and the location with `extractor`,
// emitting the replies from `actor`.
ExtractorRequest answerExtractorRequest(Cueline::Actor& actor, MovieAudioExtractor& extractor,
                                        Cueline::Message* message);

} // namespace AudioSiphon
