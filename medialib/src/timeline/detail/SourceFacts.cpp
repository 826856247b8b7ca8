#include "timeline/detail/SourceFacts.h"

#include "datatypes/XMLOptions.h"
#include "exceptions/VtMediaLibException.h"

// Stand-in until the clip bin's Source lands on this branch.
namespace VtMediaLib {

namespace {
[[noreturn]] void unavailable() { throw VtMediaLibException("source statistics not available yet"); }
} // namespace

Range<long long> SourceFacts::timeRange(Source const&) { unavailable(); }
double SourceFacts::lowerMediaLimit(Source const&) { unavailable(); }
double SourceFacts::upperMediaLimit(Source const&) { unavailable(); }
int SourceFacts::trackType(Source const&, unsigned) { unavailable(); }
unsigned SourceFacts::numChannels(Source const&, unsigned) { unavailable(); }
unsigned SourceFacts::bitDepth(Source const&, unsigned) { unavailable(); }
unsigned SourceFacts::sampleRate(Source const&, unsigned) { unavailable(); }
Rect<float> SourceFacts::trackRect(Source const&, unsigned) { unavailable(); }
Rect<int> SourceFacts::statsTrackRect(Source const&, unsigned) { unavailable(); }
std::vector<std::string> SourceFacts::sideDataFiles(Source const&, unsigned) { unavailable(); }
std::string SourceFacts::trackFileName(Source const&, unsigned) { unavailable(); }
std::string SourceFacts::containerFileName(Source const&) { unavailable(); }
unsigned SourceFacts::xmlIdent(Source const&, XMLOptions&) { unavailable(); }

void SourceFacts::writeSourceAttribute(std::shared_ptr<Source const> const& source, XMLOptions& options)
{
    options.outStream() << " src=\"";
    if (source)
        options.outStream() << xmlIdent(*source, options);
    else
        options.outStream() << -1;
    options.outStream() << '"';
}

} // namespace VtMediaLib
