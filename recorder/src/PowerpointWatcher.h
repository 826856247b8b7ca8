// The PowerPoint member of the watcher family: its request reads the slide the show stands on, its
// title, the texts of its text frames, text effects and tables, and its notes page, and returns a
// record only when the show moved to another slide. Used on the presentation poller's thread only.
#pragma once

#include "recorder/PresentationWatcher.h"

namespace KryCapture {

class PowerpointWatcher : public PresentationWatcher {
public:
    char const* applicationName() override { return "Microsoft PowerPoint"; }
    // Addressed to the process found by findProcess().
    std::unique_ptr<AppleEventInterface> sendAppleEventV(ProcessSerialNumber const* process,
                                                         uint32_t eventClass, uint32_t eventId,
                                                         char const* format,
                                                         std::vector<int32_t> const& arguments) override;
    std::unique_ptr<SlideRequest> createSlideRequest(int32_t contentFlags) override;
};

class PowerpointSlideRequest : public SlideRequest {
public:
    using SlideRequest::SlideRequest;
    // A new slide's record, always with a title (possibly empty); none for the same slide again.
    std::unique_ptr<SlideInfo> execute() override;

private:
    void readShapes(ProcessSerialNumber const& process, int32_t position, bool shortTexts, SlideInfo& info);
    void readNotes(ProcessSerialNumber const& process, int32_t position, bool shortTexts, SlideInfo& info);
};

namespace PowerpointQuery {
extern char const* const ShowPosition;
extern char const* const SlideId;
extern char const* const Version;
extern char const* const ShapeCount;
extern char const* const ShapeType;
extern char const* const ShapeHasText;
extern char const* const TextEffectText;
extern char const* const PlaceholderType;
extern char const* const ShapeShortText;
extern char const* const ShapeText;
extern char const* const TableRows;
extern char const* const TableColumns;
extern char const* const CellHasText;
extern char const* const CellShortText;
extern char const* const CellText;
extern char const* const NotesShapeCount;
extern char const* const NotesShapeType;
extern char const* const NotesShapeHasText;
extern char const* const NotesShapeShortText;
extern char const* const NotesShapeText;
extern char const* const NotesTableRows;
extern char const* const NotesTableColumns;
extern char const* const NotesCellHasText;
extern char const* const NotesCellShortText;
extern char const* const NotesCellText;
} // namespace PowerpointQuery

} // namespace KryCapture
