// Times exchanged with the caption and interchange libraries: whole milliseconds from ticks of the
// project's edit rate, computed exactly (no floating point, no rounding of the rate), truncated
// toward zero; ticks from milliseconds to the nearest tick, so that a tick written as milliseconds
// reads back as the same tick at any rate below 1000 ticks a second. Stateless; any thread.
#pragma once

#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/datatypes/SafeRational.h"

#include <string>

namespace VtMediaLib {
class Media;
class Project;
} // namespace VtMediaLib

namespace VtEditor {

class CaptionTimes {
public:
    using EditRate = VtMediaLib::ProjectEditRate::EditRate;

    // 0 for a rate of 0.
    static long long millisecondsFromTicks(VtMediaLib::SafeRational const& ticks, EditRate const& rate);
    // Ties go away from zero.
    static long long ticksFromMilliseconds(long long milliseconds, EditRate const& rate);
    // The ticks of `seconds` seconds, truncated toward zero.
    static long long ticksForSeconds(long long seconds, EditRate const& rate);
    // The ticks of half a second, truncated toward zero; at least 1.
    static long long ticksForHalfSecond(EditRate const& rate);
    // The edit rate of the project the clip belongs to; 30/1 for a clip of no project.
    static EditRate editRateOf(VtMediaLib::Media const& clip);

    // The language code of the captions the timeline's caption settings name: the language's code,
    // with "-" and its sub-code when it has one; "en-US" when no language of two or more letters is
    // set.
    static std::string captionLanguageCode(VtMediaLib::Project const& project);
};

} // namespace VtEditor
