/*
 * Converts between project ticks and the milliseconds of caption formats, and looks up the edit
 * rate and caption language those conversions and exports need. A rate is a fraction of ticks per
 * second, so conversions multiply first and divide once, in integers wide enough for the product.
 * Going to milliseconds truncates while coming back rounds to nearest, and the pair is meant to be
 * used together. Nothing is stored between calls, and missing data yields a default instead of an
 * error.
 */
#include "editor/core/captions/CaptionTimes.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"

#include <algorithm>

namespace VtEditor {

namespace {

// Quotient of a / b truncated toward zero, and rounded to nearest (ties away from zero).
__int128 truncated(__int128 a, __int128 b) {
    return a / b;
}
// Adds half a divisor to the magnitude, divides, then restores the sign. With a = -5 and b = 2,
// twice is 12, q is 12 / 4 = 3 and the result is -3. It needs a positive b.
__int128 nearest(__int128 a, __int128 b) {
    __int128 const twice = (a < 0 ? -2 * a : 2 * a) + b;
    __int128 const q = twice / (2 * b);
    return a < 0 ? -q : q;
}

} // namespace

long long CaptionTimes::millisecondsFromTicks(VtMediaLib::SafeRational const& ticks, EditRate const& rate) {
    // A zero numerator would make the divisor b zero.
    if (rate.numerator() == 0)
        return 0;
    // ticks = n / d; ms = n * 1000 * den / (d * num)
    __int128 const a = static_cast<__int128>(ticks.numerator()) * 1000 * rate.denominator();
    __int128 const b = static_cast<__int128>(ticks.denominator()) * rate.numerator();
    // At 30000/1001, tick 100 gives 100100000 / 30000, cut to 3336 ms; ticksFromMilliseconds turns
    // 3336 into 99.98, rounded to 100.
    return static_cast<long long>(truncated(a, b));
}

long long CaptionTimes::ticksFromMilliseconds(long long milliseconds, EditRate const& rate) {
    if (rate.denominator() == 0)
        return 0;
    __int128 const a = static_cast<__int128>(milliseconds) * rate.numerator();
    __int128 const b = static_cast<__int128>(1000) * rate.denominator();
    return static_cast<long long>(nearest(a, b));
}

long long CaptionTimes::ticksForSeconds(long long seconds, EditRate const& rate) {
    if (rate.denominator() == 0)
        return 0;
    // Multiplying before dividing keeps the fraction of the rate: 4 seconds at 30000/1001 give
    // 120000 / 1001, so 119 ticks.
    return static_cast<long long>(static_cast<__int128>(seconds) * rate.numerator() / rate.denominator());
}

long long CaptionTimes::ticksForHalfSecond(EditRate const& rate) {
    if (rate.denominator() == 0)
        return 1;
    // At 30000/1001 this is 30000 / 2002 = 14; at 1/1 the quotient is 0 and is raised to 1.
    return std::max<long long>(
        1, static_cast<long long>(rate.numerator() / (2 * static_cast<long long>(rate.denominator()))));
}

CaptionTimes::EditRate CaptionTimes::editRateOf(VtMediaLib::Media const& clip) {
    auto const* part = dynamic_cast<VtMediaLib::SubProject const*>(&clip);
    // Despite its name, projectMutex() gives a weak pointer here, and lock() yields a shared owner
    // or null. A null result passes through the cast and leads to the 30/1 default.
    auto const owner =
        part ? std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(part->projectMutex().lock())
             : nullptr;
    return owner ? owner->editRate() : EditRate(30, 1);
}

std::string CaptionTimes::captionLanguageCode(VtMediaLib::Project const& project) {
    std::string code;
    auto const timeline = project.timeline();
    auto const settings = timeline ? timeline->captionAttributes() : nullptr;
    auto const attribute = settings ? settings->languageAttr() : nullptr;
    VtMediaLib::Language language;
    if (attribute) {
        language = attribute->value();
        code = language.code();
    }
    if (code.size() < 2)
        return "en-US";
    if (!language.subCode().empty())
        code += "-" + language.subCode();
    return code;
}

} // namespace VtEditor
