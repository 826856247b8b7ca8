/*
 * Moves captions between the project and caption files through the caption library, in both
 * directions. Export gathers the visible captions as millisecond points, converts their texts
 * where a handler applies, drops blank ones, trims overlaps and hands the rest to the factory.
 * Import runs the other way: the factory reads the file, handleList stores the points in m_points,
 * and these are merged, limited to the last tick and converted. Only then does createCaptionMedia
 * have clean points to turn into a clip, so it must follow a successful read that was not
 * cancelled. Both directions clear the last error first and turn runtime errors into a false
 * result with a message.
 */
#include "editor/core/captions/CaptionLibController.h"

#include "editor/core/application/Veltrano.h"
#include "editor/core/captions/CaptionTimes.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Timeline.h"
#include "vtlog/Log.h"

#include <cstdio>
#include <locale>
#include <stdexcept>

namespace VtEditor {

using CapscribeNS::CAPTION_POINT;
using CapscribeNS::CAPTION_SPEC;

// The factory receives this object while the handler and selector members, declared after it, are
// still unset. Its constructor must therefore not call back into the controller.
CaptionLibController::CaptionLibController(std::shared_ptr<VtMediaLib::Project const> project,
                                           RTFHandler* rtfHandler, CaptionLanguageSelector* languageSelector)
    : m_project(std::move(project)), m_factory(std::make_unique<CapscribeNS::CapscribeFactory>(this)),
      m_rtfHandler(rtfHandler), m_languageSelector(languageSelector) {}

CaptionLibController::~CaptionLibController() = default;

// ----- times and positions ---------------------------------------------------------------------------

long long CaptionLibController::convertVtRationalToMSTime(VtMediaLib::SafeRational const& ticks) const {
    return CaptionTimes::millisecondsFromTicks(ticks, m_project->editRate());
}

// Ticks depend on the project's edit rate. Merging and limiting compare times through this
// conversion, the same one captionMediaFromPoints uses, so they agree with where the keyframes
// will land.
long long CaptionLibController::convertMSToVtTime(long long milliseconds) const {
    return CaptionTimes::ticksFromMilliseconds(milliseconds, m_project->editRate());
}

// Only two positions exist on this side: whatever is not CP_TOP becomes Lower, so other library
// positions do not survive a round trip.
int CaptionLibController::positionCapscribeToMediaLib(CapscribeNS::CP_VERTPOS position) {
    return position == CapscribeNS::CP_TOP ? VtMediaLib::CaptionData::Upper : VtMediaLib::CaptionData::Lower;
}

CapscribeNS::CP_VERTPOS CaptionLibController::positionMediaLibToCapscribe(int position) {
    return position == VtMediaLib::CaptionData::Upper ? CapscribeNS::CP_TOP : CapscribeNS::CP_BOTTOM;
}

// Narrows two indices from both ends instead of copying the text. Two spaces, "&nbsp;" and one
// space give first 2 and last 8, and the six characters between match. Two "&nbsp;" in a row do
// not count as blank.
bool CaptionLibController::isLogicallyBlank(std::string const& text) {
    std::locale const locale;
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::isspace(text[first], locale))
        ++first;
    while (last > first && std::isspace(text[last - 1], locale))
        --last;
    return first == last || text.compare(first, last - first, "&nbsp;") == 0;
}

// ----- writing -----------------------------------------------------------------------------------------

CaptionLibController::Points CaptionLibController::createCaptionList() const {
    Points points;
    auto const mixer = Veltrano::unifiedMixer(m_project);
    // Without a mixer the list is empty, which writeCaptionsToFile reports as a timeline that
    // shows no captions.
    if (!mixer)
        return points;
    VtMediaLib::ActiveMediaCaptionRangeFinder finder(mixer, {});
    std::string const language = CaptionTimes::captionLanguageCode(*m_project);
    auto const visible = finder.allActiveMediaCaptionKeyFrames();
    for (auto const& caption : *visible) {
        // The caption's start counts from its clip, so the clip's place on the track is added: a
        // caption at 30 in a clip starting at 100 starts at 130.
        VtMediaLib::SafeRational const start = caption.start + caption.media->trackRange().start();
        CAPTION_POINT point;
        point.start = convertVtRationalToMSTime(start);
        // The end is converted, not the duration, so that captions that meet stay met.
        point.duration = convertVtRationalToMSTime(start + caption.duration) - point.start;
        point.text = caption.keyFrame->value().text();
        point.language = language;
        point.vertPos = positionMediaLibToCapscribe(caption.keyFrame->value().position());
        points.push_back(std::move(point));
    }
    return points;
}

CAPTION_SPEC CaptionLibController::captionSpecFromProject() const {
    // The library's defaults are the base, and they are returned unchanged when the project has no
    // timeline or the timeline no caption settings.
    CAPTION_SPEC spec = m_factory->getDefaultSpec();
    auto const timeline = m_project->timeline();
    auto const settings = timeline ? timeline->captionAttributes() : nullptr;
    if (!settings)
        return spec;
    spec.fontName = settings->fontNameAttr()->value();
    spec.fontSize = settings->fontSizeAttr()->value();
    // The library's colour fields take the 0-255 components as they are.
    VtMediaLib::Color const foreground = settings->foregroundColorAttr()->value();
    VtMediaLib::Color const background = settings->backgroundColorAttr()->value();
    spec.fgRed = foreground.red();
    spec.fgGreen = foreground.green();
    spec.fgBlue = foreground.blue();
    spec.bgRed = background.red();
    spec.bgGreen = background.green();
    spec.bgBlue = background.blue();
    // Opacity is a fraction, unlike the colours: alpha 255 gives 1.0 and 51 gives 0.2. The divisor
    // is a double so that the division does not truncate.
    spec.bgOpacity = background.alpha() / 255.0;
    return spec;
}

// Each point is compared only with its successor, so the points must be in start order; the last
// one is never shortened. A point at 1000 lasting 3000 before one at 2500 is cut to 1500. Should
// the next one start at the same time or earlier, the duration becomes 0 rather than negative.
void CaptionLibController::fixCaptionDurations(Points& points) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i].start + points[i].duration > points[i + 1].start)
            points[i].duration = std::max<std::int64_t>(0, points[i + 1].start - points[i].start);
}

bool CaptionLibController::writeCaptionsToFile(std::string const& path) {
    m_lastError.clear();
    try {
        Points points = createCaptionList();
        if (points.empty()) {
            m_lastError = "the timeline shows no captions";
            return false;
        }
        int const type = m_factory->getFileTypeFromName(path);
        CAPTION_SPEC const spec = captionSpecFromProject();
        // Only these two types get converted texts; the others are written with the text as it
        // stands in the project. This runs before the blank test, so a text that the handler
        // reduces to nothing is dropped too.
        if (m_rtfHandler && (type == CapscribeNS::CS_TYPE_SRT || type == CapscribeNS::CS_TYPE_SAMI))
            for (CAPTION_POINT& point : points)
                point.text = m_rtfHandler->modifyRTF(point.text);
        // Blank captions are the slots between spoken texts: no cue of their own.
        Points cues;
        for (CAPTION_POINT& point : points)
            if (!isLogicallyBlank(point.text))
                cues.push_back(std::move(point));
        if (cues.empty()) {
            m_lastError = "every caption the timeline shows is blank";
            return false;
        }
        // Overlaps are trimmed after blanks are gone, so a cue is measured against the next spoken
        // one. A cue from 0 to 5000 with a blank at 3000 and the next text at 6000 keeps its full
        // length.
        fixCaptionDurations(cues);
        // The handler has made a SAMI file's texts mark-up already: the library keeps its tags.
        int const result = m_factory->writeFile(path, cues, spec,
                                                m_rtfHandler && type == CapscribeNS::CS_TYPE_SAMI
                                                    ? CapscribeNS::SamiText::Markup
                                                    : CapscribeNS::SamiText::Plain);
        m_lastError = m_factory->lastError();
        return result == CapscribeNS::CS_OK;
    } catch (std::runtime_error const& error) {
        VtLog::warn("exception while writing captions: ", error.what());
        m_lastError = error.what();
        return false;
    }
}

// ----- reading -----------------------------------------------------------------------------------------

bool CaptionLibController::readCaptionsFromFile(std::string const& path) {
    // The counters are reset with the error, so skippedCaptions and firstSkippedCaption speak of
    // this read only.
    m_lastError.clear();
    m_pastLastTick = 0;
    m_firstPastLastTick.clear();
    try {
        // The mark-up of a SAMI file's captions only where the handler turns it into styled text;
        // whoever shows the texts as they come gets them plain.
        bool const convertsSami =
            m_rtfHandler && m_factory->getFileTypeFromName(path) == CapscribeNS::CS_TYPE_SAMI;
        int const result = m_factory->readFile(path, convertsSami ? CapscribeNS::SamiText::Markup
                                                                  : CapscribeNS::SamiText::Plain);
        m_cancelled = result == CapscribeNS::CS_CANCELLED;
        // Cancelling counts as success with no error text, and the points are not processed.
        // Callers must ask isCancelled before they go on to make a clip.
        if (m_cancelled)
            return true;
        if (result != CapscribeNS::CS_OK) {
            m_lastError = m_factory->lastError();
            return false;
        }
        // Merging comes first because it adds durations together and can move a caption's end
        // later; the limit has to see the final ends.
        mergeCaptionsAtSameVtTime(m_points);
        keepWithinLastTick(m_points);
        // When the limit has removed every point, its note about the first one becomes the error.
        if (m_points.empty()) {
            m_lastError = m_firstPastLastTick;
            return false;
        }
        // Converting after the merge lets the handler see a merged caption's text as a whole,
        // including the line break between its parts.
        if (convertsSami)
            for (CAPTION_POINT& point : m_points)
                point.text = m_rtfHandler->modifyRTF(point.text);
        return true;
    } catch (std::runtime_error const& error) {
        VtLog::warn("exception while reading captions: ", error.what());
        m_lastError = error.what();
        return false;
    }
}

// Looks back only at the last point kept, so it relies on points in start order. The first point
// of a group keeps its start and position. "A" followed by "B" gives two lines, while a blank text
// on either side gives way to the other without adding an empty line.
void CaptionLibController::mergeCaptionsAtSameVtTime(Points& points) const {
    Points merged;
    for (CAPTION_POINT& point : points) {
        if (!merged.empty() && convertMSToVtTime(merged.back().start) == convertMSToVtTime(point.start)) {
            CAPTION_POINT& first = merged.back();
            if (isLogicallyBlank(first.text))
                first.text = point.text;
            else if (!isLogicallyBlank(point.text))
                first.text += "\n" + point.text;
            // Durations are summed, even for a blank partner: 400 and 600 become 1000. If that
            // reaches into the next caption, fixCaptionDurations below cuts it back.
            first.duration += point.duration;
            continue;
        }
        merged.push_back(std::move(point));
    }
    points = std::move(merged);
    fixCaptionDurations(points);
}

namespace {

// A caption file's time: hours, minutes, seconds and milliseconds, as SRT writes it.
std::string captionFileTime(long long milliseconds) {
    // 3723004 becomes "01:02:03,004". Hours are not wrapped, so long times simply take more
    // digits.
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld", milliseconds / 3600000,
                  milliseconds / 60000 % 60, milliseconds / 1000 % 60, milliseconds % 1000);
    return text;
}

} // namespace

// Compares in ticks, not milliseconds, since the limit is a tick. A point ending exactly on the
// last tick is kept whole, while one starting exactly on it is left out.
void CaptionLibController::keepWithinLastTick(Points& points) {
    long long const lastTick = VtMediaLib::DocumentRanges::lastTick;
    long long const lastTime = convertVtRationalToMSTime(VtMediaLib::SafeRational(lastTick));
    // Counts each affected point but describes only the first. It quotes the point's end, so it
    // must be called before the duration is changed.
    auto const note = [&](CAPTION_POINT const& point, std::string const& what) {
        if (m_pastLastTick++ == 0)
            m_firstPastLastTick = "the caption at " + captionFileTime(point.start) + " runs to " +
                                  captionFileTime(point.start + point.duration) +
                                  ", past the last time a project holds, " + captionFileTime(lastTime) +
                                  ": " + what;
    };
    Points kept;
    for (CAPTION_POINT& point : points) {
        if (convertMSToVtTime(point.start + point.duration) <= lastTick) {
            kept.push_back(std::move(point));
            continue;
        }
        if (convertMSToVtTime(point.start) >= lastTick) {
            note(point, "it was left out");
            continue;
        }
        note(point, "it was cut there");
        point.duration = lastTime - point.start;
        // Rounding to milliseconds can make lastTime convert back to a tick beyond the limit, so
        // the end is moved back one millisecond at a time until it fits. The loop stops at
        // duration 0, and such a point is still kept.
        while (point.duration > 0 && convertMSToVtTime(point.start + point.duration) > lastTick)
            --point.duration;
        kept.push_back(std::move(point));
    }
    points = std::move(kept);
}

std::shared_ptr<VtMediaLib::Caption> CaptionLibController::createCaptionMedia() {
    return captionMediaFromPoints(m_points, m_project);
}

// Expects points in time order with the latest end last, because the clip's length is taken from
// the end of the last point.
std::shared_ptr<VtMediaLib::Caption>
CaptionLibController::captionMediaFromPoints(Points const& points,
                                             std::shared_ptr<VtMediaLib::Project const> const& project) {
    using VtMediaLib::CaptionData;
    // Must come before front() and back(), which are undefined on an empty vector.
    if (points.empty())
        return {};
    auto const rate = project->editRate();
    auto ticks = [&](long long milliseconds) {
        return CaptionTimes::ticksFromMilliseconds(milliseconds, rate);
    };
    auto positionOf = [](CapscribeNS::CP_VERTPOS position) {
        return static_cast<CaptionData::Position>(positionCapscribeToMediaLib(position));
    };
    auto const& last = points.back();
    auto clip = std::make_shared<VtMediaLib::Caption>(
        std::string(), positionOf(points.front().vertPos), ticks(last.start + last.duration),
        std::weak_ptr<VtMediaLib::ThreadSafe const>(project), false);
    auto const captions = clip->captions();
    // Keyframes are addressed in parameter time, not clip ticks, so every time below passes
    // through this conversion.
    auto parameterTime = [&](long long t) {
        return clip->toParameterTime(captions, VtMediaLib::SafeRational(t));
    };
    // -1 means no caption came before, so no blank is put ahead of the first one.
    long long previousEnd = -1;
    long long const minimumGap = CaptionTimes::ticksForSeconds(2, rate);
    for (CAPTION_POINT const& point : points) {
        long long const start = ticks(point.start);
        long long const end = ticks(point.start + point.duration);
        CaptionData const data(point.text, positionOf(point.vertPos));
        // The clip already has a keyframe at 0, so this one is changed instead of added. A later
        // point also on tick 0 would replace the data again.
        if (start == 0) {
            captions->changeKeyFrame(parameterTime(0), data);
        } else if (!captions->hasKeyFrameAtTime(parameterTime(start))) {
            // If two seconds are 60 ticks, an end at 100 and a start at 161 get a blank at 100,
            // but a start at 160 gets none. The keyframe test matters for a previous point without
            // length: it ends on its own keyframe, which a blank must not hit.
            if (previousEnd != -1 && previousEnd != start && start - previousEnd > minimumGap &&
                !captions->hasKeyFrameAtTime(parameterTime(previousEnd)))
                captions->addKeyFrame(parameterTime(previousEnd),
                                      CaptionData(std::string(), positionOf(point.vertPos)),
                                      VtMediaLib::RationalTime(0));
            captions->addKeyFrame(parameterTime(start), data, VtMediaLib::RationalTime(0));
        }
        // Updated even when the point added no keyframe, so the next gap is measured from this
        // point's end.
        previousEnd = end;
    }
    return clip;
}

// ----- the library's callbacks -------------------------------------------------------------------------

int CaptionLibController::selectLanguage(std::vector<std::string> languages, bool&) {
    // Without a selector nobody is asked and 0 is returned.
    if (m_languageSelector)
        return m_languageSelector->selectLanguage(languages);
    VtLog::info("CaptionLibController::selectLanguage");
    return 0;
}

bool CaptionLibController::handleSpec(CAPTION_SPEC&) {
    VtLog::info("CaptionLibController::handleSpec");
    return true;
}

bool CaptionLibController::handleList(std::vector<CAPTION_POINT>& points, int) {
    VtLog::info("CaptionLibController::handleList");
    // Copies the points and replaces those of an earlier call; the library's own vector is left as
    // it was.
    m_points = points;
    return true;
}

bool CaptionLibController::handleWrite(std::string&) {
    VtLog::info("CaptionLibController::handleWrite");
    return false;
}

} // namespace VtEditor
