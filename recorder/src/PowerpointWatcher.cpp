#include "recorder/PowerpointWatcher.h"

namespace KryCapture {

namespace PowerpointQuery {
char const* const ShowPosition =
    "'----':obj {form:prop, want:type(prop), seld:type(ScSp), from:obj {form:prop, want:type(prop), "
    "seld:type(PSSv), from:obj {form:prop, want:type(prop), seld:type(pSSw), from:obj {form:prop, "
    "want:type(prop), seld:type(AAPr), from:null() }}}}";
char const* const SlideId =
    "'----':obj {form:prop, want:type(prop), seld:type(SlID), from:obj {form:indx, want:type(pSLD), "
    "seld:long(@), from:obj {form:prop, want:type(prop), seld:type(AAPr), from:null()}}}";
char const* const Version = "'----':obj {form:prop, want:type(prop), seld:type(vers), from:null()}";
char const* const ShapeCount = "kocl:type(pShp),'----':obj {form:indx, want:type(pSLD), seld:long(@), "
                               "from:obj {form:prop, want:type(prop), seld:type(AAPr), from:null()}}";
char const* const ShapeType =
    "'----':obj {form:prop, want:type(prop), seld:type(sShT), from:obj {form:indx, want:type(pShp), "
    "seld:long(@), from:obj {form:indx, want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), "
    "seld:type(AAPr), from:null()}}}}";
char const* const ShapeHasText =
    "'----':obj {form:prop, want:type(prop), seld:type(TFht), from:obj {form:prop, want:type(prop), "
    "seld:type(TxTF), from:obj {form:indx, want:type(pShp), seld:long(@), from:obj {form:indx, "
    "want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), seld:type(AAPr), from:null()}}}}}";
char const* const TextEffectText =
    "'----':obj {form:prop, want:type(prop), seld:type(TEtx), from:obj {form:prop, want:type(prop), "
    "seld:type(DTeF), from:obj { form:indx, want:type(pShp), seld:long(@), from:obj { form:indx, "
    "want:type(pSLD), seld:long(@), from:obj { form:prop, want:type(prop), seld:type(AAPr), from:null() "
    "}}}}}";
char const* const PlaceholderType =
    "'----':obj {form:prop, want:type(prop), seld:type(PHtY), from:obj {form:indx, want:type(cD05), "
    "seld:long(@), from:obj {form:indx, want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), "
    "seld:type(AAPr), from:null()}}}}";
char const* const ShapeShortText =
    "'----':obj {form:prop, want:type(prop), seld:type(pTdT), from:obj {form:rang, want:type('cha '), "
    "seld:rang { star:obj {form:indx, want:type('cha '), seld:long(1), "
    "from:ccnt(typeCurrentContainer)},stop:obj {form:indx, want:type('cha '), seld:long(255), "
    "from:ccnt(typeCurrentContainer)} }, from:obj {form:prop, want:type(prop), seld:type(TObj), from:obj "
    "{form:prop, want:type(prop), seld:type(TxTF), from:obj {form:indx, want:type(pShp), seld:long(@), "
    "from:obj {form:indx, want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), "
    "seld:type(AAPr), from:null() }}}}}}}";
char const* const ShapeText =
    "'----':obj {form:prop, want:type(prop), seld:type(pTdT), from:obj {form:prop, want:type(prop), "
    "seld:type(TObj), from:obj {form:prop, want:type(prop), seld:type(TxTF), from:obj {form:indx, "
    "want:type(pShp), seld:long(@), from:obj {form:indx, want:type(pSLD), seld:long(@), from:obj {form:prop, "
    "want:type(prop), seld:type(AAPr), from:null() }}}}}}";
char const* const TableRows =
    "'----':obj {form:prop, want:type(prop), seld:type(NRws), from:obj {form:indx, want:type(pShp), "
    "seld:long(@), from:obj {form:indx, want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), "
    "seld:type(AAPr), from:null()}}}}";
char const* const TableColumns =
    "'----':obj {form:prop, want:type(prop), seld:type(NCms), from:obj {form:indx, want:type(pShp), "
    "seld:long(@), from:obj {form:indx, want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), "
    "seld:type(AAPr), from:null()}}}}";
char const* const CellHasText =
    "'----':obj {form:prop, want:type(prop), seld:type(TFht), from:obj {form:prop, want:type(prop), "
    "seld:type(TxTF), from:obj {form:prop, want:type(prop), seld:type(pShp), from:obj {form:indx, "
    "want:type(ccel), seld:long(@), from:obj {form:indx, want:type(crow), seld:long(@), from:obj {form:prop, "
    "want:type(prop), seld:type(PTbO), from:obj {form:indx, want:type(pShp), seld:long(@), from:obj "
    "{form:indx, want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), seld:type(AAPr), "
    "from:null()}}}}}}}}}";
char const* const CellShortText =
    "'----':obj {form:prop, want:type(prop), seld:type(pTdT), from:obj {form:rang, want:type('cha '), "
    "seld:rang { star:obj {form:indx, want:type('cha '), seld:long(1), from:ccnt(typeCurrentContainer)}, "
    "stop:obj {form:indx, want:type('cha '), seld:long(255), from:ccnt(typeCurrentContainer)} }, from:obj "
    "{form:prop, want:type(prop), seld:type(TObj), from:obj {form:prop, want:type(prop), seld:type(TxTF), "
    "from:obj {form:prop, want:type(prop), seld:type(pShp), from:obj {form:indx, want:type(ccel), "
    "seld:long(@), from:obj {form:indx, want:type(crow), seld:long(@), from:obj {form:prop, want:type(prop), "
    "seld:type(PTbO), from:obj {form:indx, want:type(pShp), seld:long(@), from:obj {form:indx, "
    "want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), seld:type(AAPr), "
    "from:null()}}}}}}}}}}}";
char const* const CellText =
    "'----':obj {form:prop, want:type(prop), seld:type(pTdT), from:obj {form:prop, want:type(prop), "
    "seld:type(TObj), from:obj {form:prop, want:type(prop), seld:type(TxTF), from:obj {form:prop, "
    "want:type(prop), seld:type(pShp), from:obj {form:indx, want:type(ccel), seld:long(@), from:obj "
    "{form:indx, want:type(crow), seld:long(@), from:obj {form:prop, want:type(prop), seld:type(PTbO), "
    "from:obj {form:indx, want:type(pShp), seld:long(@), from:obj {form:indx, want:type(pSLD), seld:long(@), "
    "from:obj {form:prop, want:type(prop), seld:type(AAPr), from:null()}}}}}}}}}}";
char const* const NotesShapeCount =
    "kocl:type(pShp),'----':obj {form:prop, want:type(prop), seld:type(sNsP), from:obj {form:indx, "
    "want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), seld:type(AAPr), from:null()}}}";
char const* const NotesShapeType =
    "'----':obj {form:prop, want:type(prop), seld:type(sShT), from:obj {form:indx, want:type(pShp), "
    "seld:long(@), from:obj {form:prop, want:type(prop), seld:type(sNsP), from:obj {form:indx, "
    "want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), seld:type(AAPr), from:null()}}}}}";
char const* const NotesShapeHasText =
    "'----':obj {form:prop, want:type(prop), seld:type(TFht), from:obj {form:prop, want:type(prop), "
    "seld:type(TxTF), from:obj {form:indx, want:type(pShp), seld:long(@), from:obj {form:prop, "
    "want:type(prop), seld:type(sNsP), from:obj {form:indx, want:type(pSLD), seld:long(@), from:obj "
    "{form:prop, want:type(prop), seld:type(AAPr), from:null()}}}}}}";
char const* const NotesShapeShortText =
    "'----':obj {form:prop, want:type(prop), seld:type(pTdT), from:obj {form:rang, want:type('cha '), "
    "seld:rang { star:obj {form:indx, want:type('cha '), seld:long(1), from:ccnt(typeCurrentContainer)}, "
    "stop:obj {form:indx, want:type('cha '), seld:long(255), from:ccnt(typeCurrentContainer)} }, from:obj "
    "{form:prop, want:type(prop), seld:type(TObj), from:obj {form:prop, want:type(prop), seld:type(TxTF), "
    "from:obj {form:indx, want:type(pShp), seld:long(@), from:obj {form:prop, want:type(prop), "
    "seld:type(sNsP), from:obj {form:indx, want:type(pSLD), seld:long(@), from:obj {form:prop, "
    "want:type(prop), seld:type(AAPr), from:null()}}}}}}}}";
char const* const NotesShapeText =
    "'----':obj {form:prop, want:type(prop), seld:type(pTdT), from:obj {form:prop, want:type(prop), "
    "seld:type(TObj), from:obj {form:prop, want:type(prop), seld:type(TxTF), from:obj {form:indx, "
    "want:type(pShp), seld:long(@), from:obj {form:prop, want:type(prop), seld:type(sNsP), from:obj "
    "{form:indx, want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), seld:type(AAPr), "
    "from:null()}}}}}}}";
char const* const NotesTableRows =
    "'----':obj {form:prop, want:type(prop), seld:type(NRws), from:obj {form:indx, want:type(pShp), "
    "seld:long(@), from:obj {form:prop, want:type(prop), seld:type(sNsP), from:obj {form:indx, "
    "want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), seld:type(AAPr), from:null()}}}}}";
char const* const NotesTableColumns =
    "'----':obj {form:prop, want:type(prop), seld:type(NCms), from:obj {form:indx, want:type(pShp), "
    "seld:long(@), from:obj {form:prop, want:type(prop), seld:type(sNsP), from:obj {form:indx, "
    "want:type(pSLD), seld:long(@), from:obj {form:prop, want:type(prop), seld:type(AAPr), from:null()}}}}}";
char const* const NotesCellHasText =
    "'----':obj {form:prop, want:type(prop), seld:type(TFht), from:obj {form:prop, want:type(prop), "
    "seld:type(TxTF), from:obj {form:prop, want:type(prop), seld:type(pShp), from:obj {form:indx, "
    "want:type(ccel), seld:long(@), from:obj {form:indx, want:type(crow), seld:long(@), from:obj {form:prop, "
    "want:type(prop), seld:type(PTbO), from:obj {form:indx, want:type(pShp), seld:long(@), from:obj "
    "{form:prop, want:type(prop), seld:type(sNsP), from:obj {form:indx, want:type(pSLD), seld:long(@), "
    "from:obj {form:prop, want:type(prop), seld:type(AAPr), from:null()}}}}}}}}}}";
char const* const NotesCellShortText =
    "'----':obj {form:prop, want:type(prop), seld:type(pTdT), from:obj {form:rang, want:type('cha '), "
    "seld:rang { star:obj {form:indx, want:type('cha '), seld:long(1), from:ccnt(typeCurrentContainer)}, "
    "stop:obj {form:indx, want:type('cha '), seld:long(255), from:ccnt(typeCurrentContainer)} }, from:obj "
    "{form:prop, want:type(prop), seld:type(TObj), from:obj {form:prop, want:type(prop), seld:type(TxTF), "
    "from:obj {form:prop, want:type(prop), seld:type(pShp), from:obj {form:indx, want:type(ccel), "
    "seld:long(@), from:obj {form:indx, want:type(crow), seld:long(@), from:obj {form:prop, want:type(prop), "
    "seld:type(PTbO), from:obj {form:indx, want:type(pShp), seld:long(@), from:obj {form:prop, "
    "want:type(prop), seld:type(sNsP), from:obj {form:indx, want:type(pSLD), seld:long(@), from:obj "
    "{form:prop, want:type(prop), seld:type(AAPr), from:null()}}}}}}}}}}}}";
char const* const NotesCellText =
    "'----':obj {form:prop, want:type(prop), seld:type(pTdT), from:obj {form:prop, want:type(prop), "
    "seld:type(TObj), from:obj {form:prop, want:type(prop), seld:type(TxTF), from:obj {form:prop, "
    "want:type(prop), seld:type(pShp), from:obj {form:indx, want:type(ccel), seld:long(@), from:obj "
    "{form:indx, want:type(crow), seld:long(@), from:obj {form:prop, want:type(prop), seld:type(PTbO), "
    "from:obj {form:indx, want:type(pShp), seld:long(@), from:obj {form:prop, want:type(prop), "
    "seld:type(sNsP), from:obj {form:indx, want:type(pSLD), seld:long(@), from:obj {form:prop, "
    "want:type(prop), seld:type(AAPr), from:null()}}}}}}}}}}}";
} // namespace PowerpointQuery

namespace {

constexpr uint32_t TextEffectShape = 0x8C000F;
constexpr uint32_t TableShape = 0x8C0012;

bool isTitlePlaceholder(unsigned long type) {
    return type == 0xDB0001 || type == 0xDB0003 || type == 0xDB0005;
}

} // namespace

std::unique_ptr<AppleEventInterface>
PowerpointWatcher::sendAppleEventV(ProcessSerialNumber const* process, uint32_t eventClass, uint32_t eventId,
                                   char const* format, std::vector<int32_t> const& arguments) {
    AppleEventAddress address;
    if (process != nullptr)
        address.process = *process;
    return AppleEventTransport::current().send(address, eventClass, eventId, format, arguments);
}

std::unique_ptr<SlideRequest> PowerpointWatcher::createSlideRequest(int32_t contentFlags) {
    return std::make_unique<PowerpointSlideRequest>(this, contentFlags);
}

std::unique_ptr<SlideInfo> PowerpointSlideRequest::execute() {
    PresentationWatcher& w = *watcher();
    ProcessSerialNumber process;
    if (!w.findProcess(&process)) {
        w.forgetSlide();
        return nullptr;
    }
    uint32_t const getData = fourCC("getd");
    int position = 0;
    if (!w.getValueFromAppleScript(&process, &position, getData, PowerpointQuery::ShowPosition)) {
        w.forgetSlide();
        return nullptr;
    }
    double const now = presentationClockNow();
    if (!w.slideIndexChanged(position))
        return nullptr;
    int slideId = 0;
    if (!w.getValueFromAppleScript(&process, &slideId, getData, PowerpointQuery::SlideId, {position}))
        return nullptr;
    OptionalText version;
    if (!w.getValueFromAppleScript(&process, &version, getData, PowerpointQuery::Version))
        return nullptr;
    bool const shortTexts = version && version->rfind("11.", 0) == 0;

    auto info = std::make_unique<SlideInfo>(now);
    info->setApplicationName(w.applicationName());
    info->setSlideIndex(position);
    readShapes(process, position, shortTexts, *info);
    if (contentFlags() & 4)
        readNotes(process, position, shortTexts, *info);
    if (!info->title())
        info->setTitle(std::string());
    return info;
}

void PowerpointSlideRequest::readShapes(ProcessSerialNumber const& process, int32_t position, bool shortTexts,
                                        SlideInfo& info) {
    PresentationWatcher& w = *watcher();
    uint32_t const getData = fourCC("getd");
    int32_t const flags = contentFlags();
    int count = 0;
    if (!w.getValueFromAppleScript(&process, &count, fourCC("cnte"), PowerpointQuery::ShapeCount,
                                   {position}) ||
        count <= 0)
        return;
    for (int shape = 1; shape <= count; ++shape) {
        unsigned long type = 0;
        if (!w.getValueFromAppleScript(&process, &type, getData, PowerpointQuery::ShapeType,
                                       {shape, position}))
            continue;
        if (type == TextEffectShape) {
            if (!(flags & 2))
                continue;
            bool hasText = false;
            if (w.getValueFromAppleScript(&process, &hasText, getData, PowerpointQuery::ShapeHasText,
                                          {shape, position}) &&
                hasText) {
                OptionalText text;
                if (w.getValueFromAppleScript(&process, &text, getData, PowerpointQuery::TextEffectText,
                                              {shape, position}))
                    info.appendText(text);
            }
        } else if (type == TableShape) {
            if (!(flags & 2))
                continue;
            int rows = 0, columns = 0;
            if (!w.getValueFromAppleScript(&process, &rows, getData, PowerpointQuery::TableRows,
                                           {shape, position}) ||
                !w.getValueFromAppleScript(&process, &columns, getData, PowerpointQuery::TableColumns,
                                           {shape, position}))
                continue;
            // On the slide, a cell that cannot be asked ends the table.
            bool tableEnded = false;
            for (int row = 1; row <= rows && !tableEnded; ++row)
                for (int column = 1; column <= columns && !tableEnded; ++column) {
                    bool hasText = false;
                    if (!w.getValueFromAppleScript(&process, &hasText, getData, PowerpointQuery::CellHasText,
                                                   {column, row, shape, position})) {
                        tableEnded = true;
                        continue;
                    }
                    if (!hasText)
                        continue;
                    OptionalText text;
                    if (!w.getValueFromAppleScript(&process, &text, getData,
                                                   shortTexts ? PowerpointQuery::CellShortText
                                                              : PowerpointQuery::CellText,
                                                   {column, row, shape, position})) {
                        tableEnded = true;
                        continue;
                    }
                    info.appendText(text);
                }
        } else {
            if (!(flags & 3))
                continue;
            bool hasText = false;
            if (!w.getValueFromAppleScript(&process, &hasText, getData, PowerpointQuery::ShapeHasText,
                                           {shape, position}) ||
                !hasText)
                continue;
            unsigned long placeholder = 0;
            bool const isTitle =
                w.getValueFromAppleScript(&process, &placeholder, getData, PowerpointQuery::PlaceholderType,
                                          {shape, position}) &&
                isTitlePlaceholder(placeholder);
            if ((isTitle && !(flags & 1)) || (!isTitle && !(flags & 2)))
                continue;
            OptionalText text;
            if (!w.getValueFromAppleScript(&process, &text, getData,
                                           shortTexts ? PowerpointQuery::ShapeShortText
                                                      : PowerpointQuery::ShapeText,
                                           {shape, position}))
                continue;
            if (isTitle)
                info.setTitle(text);
            else
                info.appendText(text);
        }
    }
}

void PowerpointSlideRequest::readNotes(ProcessSerialNumber const& process, int32_t position, bool shortTexts,
                                       SlideInfo& info) {
    PresentationWatcher& w = *watcher();
    uint32_t const getData = fourCC("getd");
    int count = 0;
    if (!w.getValueFromAppleScript(&process, &count, fourCC("cnte"), PowerpointQuery::NotesShapeCount,
                                   {position}) ||
        count <= 0)
        return;
    for (int shape = 1; shape <= count; ++shape) {
        unsigned long type = 0;
        bool const isTable = w.getValueFromAppleScript(&process, &type, getData,
                                                       PowerpointQuery::NotesShapeType, {shape, position}) &&
                             type == TableShape;
        if (isTable) {
            int rows = 0;
            if (!w.getValueFromAppleScript(&process, &rows, getData, PowerpointQuery::NotesTableRows,
                                           {shape, position}))
                continue;
            // On the notes page a cell that cannot be asked is only skipped; the columns are asked per row.
            bool tableEnded = false;
            for (int row = 1; row <= rows && !tableEnded; ++row) {
                int columns = 0;
                if (!w.getValueFromAppleScript(&process, &columns, getData,
                                               PowerpointQuery::NotesTableColumns, {shape, position}))
                    continue;
                for (int column = 1; column <= columns && !tableEnded; ++column) {
                    bool hasText = false;
                    if (!w.getValueFromAppleScript(&process, &hasText, getData,
                                                   PowerpointQuery::NotesCellHasText,
                                                   {column, row, shape, position}) ||
                        !hasText)
                        continue;
                    OptionalText text;
                    if (!w.getValueFromAppleScript(&process, &text, getData,
                                                   shortTexts ? PowerpointQuery::NotesCellShortText
                                                              : PowerpointQuery::NotesCellText,
                                                   {column, row, shape, position})) {
                        tableEnded = true;
                        continue;
                    }
                    info.appendNotes(text);
                }
            }
        } else {
            bool hasText = false;
            if (!w.getValueFromAppleScript(&process, &hasText, getData, PowerpointQuery::NotesShapeHasText,
                                           {shape, position}) ||
                !hasText)
                continue;
            OptionalText text;
            if (w.getValueFromAppleScript(&process, &text, getData,
                                          shortTexts ? PowerpointQuery::NotesShapeShortText
                                                     : PowerpointQuery::NotesShapeText,
                                          {shape, position}))
                info.appendNotes(text);
        }
    }
}

} // namespace KryCapture
