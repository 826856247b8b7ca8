/*
 * Settles media files that are missing, unreadable or changed, and backs the choice of a
 * replacement. A missing path goes to the document's file list: a new place is returned and the
 * document marked for saving, otherwise the bare file name collects in the handler. The handler
 * needs its document set before paths arrive. Both file checks compare track by track, but a
 * changed file may drift by under a second while a replacement must match its scaled length
 * exactly.
 */
#include "editor/core/project/MissingFileHandlers.h"

#include "editor/core/project/ProjectFileList.h"
#include "editor/core/util/Localizer.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "vtlog/Log.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kListedMissingFiles = 20;

// Keeps only the last part of the path, so "/media/day1/clip.mov" is listed as "clip.mov" and
// files of the same name in different folders look alike.
std::string fileName(std::string const& path) {
    return fs::path(path).filename().string();
}

// A duration of 45 at a rate of 30/1 gives 1.5. A zero numerator yields infinity or NaN in
// floating point, and handleChangedFile turns both down.
double durationSeconds(VtMediaLib::MediaFileStats const& stats, unsigned track) {
    auto const rate = stats.rangeEditRate(track);
    return double(stats.trackRange(track).duration()) * double(rate.denominator()) / double(rate.numerator());
}

std::int64_t scaledDuration(VtMediaLib::MediaFileStats const& stats, unsigned track) {
    auto const rate = stats.rangeEditRate(track);
    // An integer division by zero is undefined, so such a track counts as length 0, and two of
    // them compare equal.
    if (rate.denominator() == 0)
        return 0;
    return std::int64_t(stats.trackRange(track).duration()) * std::int64_t(rate.numerator()) /
           std::int64_t(rate.denominator());
}

} // namespace

void MacMissingFileHandler::setEditorDoc(MissingFileDocument* document) {
    // The pointer is kept raw, so the document must stay alive for as long as missing files may be
    // handled.
    m_document = document;
    m_badFileList.clear();
}

std::string MacMissingFileHandler::handleMissingFile(std::string const& path) {
    if (!m_document) {
        VtLog::error(
            "MacMissingFileHandle::handleMissingFile - editor document not set, can't attempt to fix the "
            "missing file, please call setEditorDoc after creation");
        m_badFileList.push_back(fileName(path));
        return {};
    }
    if (ProjectFileList* list = m_document->projectFileList()) {
        bool changed = false;
        std::optional<std::string> const found = list->verifyAndFixSrcPath(path, &changed);
        // A path that was found but not changed is no new place, so it falls through and is listed
        // as missing.
        if (found && changed) {
            m_document->setShouldSaveProjectChanges(true);
            return *found;
        }
    }
    m_badFileList.push_back(fileName(path));
    return {};
}

void MacMissingFileHandler::handleUnreadableFile(std::string const& path, std::string const& reason) {
    VtLog::warn("The media file ", path, " cannot be read: ", reason);
    m_badFileList.push_back(fileName(path) + ": " + reason);
}

bool MacChangedFileHandler::handleChangedFile(std::string const&, VtMediaLib::MediaFileStats const* recorded,
                                              VtMediaLib::MediaFileStats const* current) {
    if (!recorded || !current || recorded->numTracks() != current->numTracks())
        return false;
    for (unsigned track = 0; track < recorded->numTracks(); ++track) {
        if (recorded->trackType(track) != current->trackType(track))
            return false;
        double const difference = durationSeconds(*recorded, track) - durationSeconds(*current, track);
        // Dropping the fraction lets 0.9 and -0.9 pass as 0, while 1.0 or -1.2 refuses the file.
        if (std::trunc(difference) != 0.0 || std::isnan(difference))
            return false;
    }
    return true;
}

bool SelectMissingFileUtils::isCompatibleFile(std::string const& path,
                                              std::shared_ptr<VtMediaLib::Source const> const& source) {
    if (!source || !source->mediaFileStats())
        return false;
    // A medium is a file or a bundle folder; the media reader would wait forever on a pipe.
    std::error_code error;
    fs::file_status const status = fs::status(path, error);
    // Folders pass because a bundle is one. When the status cannot be read, the path goes on to
    // MediaFileStats::create.
    if (!error && !fs::is_regular_file(status) && !fs::is_directory(status))
        return false;
    std::unique_ptr<VtMediaLib::MediaFileStats> const replacement = VtMediaLib::MediaFileStats::create(path);
    VtMediaLib::MediaFileStats const& original = *source->mediaFileStats();
    if (replacement->numTracks() != original.numTracks())
        return false;
    for (unsigned track = 0; track < original.numTracks(); ++track)
        if (replacement->trackType(track) != original.trackType(track) ||
            scaledDuration(*replacement, track) != scaledDuration(original, track))
            return false;
    return true;
}

std::string SelectMissingFileUtils::missingFilesReportText(std::vector<std::string> const& badFileList) {
    if (badFileList.empty())
        return {};
    std::string text =
        Localizer::localizeString("The following files were moved, deleted, or on an unmounted "
                                  "drive. The missing files will not show up in the canvas.",
                                  "MediaBin") +
        "\n";
    for (std::size_t i = 0; i < badFileList.size() && i < kListedMissingFiles; ++i)
        text += "\n    " + badFileList[i];
    // With 21 names the loop stops after 20 and this line stands for the last; with exactly 20 it
    // is not added.
    if (badFileList.size() > kListedMissingFiles)
        text += "\n    ...";
    text +=
        "\n\n" + Localizer::localizeString("To locate a missing file, select it in the Media Bin or the "
                                           "Timeline and use the contextual \u201cUpdate File...\u201d menu "
                                           "option.",
                                           "MediaBin");
    return text;
}

} // namespace VtEditor
