/*
 * Opens the decoder and turns request messages into calls on it. Getters emit their reply as a
 * heap object that travels with the message, while setters take the payload out of the message and
 * send no reply. The result tells the actor whether its decoded chunks still fit the position.
 * Exceptions from the extractor are not caught in answerExtractorRequest() and reach the actor
 * that called it.
 */
#include "audiosiphon/ExtractorRequests.h"

#include "audiosiphon/ExtractorMessages.h"
#include "audiosiphon/SynchronousMovieAudioExtractor.h"
#include "vtlog/Log.h"

namespace AudioSiphon {

std::unique_ptr<SynchronousMovieAudioExtractor> openDecoder(Movie movie, char const* actorName) {
    // Turns the exception into null, so a movie that cannot be decoded does not end the actor's
    // thread.
    try {
        return std::unique_ptr<SynchronousMovieAudioExtractor>(
            SynchronousMovieAudioExtractor::createOffMainThread(movie));
    } catch (std::exception const& e) {
        VtLog::error(actorName, ": cannot extract audio: ", e.what());
        return nullptr;
    }
}

ExtractorRequest answerExtractorRequest(Cueline::Actor& actor, MovieAudioExtractor& extractor,
                                        Cueline::Message* message) {
    switch (message->code) {
    case kGetChannelLayout:
        actor.emit(kChannelLayout,
                   Cueline::unique_ptr<SoloBuffer<AudioChannelLayoutWrapper>>(
                       new SoloBuffer<AudioChannelLayoutWrapper>{extractor.getAudioChannelLayout()}));
        return ExtractorRequest::Answered;
    case kSetChannelLayoutTag:
        // A message without a payload of this type leaves the extractor as it is and still counts
        // as answered.
        if (auto tag = takePayload<SoloBuffer<std::uint32_t>>(message))
            extractor.setAudioChannelLayout(tag->value);
        return ExtractorRequest::Answered;
    case kSetChannelLayout:
        if (auto layout = takePayload<SoloBuffer<AudioChannelLayoutWrapper>>(message))
            extractor.setAudioChannelLayout(layout->value);
        return ExtractorRequest::Answered;
    case kGetStreamDescription:
        actor.emit(kStreamDescription, Cueline::unique_ptr<SoloBuffer<AudioStreamBasicDescription>>(
                                           new SoloBuffer<AudioStreamBasicDescription>{
                                               extractor.getAudioStreamBasicDescription()}));
        return ExtractorRequest::Answered;
    case kSetStreamDescription:
        if (auto format = takePayload<SoloBuffer<AudioStreamBasicDescription>>(message))
            extractor.setAudioStreamBasicDescription(format->value);
        return ExtractorRequest::Answered;
    case kSetLocation: {
        auto const position = takePayload<SoloBuffer<std::int64_t>>(message);
        // Nothing was moved, so the actor must not be told to drop its chunks.
        if (!position)
            return ExtractorRequest::Answered;
        extractor.setExtractionLocation(position->value);
        return ExtractorRequest::Moved;
    }
    case kGetLocation:
        actor.emit(kLocation, Cueline::unique_ptr<SoloBuffer<std::int64_t>>(
                                  new SoloBuffer<std::int64_t>{extractor.extractionLocation()}));
        return ExtractorRequest::Answered;
    // The message is untouched here, so the actor can still take its payload.
    default:
        return ExtractorRequest::NotOurs;
    }
}

} // namespace AudioSiphon
