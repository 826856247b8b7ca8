/*
 * Gives the optional operations of Media a body that throws, so that a derived class only has to
 * write the pure virtual members before it can be created. Every throwing body hands its own
 * member's name to unsupported(), which builds the exception text from it. Only numLinks() does
 * real work, by walking whatever linkBegin() and linkEnd() the derived class supplies. An
 * exception from here therefore means that the clip's class did not override the member that was
 * called.
 */
#include "medialib/timeline/Media.h"

#include "medialib/exceptions/VtMediaLibException.h"

#include <string>

namespace VtMediaLib {

namespace {

// [[noreturn]] lets the non-void members below end without a return statement, since control never
// comes back from the call. operation must not be null, as it goes straight into a std::string;
// "trimEnd" gives "trimEnd is not supported by this clip".
[[noreturn]] void unsupported(char const* operation) {
    throw VtMediaLibException(std::string(operation) + " is not supported by this clip");
}

} // namespace

int Media::numLinks() const {
    // Being const, this picks the const iterator forms, so the project stays read-locked until the
    // loop ends. MediaForwarder overrides it with a count that needs no iterators.
    int count = 0;
    for (auto link = linkBegin(), end = linkEnd(); link != end; ++link)
        ++count;
    return count;
}
void Media::receiveDispatcher(ConstMediaDispatcher*) const {
    unsupported("receiveDispatcher");
}
void Media::receiveDispatcher(MediaDispatcher*) {
    unsupported("receiveDispatcher");
}
void Media::setParentTrack(std::weak_ptr<Track>) {
    unsupported("setParentTrack");
}
// Constness picks the overload: a call through a plain Media* lands here even when the class
// implements the const parentTrack().
std::weak_ptr<Track> Media::parentTrack() {
    unsupported("parentTrack");
}
void Media::addLink(std::shared_ptr<Media> const&) {
    unsupported("addLink");
}
void Media::removeLink(std::shared_ptr<Media> const&) {
    unsupported("removeLink");
}
bool Media::isLinkableWith(std::shared_ptr<Media const> const&) const {
    unsupported("isLinkableWith");
}
Range<long long> Media::trackRange() const {
    unsupported("trackRange");
}
Range<double> Media::mediaRange() const {
    unsupported("mediaRange");
}
Range<SafeRational> Media::rationalMediaRange() const {
    unsupported("rationalMediaRange");
}
double Media::minMediaStart() const {
    unsupported("minMediaStart");
}
double Media::maxMediaEnd() const {
    unsupported("maxMediaEnd");
}
SafeRational Media::minRationalMediaStart() const {
    unsupported("minRationalMediaStart");
}
SafeRational Media::maxRationalMediaEnd() const {
    unsupported("maxRationalMediaEnd");
}
double Media::scalar() const {
    unsupported("scalar");
}
Range<long long> Media::trackRangeWithMove(long long) const {
    unsupported("trackRangeWithMove");
}
Range<long long> Media::trackRangeWithTrimStart(long long) const {
    unsupported("trackRangeWithTrimStart");
}
Range<long long> Media::trackRangeWithTrimEnd(long long) const {
    unsupported("trackRangeWithTrimEnd");
}
Range<long long> Media::trackRangeWithStretch(double) const {
    unsupported("trackRangeWithStretch");
}
Range<long long> Media::trackRangeWithRationalStretch(SafeRational) const {
    unsupported("trackRangeWithRationalStretch");
}
double Media::findScalar(double) const {
    unsupported("findScalar");
}
SafeRational Media::findRationalScalar(SafeRational) const {
    unsupported("findRationalScalar");
}
// Throws instead of answering false, which a caller would take for a refused trim.
bool Media::validTrimStart(long long) const {
    unsupported("validTrimStart");
}
bool Media::validTrimEnd(long long) const {
    unsupported("validTrimEnd");
}
long long Media::trimStartLimit() const {
    unsupported("trimStartLimit");
}
long long Media::trimEndLimit() const {
    unsupported("trimEndLimit");
}
void Media::move(long long) {
    unsupported("move");
}
void Media::trimStart(long long) {
    unsupported("trimStart");
}
void Media::trimEnd(long long) {
    unsupported("trimEnd");
}
void Media::setTrackStart(long long) {
    unsupported("setTrackStart");
}
double Media::stretch(double) {
    unsupported("stretch");
}
SafeRational Media::rationalStretch(SafeRational) {
    unsupported("rationalStretch");
}
std::shared_ptr<MediaState> Media::state() const {
    unsupported("state");
}
std::shared_ptr<MediaState> Media::defaultState() const {
    unsupported("defaultState");
}
void Media::restoreState(std::shared_ptr<MediaState const> const&) {
    unsupported("restoreState");
}

} // namespace VtMediaLib
