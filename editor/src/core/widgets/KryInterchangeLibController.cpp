/*
 * Turns a project's captions, table of contents and screen text into records of the interchange
 * library and writes them to a file. initialize() has to make the document first, since the create
 * methods return null without one. writeInterchageDataToFile() builds a header and up to three
 * content parts, attaches those that exist and writes the document; createCaptionMedia() instead
 * reads the caption records back into a caption object. Times go from the project's ticks to
 * milliseconds through its edit rate.
 */
#include "editor/core/widgets/KryInterchangeLibController.h"

#include "editor/core/captions/CaptionLibController.h"
#include "editor/core/captions/CaptionTimes.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Timeline.h"

#include <algorithm>

namespace VtEditor {

using namespace KryInterchangeData;

namespace {

// Records of the library, released when the last holder lets go.
template <class T> std::shared_ptr<T> held(T* record) {
    // A shared pointer made with its own deleter calls it even for a null record, hence the test.
    return std::shared_ptr<T>(record, [](T* r) {
        if (r)
            r->release();
    });
}

bool ok(std::int32_t status) {
    return KD_SUCCEEDED(status);
}
// The text and alignment setters succeed with any status that is not negative.
bool notNegative(std::int32_t status) {
    return status >= 0;
}

// Colour components from 0 to 255 become fractions from 0 to 1: 51 gives 0.2, and values outside
// are held at the ends.
double fraction(int component) {
    return std::clamp(component / 255.0, 0.0, 1.0);
}

} // namespace

// Null captions are replaced by an empty list, so the other methods use m_captions without a test.
KryInterchangeLibController::KryInterchangeLibController(
    std::shared_ptr<VtMediaLib::Project const> project, RTFHandler* rtfHandler,
    std::string const& thumbnailName, std::shared_ptr<CaptionList> captions, TocMap const& toc,
    std::vector<std::uint64_t> const& thumbnailOffsets, ScreenTextMap const& screenText)
    : m_project(std::move(project)),
      m_captions(captions ? std::move(captions) : std::make_shared<CaptionList>()), m_toc(toc),
      m_screenText(screenText), m_thumbnailName(thumbnailName), m_thumbnailOffsets(thumbnailOffsets),
      m_rtfHandler(rtfHandler) {}

KryInterchangeLibController::~KryInterchangeLibController() {
    if (m_document)
        m_document->release();
}

// A repeated call releases the earlier document and starts with a new one. The result is false
// when the library made no document or there is no project.
bool KryInterchangeLibController::initialize(std::string const& mediaName) {
    if (m_document)
        m_document->release();
    m_document = KryDataCreator::createInterchangeData();
    m_mediaName = mediaName;
    return isInitialized();
}

bool KryInterchangeLibController::isInitialized() const {
    return m_document && m_project;
}

long long
KryInterchangeLibController::convertVtRationalToMSTime(VtMediaLib::SafeRational const& ticks) const {
    return CaptionTimes::millisecondsFromTicks(ticks, m_project->editRate());
}

long long KryInterchangeLibController::convertMSToVtTime(long long milliseconds) const {
    return CaptionTimes::ticksFromMilliseconds(milliseconds, m_project->editRate());
}

// True for an empty list as well. One caption with text is enough to make it false, and
// createCaptions() then writes the empty ones too.
bool KryInterchangeLibController::captionsAreAllEmpty() const {
    return std::all_of(m_captions->begin(), m_captions->end(),
                       [](auto const& caption) { return caption.keyFrame->value().text().empty(); });
}

// Position 1 becomes alignment 2 and any other becomes 1. The reverse below maps even values to 1
// and odd ones to 0, so positions 0 and 1 survive the round trip.
int KryInterchangeLibController::positionMediaLibToKryDataAlignment(int position) {
    return position == 1 ? 2 : 1;
}

int KryInterchangeLibController::kryDataAlignmentKryDataToMediaLib(int alignment) {
    return alignment % 2 == 0 ? 1 : 0;
}

std::shared_ptr<i_KryDataHeader> KryInterchangeLibController::createHeader() {
    if (!isInitialized())
        return {};
    i_KryDataHeader* created = nullptr;
    if (!ok(m_document->createHeader(&created)))
        return {};
    auto header = held(created);
    // The same name is set as the media name and added as the first file; a thumbnail file comes
    // after it.
    if (!ok(header->setProductName("Veltrano MAC")) || !ok(header->setVersion("1.2.0")) ||
        !ok(header->setMediaName(m_mediaName)) || !ok(header->addFileName(m_mediaName)))
        return {};
    if (!m_thumbnailName.empty() && !ok(header->addFileName(m_thumbnailName)))
        return {};
    auto const timeline = m_project->timeline();
    auto const rate = m_project->editRate();
    // The numerator is the divisor below, so zero must be turned away here.
    if (!timeline || rate.numerator() == 0)
        return {};
    // Rounded to the nearest millisecond, exactly.
    __int128 const scaled = static_cast<__int128>(timeline->duration()) * 1000 * rate.denominator();
    // Adding half the divisor before dividing rounds to the nearest: 50 ticks at a rate of 30/1
    // give (100000 + 30) / 60 = 1667. The 128-bit type gives the products room beyond 64 bits.
    auto const milliseconds = static_cast<unsigned long long>((2 * scaled + rate.numerator()) /
                                                              (2 * static_cast<__int128>(rate.numerator())));
    // A duration that rounds to zero gives no header, and so no file.
    if (milliseconds == 0 || !ok(header->setDuration(static_cast<std::uint32_t>(milliseconds))))
        return {};
    if (!ok(header->setWidth(static_cast<std::int32_t>(timeline->attributeWidth()->value()))) ||
        !ok(header->setHeight(static_cast<std::int32_t>(timeline->attributeHeight()->value()))))
        return {};
    return header;
}

// Null means either that there is nothing to write or that a library call failed; one caption that
// fails drops the whole part.
std::shared_ptr<i_KryDataCaptions> KryInterchangeLibController::createCaptions() {
    if (!isInitialized())
        return {};
    auto const timeline = m_project->timeline();
    auto const settings = timeline ? timeline->captionAttributes() : nullptr;
    if (!settings || !settings->enabledAttr()->value() || m_captions->empty() || captionsAreAllEmpty())
        return {};
    i_KryDataCaptions* created = nullptr;
    if (!ok(m_document->createCaptions(&created)))
        return {};
    auto captions = held(created);
    VtMediaLib::Color const fg = settings->foregroundColorAttr()->value();
    VtMediaLib::Color const bg = settings->backgroundColorAttr()->value();
    if (!ok(captions->setForegroundColor(fraction(fg.red()), fraction(fg.green()), fraction(fg.blue()))) ||
        !ok(captions->setBackgroundColor(fraction(bg.red()), fraction(bg.green()), fraction(bg.blue()))) ||
        !ok(captions->setBackgroundOpacity(fraction(bg.alpha()))) ||
        !ok(captions->setFontName(settings->fontNameAttr()->value())) ||
        !ok(captions->setFontSize(settings->fontSizeAttr()->value())))
        return {};
    std::string const language = CaptionTimes::captionLanguageCode(*m_project);
    for (auto const& caption : *m_captions) {
        i_KryDataCaptionItem* createdItem = nullptr;
        if (!ok(captions->createItem(&createdItem)))
            return {};
        auto item = held(createdItem);
        // Adding the start of the caption's medium on its track moves the caption's own start to a
        // place on the track.
        VtMediaLib::SafeRational const start = caption.start + caption.media->trackRange().start();
        long long const startMs = convertVtRationalToMSTime(start);
        std::string const& text = caption.keyFrame->value().text();
        // The duration is the difference of the converted ends, so rounding opens no gap: if ticks
        // 10 and 20 convert to 333 and 667, it is 334, and a caption starting at tick 20 follows
        // directly.
        if (!ok(item->setStart(startMs)) ||
            !ok(item->setDuration(convertVtRationalToMSTime(start + caption.duration) - startMs)) ||
            !notNegative(item->setText(m_rtfHandler ? m_rtfHandler->modifyRTF(text) : text, language)) ||
            !notNegative(item->setAlignment(
                positionMediaLibToKryDataAlignment(caption.keyFrame->value().position()))) ||
            !ok(item->setFlags(0)) || !ok(captions->addItem(item.get())))
            return {};
    }
    return captions;
}

std::shared_ptr<i_KryDataToc> KryInterchangeLibController::createTOC() {
    if (!isInitialized() || !m_project->timeline() || m_toc.empty())
        return {};
    bool const thumbnails = !m_thumbnailName.empty();
    // The offsets are picked by the entry's position in the map, so there must be exactly one for
    // each entry; without a thumbnail name they are ignored.
    if (thumbnails && m_thumbnailOffsets.size() != m_toc.size())
        return {};
    i_KryDataToc* created = nullptr;
    if (!ok(m_document->createToc(&created)))
        return {};
    auto toc = held(created);
    std::string const language = CaptionTimes::captionLanguageCode(*m_project);
    std::size_t index = 0;
    for (auto const& [tick, marker] : m_toc) {
        i_KryDataTocItem* createdItem = nullptr;
        if (!ok(toc->createItem(&createdItem)))
            return {};
        auto item = held(createdItem);
        if (!notNegative(item->setText(marker->value(), language)) ||
            !ok(item->setTime(convertVtRationalToMSTime(VtMediaLib::SafeRational(tick)))))
            return {};
        if (thumbnails && (!ok(item->setThumbnailFileName(m_thumbnailName)) ||
                           !ok(item->setThumbnailByteOffset(m_thumbnailOffsets[index])) ||
                           !ok(item->setThumbnailIndex(static_cast<std::int32_t>(index)))))
            return {};
        if (!ok(item->setFlags(0)) || !ok(toc->addItem(item.get())))
            return {};
        ++index;
    }
    std::uint32_t count = 0;
    if (!ok(toc->getItemCount(&count)) || count == 0)
        return {};
    return toc;
}

std::shared_ptr<i_KryDataScreenText> KryInterchangeLibController::createScreentextData() {
    if (!isInitialized() || m_screenText.empty())
        return {};
    i_KryDataScreenText* created = nullptr;
    if (!ok(m_document->createScreenText(&created)))
        return {};
    auto screenText = held(created);
    auto const timeline = m_project->timeline();
    for (auto it = m_screenText.begin(); it != m_screenText.end(); ++it) {
        auto const next = std::next(it);
        // Each text lasts until the next entry's tick and the last one until the timeline's end;
        // without a timeline the last gets a duration of zero.
        long long const end = next != m_screenText.end() ? next->first
                              : timeline                 ? timeline->endTime()
                                                         : it->first;
        long long const startMs = convertVtRationalToMSTime(VtMediaLib::SafeRational(it->first));
        long long const durationMs = convertVtRationalToMSTime(VtMediaLib::SafeRational(end)) - startMs;
        std::string const& text = it->second;
        // Splits at spaces, and each word becomes an item with the entry's start and duration. Two
        // spaces between a and b give an empty word, which is skipped; after b, from lies beyond
        // the length and the loop ends.
        for (std::size_t from = 0; from <= text.size();) {
            std::size_t const space = std::min(text.find(' ', from), text.size());
            std::string const word = text.substr(from, space - from);
            from = space + 1;
            if (word.empty())
                continue;
            i_KryDataScreenTextItem* createdItem = nullptr;
            if (!ok(screenText->createItem(&createdItem)))
                return {};
            auto item = held(createdItem);
            if (!ok(item->setText(word)) || !ok(item->setStart(startMs)) ||
                !ok(item->setDuration(durationMs)) || !ok(item->setFlags(0)) ||
                !ok(screenText->addItem(item.get())))
                return {};
        }
    }
    // Texts made only of spaces add no items, and the part is then left out.
    std::uint32_t count = 0;
    if (!ok(screenText->getItemCount(&count)) || count == 0)
        return {};
    return screenText;
}

bool KryInterchangeLibController::writeInterchageDataToFile(std::string const& path, bool requireContent) {
    if (!isInitialized())
        return false;
    auto const header = createHeader();
    // A file needs a complete header even when no content is required.
    if (!header || !ok(header->isComplete()))
        return false;
    auto const captions = createCaptions();
    auto const toc = createTOC();
    auto const screenText = createScreentextData();
    std::uint32_t counts[3] = {0, 0, 0};
    if ((captions && !ok(captions->getItemCount(&counts[0]))) ||
        (toc && !ok(toc->getItemCount(&counts[1]))) ||
        (screenText && !ok(screenText->getItemCount(&counts[2]))))
        return false;
    if (requireContent && counts[0] == 0 && counts[1] == 0 && counts[2] == 0)
        return false;
    // The local pointers hold the records until the write below has returned.
    if (!ok(m_document->attachHeader(header.get())) ||
        (captions && !ok(m_document->attachCaptions(captions.get()))) ||
        (toc && !ok(m_document->attachToc(toc.get()))) ||
        (screenText && !ok(m_document->attachScreenText(screenText.get()))))
        return false;
    return ok(m_document->writeToFile(path, 1, 0));
}

// Goes through the library's records, so the text is what the RTF handler made of it and the times
// are milliseconds. Texts are stored under the project's language code and read under the given
// one.
std::shared_ptr<VtMediaLib::Caption>
KryInterchangeLibController::createCaptionMedia(std::string const& language) {
    auto const captions = createCaptions();
    std::uint32_t count = 0;
    if (!captions || !ok(captions->getItemCount(&count)) || count == 0)
        return {};
    CaptionLibController::Points points;
    for (std::uint32_t i = 0; i < count; ++i) {
        i_KryDataCaptionItem* read = nullptr;
        if (!ok(captions->getItemAt(i, &read)))
            return {};
        auto item = held(read);
        CapscribeNS::CAPTION_POINT point;
        std::int32_t alignment = 0;
        if (!ok(item->getAlignment(&alignment)) || !ok(item->getStart(&point.start)) ||
            !ok(item->getDuration(&point.duration)) || !ok(item->getText(language, &point.text)))
            return {};
        // Alignment 2, stored for position 1, comes back as 1 and so means the top; alignment 1
        // means the bottom.
        point.vertPos =
            kryDataAlignmentKryDataToMediaLib(alignment) == 1 ? CapscribeNS::CP_TOP : CapscribeNS::CP_BOTTOM;
        points.push_back(std::move(point));
    }
    return CaptionLibController::captionMediaFromPoints(points, m_project);
}

} // namespace VtEditor
