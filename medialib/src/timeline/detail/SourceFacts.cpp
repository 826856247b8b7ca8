/*
 * Answers the clips' questions about a source by forwarding each one and converting the result to
 * the plain type the clips use. Time range, track rectangle and XML number come from the source
 * itself, the rest from its file statistics, which must be present because their pointer is
 * dereferenced directly. Nothing is cached, so each call reads the source again.
 */
#include "medialib/timeline/detail/SourceFacts.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/VtMediaLibException.h"

#include <iterator>

namespace VtMediaLib {

// The result refers to the object the caller's pointer owns, so that pointer must outlive its use.
Source const& SourceFacts::require(std::shared_ptr<Source const> const& source, char const* clipKind) {
    if (!source)
        throw VtMediaLibException(std::string(clipKind) + " needs a source");
    return *source;
}

Range<long long> SourceFacts::timeRange(Source const& source) {
    return source.timeRange();
}

double SourceFacts::lowerMediaLimit(Source const& source) {
    // A double holds whole numbers exactly up to 2^53, so tick values within that range convert
    // without loss.
    return static_cast<double>(source.timeRange().start());
}

double SourceFacts::upperMediaLimit(Source const& source) {
    return static_cast<double>(source.timeRange().end());
}

int SourceFacts::trackType(Source const& source, unsigned track) {
    return static_cast<int>(source.mediaFileStats()->trackType(track));
}

unsigned SourceFacts::numChannels(Source const& source, unsigned track) {
    int const channels = source.mediaFileStats()->numChannels(track);
    // A negative count becomes 0; cast directly, -1 would turn into the largest unsigned value.
    return channels > 0 ? static_cast<unsigned>(channels) : 0u;
}

unsigned SourceFacts::bitDepth(Source const& source, unsigned track) {
    return static_cast<unsigned>(source.mediaFileStats()->bitDepth(track));
}

unsigned SourceFacts::sampleRate(Source const& source, unsigned track) {
    // The denominator is dropped: a rate of 44100/1 gives 44100.
    return source.mediaFileStats()->sampleRate(track).numerator();
}

Rect<float> SourceFacts::trackRect(Source const& source, unsigned track) {
    return source.trackRect(track);
}

Rect<int> SourceFacts::statsTrackRect(Source const& source, unsigned track) {
    return source.mediaFileStats()->trackRect(track);
}

std::vector<std::string> SourceFacts::sideDataFiles(Source const& source, unsigned track) {
    std::list<std::string> const& files = source.mediaFileStats()->metaData(track);
    // Copied into a vector, so the result stays valid independently of the statistics.
    return std::vector<std::string>(files.begin(), files.end());
}

std::string SourceFacts::trackFileName(Source const& source, unsigned track) {
    MediaFileStats const* stats = source.mediaFileStats();
    std::string const& own = stats->filename(track);
    return own.empty() ? stats->filename() : own;
}

std::string SourceFacts::containerFileName(Source const& source) {
    return source.mediaFileStats()->filename();
}

unsigned SourceFacts::xmlIdent(Source const& source, XMLOptions& options) {
    return source.xmlIdent(options);
}

void SourceFacts::writeSourceAttribute(std::shared_ptr<Source const> const& source, XMLOptions& options) {
    // The leading blank separates the attribute from what the tag already holds. The attribute is
    // written with or without a source.
    options.outStream() << " src=\"";
    if (source)
        options.outStream() << xmlIdent(*source, options);
    else
        options.outStream() << -1;
    options.outStream() << '"';
}

} // namespace VtMediaLib
