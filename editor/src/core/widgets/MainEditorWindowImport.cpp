// The window's importing and placing of media: files into the clip bin, recordings onto the
// timeline, sources and clips at the playhead, caption files among imported files and the default
// media folder.
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/callouts/DefaultTextCallout.h"
#include "editor/core/captions/CaptionLibController.h"
#include "editor/core/commands/AddMediaOnTopAtTimeCmd.h"
#include "editor/core/preview/PreviewController.h"
#include "editor/core/project/OpenedRecording.h"
#include "editor/core/project/SharedProjectViewState.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/AssetBinWidget.h"
#include "editor/core/widgets/MainEditorWindow.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/LoadSourcesCmd.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/datatypes/DocumentRanges.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <sstream>
#include <sys/stat.h>

namespace VtEditor {

namespace {

// The most that is read from a file at once, and the room for converted output in each round. The
// input buffer of isUTF8TextFile is twice as large, so that bytes carried over from the block
// before fit in front of a full new block.
constexpr std::size_t kUTF8BlockSize = 4096;
// How many paths an import report goes through before it stops with "...".
constexpr std::size_t kMaxReportedFiles = 20;

// A conversion from UTF-8 to UTF-8, used only as a check: iconv stops at bytes that are not valid
// UTF-8, and what it writes is thrown away. The object owns its handle from construction to
// destruction.
class Iconv {
public:
    // iconv_open reports failure with the value -1 cast to iconv_t, not with a null pointer, so
    // valid() has to be asked before convert().
    Iconv() : m_handle(iconv_open("UTF-8", "UTF-8")) {}
    ~Iconv() {
        if (valid())
            iconv_close(m_handle);
    }
    // Not copyable: two objects with the same handle would both close it.
    Iconv(Iconv const&) = delete;
    Iconv& operator=(Iconv const&) = delete;

    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    // Converts what it can of [from, from + left). False at an invalid sequence; true when all went
    // through or only an incomplete sequence is left at the end (from and left then name it).
    bool convert(char*& from, std::size_t& left) {
        char output[kUTF8BlockSize];
        while (left > 0) {
            // The output starts afresh in each round and overwrites the last one, since only the
            // verdict counts.
            char* to = output;
            std::size_t room = sizeof(output);
            // iconv moves from and left past what it has converted even when it stops. E2BIG only
            // says that the output is full, so the loop goes on: 10000 bytes of plain ASCII take
            // three rounds of 4096, 4096 and 1808. errno is looked at only after a failed call,
            // because a successful one need not set it.
            if (iconv(m_handle, &from, &left, &to, &room) != static_cast<std::size_t>(-1) || errno == E2BIG)
                continue;
            // EINVAL is the incomplete sequence at the end, which the caller judges by left; other
            // errors, such as EILSEQ for an invalid sequence, give false.
            return errno == EINVAL;
        }
        return true;
    }

private:
    iconv_t m_handle;
};

// Takes a copy because iconv wants a pointer to non-const characters. A text cut in the middle of
// a character passes convert() but leaves bytes over: a lone 0xC3 ends with left at 1 and gives
// false. An empty text is valid, and a converter that could not be opened makes the answer false.
bool isUTF8(std::string text) {
    Iconv converter;
    char* from = text.data();
    std::size_t left = text.size();
    return converter.valid() && converter.convert(from, left) && left == 0;
}

} // namespace

// --- the clip bin -------------------------------------------------------------------------------------

bool MainEditorWindow::importSource(std::string const& path, int& status) {
    // The view changes before the file is looked at, so the media show even when the file is
    // already in the bin or fails to load.
    m_projectViewState->selectViewNamed(SharedProjectViewState::MediaViewName);
    animateInAssetBinWidget();
    // False has two meanings, which status tells apart: 0 for a file that was already loaded, -1
    // for a load that threw.
    status = 0;
    try {
        if (m_project->sourceBin()->isFileLoaded(path))
            return false;
        m_project->execute(VtMediaLib::LoadSourceCmd::create(path));
        return true;
    } catch (std::exception const& error) {
        status = -1;
        VtLog::warn("exception on importSource = ", error.what());
        return false;
    }
}

std::shared_ptr<VtMediaLib::Source const> MainEditorWindow::importSourceAddToTimeline(std::string const& path,
                                                                                      long long trimTicks) {
    // Unlike importSource, this does not look for the file in the bin first and catches nothing,
    // so an exception from the load reaches the caller. The load is the step into which the
    // commands below are combined.
    auto const load = VtMediaLib::LoadSourceCmd::create(path);
    m_project->execute(load);
    std::shared_ptr<VtMediaLib::Source const> const source = load->source();
    // A preference that knows no size (no screen to take a share of) leaves the canvas as it is: a
    // canvas of nothing shows no picture. One past what a project holds (a settings file edited by
    // hand) is held to it.
    auto const held = [](double side) {
        return static_cast<float>(VtMediaLib::DocumentRanges::heldCanvasSide(side));
    };
    // A canvas size that was already chosen is kept: both sides become 0 and the block below is
    // skipped. One side of 0 is enough to leave the other alone too.
    float const width = m_canvasSizeChosen ? 0.0f : held(canvasWidthPreference());
    float const height = m_canvasSizeChosen ? 0.0f : held(canvasHeightPreference());
    if (width > 0 && height > 0) {
        std::shared_ptr<VtMediaLib::Timeline const> const timeline = m_project->timeline();
        m_project->execute(
            VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeWidth(), width));
        // Combined after each command rather than once at the end, so that width and height both
        // join the load's step.
        m_project->combineLastCommands();
        m_project->execute(
            VtMediaLib::SetAttributeValueCmd<float>::create(timeline->attributeHeight(), height));
        m_project->combineLastCommands();
    }
    if (m_timelineController) {
        m_timelineController->zoomToFit(source->timeRange().duration());
    }
    setPlayheadTime(0);
    if (m_timelineController)
        m_timelineController->movePlayheadWidget();
    // The recording goes behind everything already on the timeline, while the playhead was set to
    // 0 above. The end time is asked for before the new clips are there.
    auto const added = addSourceAtTime(source, m_project->timeline()->endTime(),
                                       OpenedRecording::kStillLengthTicks, true, 0, false);
    // One source can give several clips, and each loses the same trimTicks at its end, so that
    // they keep ending together if they were placed with equal lengths.
    for (auto const& clip : *added) {
        m_project->execute(VtMediaLib::TrimEndCmd::create(clip->parentTrack().lock(), clip, trimTicks));
        m_project->combineLastCommands();
    }
    // The one step is the recording placed, whose canvas it set first: Undo names it so, not after
    // the canvas's width.
    StepNames::nameNewestStep(*m_project->commandHistory(), Localizer::localizeString("Add Media", "Undo"));
    if (m_timelineController)
        m_timelineController->updateAllWidgets();
    return source;
}

// True means that no file is left to report, not that something was imported. Caption files do not
// count in importedCount: of five paths, two of which fail to load and one of these is a caption
// file, the count is 3, one file is reported and the result is false.
bool MainEditorWindow::importSources(std::vector<std::string> const& paths, int& importedCount) {
    importedCount = 0;
    showMedia();
    // One command loads all the paths, and the files it could not load are asked for afterwards.
    // Those are the candidates for captions.
    auto const load = VtMediaLib::LoadSourcesCmd::create(paths);
    m_project->execute(load);
    std::vector<std::string> errorFiles = load->errFiles();
    importedCount = static_cast<int>(paths.size() - errorFiles.size());
    if (m_timelineController)
        m_timelineController->updateAllWidgets();

    // Walks the failed files and takes out those that turn out to be captions. The iterator moves
    // on only where a file stays, since erase() already returns the next one.
    for (auto it = errorFiles.begin(); it != errorFiles.end();) {
        // Checked before the caption reader is set up, so that files which are not text never
        // reach it.
        if (!isUTF8TextFile(*it)) {
            ++it;
            continue;
        }
        // Owned here and only lent to readCaptionFile as a plain pointer, so it has to live until
        // the reading is done.
        std::unique_ptr<RTFHandler> const handler(createRTFHandlerForCaptionFile(*it));
        CaptionFileContents const contents = readCaptionFile(*it, handler.get());
        if (!contents.read) {
            ++it;
            continue;
        }
        // A file whose reading the user cancelled was recognized all the same: nothing is placed,
        // but it is still taken off the list below and not reported as damaged.
        if (!contents.cancelled && contents.clip) {
            // Captions start at tick 0, wherever the playhead is, and are combined with the step
            // before them, so the whole import is one step.
            m_project->execute(
                AddMediaOnTopAtTimeCmd::create(contents.clip, Veltrano::unifiedMixer(m_project), 0));
            m_project->combineLastCommands();
            if (contents.skipped > 0)
                reportPartlyReadCaptionFile(*it, contents.skipped, contents.firstSkipped);
        }
        it = errorFiles.erase(it);
    }
    if (errorFiles.empty())
        return true;
    reportUnsupportedOrDamagedImport(errorFiles);
    return false;
}

// Leaving the dialog without a choice also returns true, because nothing failed.
bool MainEditorWindow::importSourcesAskUser() {
    stopPlayback();
    std::vector<std::string> paths;
    if (!presentImportSourcesDialog(paths))
        return true;
    int count = 0;
    return importSources(paths, count);
}

MainEditorWindow::CaptionFileContents MainEditorWindow::readCaptionFile(std::string const& path,
                                                                        RTFHandler* handler) {
    CaptionLibController reader(m_project, handler, this);
    CaptionFileContents contents;
    // Reading comes first, as the questions after it are about its outcome. The clip is made only
    // from a reading that succeeded and was not cancelled; the reason for a failure goes to the
    // log alone, since many failed imports are simply no captions.
    contents.read = reader.readCaptionsFromFile(path);
    contents.cancelled = reader.isCancelled();
    if (contents.read && !contents.cancelled) {
        contents.clip = reader.createCaptionMedia();
        contents.skipped = reader.skippedCaptions();
        contents.firstSkipped = reader.firstSkippedCaption();
    } else if (!contents.read)
        VtLog::info("not a caption file: ", reader.lastError());
    return contents;
}

void MainEditorWindow::showMedia() {
    animateInAssetBinWidgetIfNecessary();
    // The cast gives null for a missing widget as well as for one of another type, and then
    // nothing more happens.
    if (auto* bin = dynamic_cast<AssetBinWidget*>(m_assetBin))
        bin->showMedia();
}

void MainEditorWindow::addRecordingToClipBin(std::string const& path, bool addToTimeline,
                                             long long trimTicks) {
    showMedia();
    if (addToTimeline) {
        importSourceAddToTimeline(path, trimTicks);
        // Only after the import, which may have changed the size of the canvas that the scale is
        // worked out from.
        scalePreviewWindowToProject();
        return;
    }
    int status = 0;
    if (!importSource(path, status)) {
        if (status != 0)
            VtLog::warn("addRecordingToClipBin ERROR, name = ", path);
        else
            VtLog::info("addRecordingToClipBin recording already exists, name = ", path);
    }
}

void MainEditorWindow::scalePreviewWindowToProject() {
    // The whole canvas, never enlarged beyond 100 %; the window's own fit, which follows the preview's
    // size from now on.
    if (!m_previewController)
        return;
    m_previewController->setScale(windowFitScale());
    // Read back from the controller instead of keeping the value passed in, so that it is the
    // scale the preview really reports.
    m_windowChosenScale = m_previewController->scale();
}

// --- placing on the timeline ----------------------------------------------------------------------------

std::shared_ptr<std::list<std::shared_ptr<VtMediaLib::Media const>>>
MainEditorWindow::addSourceAtTime(std::shared_ptr<VtMediaLib::Source const> source, long long ticks,
                                  long long stillLengthTicks, bool combine, int trackIndex, bool select) {
    return m_timelineController->addSourceAtTime(std::move(source), ticks, stillLengthTicks, combine,
                                                 trackIndex, select);
}

// combineLoad joins the load to the step before it, and the placing always joins the load. Three
// files added with false, true and true therefore make one step.
void MainEditorWindow::addFileAtPlayhead(std::string const& path, long long stillLengthTicks,
                                         bool combineLoad, bool select) {
    auto const load = VtMediaLib::LoadSourceCmd::create(path);
    m_project->execute(load);
    if (combineLoad)
        m_project->combineLastCommands();
    addSourceAtPlayhead(load->source(), stillLengthTicks, true, select);
}

void MainEditorWindow::addSourceAtPlayhead(std::shared_ptr<VtMediaLib::Source const> source,
                                           long long stillLengthTicks, bool combine, bool select) {
    long long const playhead = playheadTime();
    int index = 0;
    if (std::shared_ptr<VtMediaLib::Mixer const> const mixer = Veltrano::unifiedMixer(m_project)) {
        // Looks from the highest track index down for the first one with a clip at the playhead.
        // With four tracks and clips there on 1 and 2, index 3 is passed over and 2 is taken.
        // Track 0 needs no look, as 0 is already the answer when nothing is found, and also when
        // there is no mixer.
        for (int i = mixer->numTracks() - 1; i >= 1; --i) {
            // A clip that only ends at the playhead is not at it.
            auto const clips = mixer->trackAtIndex(static_cast<unsigned>(i))->mediaAtTime(playhead);
            // mediaAtTime gives up to two clips, and either may be null or merely touch the
            // playhead, so each range is asked itself.
            bool const covered = (clips.first && clips.first->trackRange().contains(playhead)) ||
                                 (clips.second && clips.second->trackRange().contains(playhead));
            if (covered) {
                index = i;
                break;
            }
        }
    }
    m_timelineController->addSourceAtTime(std::move(source), playhead, stillLengthTicks, combine, index,
                                          select);
}

// No track is looked for here, unlike in addSourceAtPlayhead: the command gets the mixer and the
// time only. Without combine the placing stays a step of its own.
void MainEditorWindow::addMediaAtPlayhead(std::shared_ptr<VtMediaLib::Media const> clip, bool combine) {
    m_project->execute(
        AddMediaOnTopAtTimeCmd::create(std::move(clip), Veltrano::unifiedMixer(m_project), playheadTime()));
    if (combine)
        m_project->combineLastCommands();
}

void MainEditorWindow::loadDefaultMedia() {
    std::vector<std::string> extensions;
    addDefaultExtensions(extensions);
    std::vector<std::string> found;
    std::error_code error;
    // With the error code, a folder that is missing or cannot be opened gives an empty loop
    // instead of an exception.
    for (auto const& entry : std::filesystem::directory_iterator(defaultMediaPath(), error)) {
        std::string const extension = entry.path().extension().string();
        // An exact comparison: extension() includes the dot and keeps upper and lower case, so
        // ".PNG" does not match ".png".
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
            found.push_back(entry.path().string());
    }
    for (std::string const& path : found) {
        int status = 0;
        // The result is ignored on purpose of the loop: a file that is already loaded or fails
        // does not keep the others from being imported.
        importSource(path, status);
    }
}

// The clips' XML is strung together without an enclosing element. Clips that cannot be written as
// XML are passed over, and without a selection the result is empty.
std::string MainEditorWindow::xmlOfSelectedMedia() const {
    std::ostringstream xml;
    for (auto const& clip : m_selection->selectedMediaList(false))
        if (auto const xmlable = std::dynamic_pointer_cast<VtMediaLib::XMLable const>(clip))
            xmlable->toXML(xml);
    return xml.str();
}

void MainEditorWindow::updateTimeline() {
    if (m_timelineController)
        m_timelineController->updateAllWidgets();
}

void MainEditorWindow::newTextCallout(std::string const& text) {
    if (!m_project)
        return;
    // An empty text is passed as null, which leaves the callout's text to newDefaultTextCallout.
    auto const callout = newDefaultTextCallout(m_project, text.empty() ? nullptr : &text, 0);
    // Pasted like any copied clip: a scratch timeline of one track holding the callout at tick 0.
    std::weak_ptr<VtMediaLib::ThreadSafe const> const lock(m_project);
    auto const scratch = std::make_shared<VtMediaLib::Timeline>(lock);
    auto const mixer = std::make_shared<VtMediaLib::GenericMixer>(lock);
    scratch->addMixer(Veltrano::unifiedMixerName(), mixer);
    mixer->newTrack<VtMediaLib::GenericTrack>(-1)->addMedia(callout, 0);
    auto const clipping = std::make_shared<VtMediaLib::Clipping>(
        scratch, VtMediaLib::Clipping::MediaVector{callout}, std::string());
    auto const history = m_project->commandHistory();
    // Remembered before the paste, since comparing the top of the undo stack is how a paste that
    // made no step is noticed below.
    auto const before = history->getCurrentUndoStackTop();
    pasteClipping(clipping, m_project, false);
    // Put there by a paste, but the user added a text; a paste that failed made no step to name, and
    // left no new callout to type into.
    if (history->getCurrentUndoStackTop() == before)
        return;
    StepNames::nameNewestStep(*history, Localizer::localizeString("Add Text", "Undo"));
    // The new callout stands selected at the playhead; what the user types next is its text.
    if (m_previewController)
        m_previewController->beginTextEditingOfSelection();
}

void MainEditorWindow::endCanvasTextEditing() {
    if (m_previewController)
        m_previewController->forceEndTextEditing(false);
}

// --- the import report ----------------------------------------------------------------------------------

std::string MainEditorWindow::unsupportedImportText(std::vector<std::string> const& paths) {
    // Names that are not valid UTF-8 are left out but still use up a place. Of 25 files the first
    // 20 are gone through and "..." follows; with exactly 20 there is no "...".
    std::string text =
        Localizer::localizeString("The following files are unsupported or damaged:", "import error report");
    std::size_t const listed = std::min(paths.size(), kMaxReportedFiles);
    for (std::size_t i = 0; i < listed; ++i) {
        std::string const name = std::filesystem::path(paths[i]).filename().string();
        if (isUTF8(name))
            text += "\n    " + name;
    }
    if (paths.size() > kMaxReportedFiles)
        text += "\n    ...";
    return text;
}

std::string MainEditorWindow::partlyReadCaptionsText(std::string const& path, int skipped,
                                                     std::string const& firstSkipped) {
    std::string const name = std::filesystem::path(path).filename().string();
    std::string text = Localizer::localizeString("Some captions could not be read and were left out.",
                                                 "caption import report");
    // Gives a line such as "talk.srt: 3 captions left out"; singular and plural are separate texts
    // to translate.
    text += "\n    " + (isUTF8(name) ? name : std::string()) + ": " + std::to_string(skipped) + " " +
            Localizer::localizeString(skipped == 1 ? "caption left out" : "captions left out",
                                      "caption import report");
    if (!firstSkipped.empty())
        text +=
            "\n    " + Localizer::localizeString("The first:", "caption import report") + " " + firstSkipped;
    return text;
}

bool MainEditorWindow::isUTF8TextFile(std::string const& path) {
    // Only a regular file: reading a pipe or a device could block the window.
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // One converter serves the whole file, block after block.
    Iconv converter;
    if (!converter.valid())
        return false;

    // An incomplete sequence at a block's end goes on with the next block; at the file's end it is
    // no text.
    char input[kUTF8BlockSize * 2];
    std::size_t carried = 0;
    while (true) {
        in.read(input + carried, static_cast<std::streamsize>(kUTF8BlockSize));
        std::size_t const got = static_cast<std::size_t>(in.gcount());
        // Nothing more to read: the file is text if no part of a character is waiting. An empty
        // file ends here at once and counts as text, so the caption reader decides about it.
        if (got == 0)
            return carried == 0;
        char* from = input;
        std::size_t left = carried + got;
        if (!converter.convert(from, left))
            return false;
        // Moves the unfinished character to the front, where the next block is read in right
        // behind it. If a block ends with the first byte of a two-byte character, left is 1 and
        // the next read starts at input + 1.
        std::copy(from, from + left, input);
        carried = left;
    }
}

} // namespace VtEditor
