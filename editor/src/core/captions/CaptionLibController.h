// The editor's side of the caption library: turns the project's visible captions into caption
// points and writes them to a caption file, and reads a caption file's points (cleaned up) into a
// new caption clip. One controller serves one import or one export, on the caller's stack; main
// thread.
#pragma once

#include "capscribe/CapscribeFactory.h"
#include "capscribe/ICaptionApp.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Caption;
class Project;
} // namespace VtMediaLib

namespace VtEditor {

class CaptionLanguageSelector;
class RTFHandler;

class CaptionLibController : public CapscribeNS::ICaptionApp {
public:
    using Points = std::vector<CapscribeNS::CAPTION_POINT>;

    // The handler and the selector may be null; neither is owned.
    CaptionLibController(std::shared_ptr<VtMediaLib::Project const> project, RTFHandler* rtfHandler,
                         CaptionLanguageSelector* languageSelector);
    ~CaptionLibController() override;
    CaptionLibController(CaptionLibController const&) = delete;
    CaptionLibController& operator=(CaptionLibController const&) = delete;

    // True when the file was read or the user cancelled the choice of language.
    bool readCaptionsFromFile(std::string const& path);
    bool isCancelled() const { return m_cancelled; }
    // A caption clip (on no track yet) holding the points read; empty when none were read.
    std::shared_ptr<VtMediaLib::Caption> createCaptionMedia();
    // The visible captions of the timeline, each caption that is not blank one cue. False when there
    // is no such caption or the file could not be written (then nothing is left at the path).
    bool writeCaptionsToFile(std::string const& path);
    // Why the last read or write failed, for the caller's report (empty when it did not).
    std::string const& lastError() const { return m_lastError; }
    // The captions the last read of a file left out because they could not be read, or that it cut
    // or left out because they run past the last tick a project holds: how many, and the first
    // one's line and fault (one the file's reader found before one past the last tick).
    int skippedCaptions() const { return m_factory->lastSkippedCount() + m_pastLastTick; }
    std::string const& firstSkippedCaption() const {
        return m_factory->lastSkippedFirst().empty() ? m_firstPastLastTick : m_factory->lastSkippedFirst();
    }

    // --- the steps of reading and writing ---------------------------------------------------------
    // The timeline's visible captions in time order, at whole milliseconds.
    Points createCaptionList() const;
    CapscribeNS::CAPTION_SPEC captionSpecFromProject() const;
    // Points whose starts fall on one tick become one point with the texts on separate lines.
    void mergeCaptionsAtSameVtTime(Points& points) const;
    // A point that ends past the last tick a project holds (DocumentRanges::lastTick, the caption
    // clip lying from tick 0) is cut to end by it, one that starts there or later is left out; each
    // is counted with the skipped captions, the first described.
    void keepWithinLastTick(Points& points);
    // Shortens a point that overlaps the next one to end where that one starts. Gaps stay: silence
    // between captions is not given to either of them.
    static void fixCaptionDurations(Points& points);
    long long convertVtRationalToMSTime(VtMediaLib::SafeRational const& ticks) const;
    long long convertMSToVtTime(long long milliseconds) const;
    static int positionCapscribeToMediaLib(CapscribeNS::CP_VERTPOS position);
    static CapscribeNS::CP_VERTPOS positionMediaLibToCapscribe(int position);
    // Empty once white space is taken off, or "&nbsp;" alone.
    static bool isLogicallyBlank(std::string const& text);

    Points const& captionPoints() const { return m_points; }
    // A caption clip of the project (on no track) holding the points: the first caption changes the
    // clip's keyframe at 0, a gap of more than two seconds gets a blank caption, a point starting
    // where a caption already starts adds nothing. Empty for no points.
    static std::shared_ptr<VtMediaLib::Caption>
    captionMediaFromPoints(Points const& points, std::shared_ptr<VtMediaLib::Project const> const& project);

    // --- what the caption library calls ------------------------------------------------------------
    int selectLanguage(std::vector<std::string> languages, bool& flag) override;
    bool handleSpec(CapscribeNS::CAPTION_SPEC& spec) override;
    bool handleList(std::vector<CapscribeNS::CAPTION_POINT>& points, int languageCount) override;
    bool handleWrite(std::string& path) override;

private:
    Points m_points;
    std::shared_ptr<VtMediaLib::Project const> m_project;
    std::unique_ptr<CapscribeNS::CapscribeFactory> m_factory;
    RTFHandler* m_rtfHandler;
    CaptionLanguageSelector* m_languageSelector;
    bool m_cancelled = false;
    std::string m_lastError;
    int m_pastLastTick = 0;
    std::string m_firstPastLastTick;
};

} // namespace VtEditor
