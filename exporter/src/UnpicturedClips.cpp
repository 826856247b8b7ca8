#include "UnpicturedClips.h"

#include "CLParser.h"
#include "actionlib/LumrecStatsLoader.h"
#include "editor/core/util/MediaNamer.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace VtExporter {

namespace {

namespace fs = std::filesystem;

// Why the file gives nothing: gone, or there and not to be read.
std::string whyLacking(std::string const& file) {
    std::error_code error;
    return fs::exists(file, error) ? " cannot be read" : " is missing";
}

// Seconds with two decimals, as a user finds the place on the timeline's ruler.
std::string secondsAt(long long ticks, VtMediaLib::Project::EditRate const& rate) {
    double const seconds =
        rate.numerator() == 0 ? 0.0 : double(ticks) * double(rate.denominator()) / double(rate.numerator());
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

} // namespace

std::vector<LackingSource> incompleteRecordings(VtMediaLib::Project const& project, CLParser const& parser) {
    std::string const bundleExtension = "." + VtMediaLib::LumrecStatsLoader::lumrecExtension();
    std::vector<LackingSource> incomplete;
    for (auto const& source : *project.sourceBin()) {
        VtMediaLib::MediaFileStats const* const stats = source->mediaFileStats();
        if (!source->isOnline() || !stats || fs::path(stats->filename()).extension() != bundleExtension)
            continue;
        for (unsigned track = 0; track < stats->numTracks(); ++track) {
            // The file the render opens for the track, as the bundle's own document was read: a track
            // without a file of its own is the bundle's. A member the bundle did not have when it was
            // read is left as its document names it, and is named by its place in the bundle.
            std::string const opened =
                stats->filename(track).empty() ? stats->filename() : stats->filename(track);
            std::error_code error;
            if (fs::exists(opened, error) && !parser.isOffline(opened))
                continue;
            fs::path const member(opened);
            incomplete.push_back(
                {source, member.is_relative() ? (fs::path(stats->filename()) / member).string() : opened});
            break;
        }
    }
    return incomplete;
}

std::vector<LackingSource> offlineSources(VtMediaLib::Project const& project) {
    std::vector<LackingSource> offline;
    for (auto const& source : *project.sourceBin())
        if (!source->isOnline())
            offline.push_back({source, source->mediaFileStats() ? source->mediaFileStats()->filename() : ""});
    return offline;
}

std::vector<std::string> clipsWithoutPictures(VtMediaLib::Project const& project,
                                              std::vector<LackingSource> const& sources) {
    std::vector<std::string> lines;
    auto const timeline = project.timeline();
    if (!timeline)
        return lines;
    for (LackingSource const& lacking : sources) {
        auto const clips = timeline->instancesOf(lacking.source);
        for (auto const& clip : *clips)
            lines.push_back("the clip \"" + VtEditor::MediaNamer::genMediaName(clip) + "\" at " +
                            secondsAt(clip->startTime(), project.editRate()) +
                            " s has no picture: " + lacking.file + whyLacking(lacking.file));
    }
    return lines;
}

bool settleClipsWithoutPictures(VtMediaLib::Project& project, CLParser const& parser, bool offlineAllowed,
                                std::ostream& out) {
    std::vector<LackingSource> const incomplete = incompleteRecordings(project, parser);
    // With no file reported while the project was read, no source left offline was told of; with some,
    // offline media were asked for, and the sources left offline are those reported.
    std::vector<LackingSource> unreported =
        parser.offlineMedia().empty() ? offlineSources(project) : std::vector<LackingSource>();
    for (LackingSource const& recording : incomplete)
        if (!parser.isOffline(recording.file))
            unreported.push_back(recording);
    std::vector<std::string> const lines = clipsWithoutPictures(project, unreported);
    for (std::string const& line : lines)
        out << (offlineAllowed ? "VtExporter: " : "error: ") << line << std::endl;
    if (!lines.empty() && !offlineAllowed) {
        out << "error: a clip of the project would be exported without its pictures; nothing was exported "
               "(--allowOfflineMedia renders it offline)"
            << std::endl;
        return false;
    }
    for (LackingSource const& recording : incomplete)
        project.dropSourceOffline(recording.source);
    return true;
}

} // namespace VtExporter
