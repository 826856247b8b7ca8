/*
 * Reads and rewrites single text attributes across the selected clips' texts. A read takes the
 * text property's values, parses each into an RtfDocument, asks a getter for the attribute and
 * merges the answers in mergedValue. A write goes through rewriteStrings, which parses each text,
 * edits its runs, serialises the changed ones and hands them back in one setValues call; then the
 * key is announced so followers read it again. Two pieces of state steer both paths: the canvas
 * editor, set and cleared by the editing notifications, and the cached font, which each font read
 * replaces and which stands in where a text has no run.
 */
#include "editor/qt/properties/Text/AttributedTextPropertyProxy.h"

#include "editor/qt/preview/CocoaPreviewTextEditor.h"
#include "editor/qt/properties/CocoaProperty.h"
#include "editor/qt/properties/PropertyPanelController.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "rendering/text/RtfWriter.h"

#include <algorithm>
#include <stdexcept>

namespace VtEditor {

namespace {

using VtRenderLib::RtfDocument;
using VtRenderLib::RtfRun;
using VtRenderLib::TextRange;

// Raises std::invalid_argument for a broken precondition, so a caller's mistake stops the call
// before any pointer is used.
void requireTextProxyArgument(bool condition, char const* text) {
    if (!condition)
        throw std::invalid_argument(std::string("Invalid parameter not satisfying: ") + text);
}

// The byte offset of a UTF-16 position in the UTF-8 text.
std::size_t textProxyByteOffset(std::string const& text, std::size_t position) {
    // Selections count UTF-16 units while runs count UTF-8 bytes, so the prefix is encoded again
    // and measured. In "aéb", position 2 covers "aé" and gives byte 3. A position past the end is
    // clamped and gives the text's full byte size.
    QString const characters = QString::fromStdString(text);
    return static_cast<std::size_t>(
        characters.left(static_cast<qsizetype>(std::min<std::size_t>(position, characters.size())))
            .toUtf8()
            .size());
}

// The run over the byte, if one covers it.
RtfRun const* textProxyRunAt(RtfDocument const& string, std::size_t byte) {
    // Runs are half-open: with runs 0 to 3 and 3 to 5, byte 3 belongs to the second. A byte in a
    // hole between runs, or at the text's end, gives null, so callers need a fallback.
    for (RtfRun const& run : string.runs) {
        if (run.begin <= byte && byte < run.end)
            return &run;
    }
    return nullptr;
}

// A run without a foreground reads as black, the same colour the getters give for an empty text.
QColor textProxyColour(std::optional<VtRenderLib::RtfColor> const& colour) {
    return colour ? QColor(colour->red, colour->green, colour->blue) : QColor(Qt::black);
}

// Only red, green and blue are carried over; the alpha of the chosen colour is dropped.
VtRenderLib::RtfColor textProxyRtfColour(QColor const& colour) {
    QColor const rgb = colour.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

// Not the exact inverse of alignmentOfCode: code 3 can be written as justified, but justified
// falls into the default here and reads back as 0.
int alignmentCode(VtRenderLib::RtfAlignment alignment) {
    switch (alignment) {
    case VtRenderLib::RtfAlignment::Right:
        return 1;
    case VtRenderLib::RtfAlignment::Center:
        return 2;
    default:
        return 0;
    }
}

// Unknown codes fall back to left, so any integer gives a valid alignment.
VtRenderLib::RtfAlignment alignmentOfCode(int code) {
    switch (code) {
    case 1:
        return VtRenderLib::RtfAlignment::Right;
    case 2:
        return VtRenderLib::RtfAlignment::Center;
    case 3:
        return VtRenderLib::RtfAlignment::Justified;
    default:
        return VtRenderLib::RtfAlignment::Left;
    }
}

// Compares structure, not only appearance: runs 0 to 3 and 3 to 5 with equal attributes differ
// from one run 0 to 5. rewriteStrings uses the result to decide whether a text has to be
// serialised again.
bool sameDocument(RtfDocument const& a, RtfDocument const& b) {
    if (a.text != b.text || a.alignment != b.alignment || a.runs.size() != b.runs.size())
        return false;
    for (std::size_t i = 0; i < a.runs.size(); ++i) {
        if (a.runs[i].begin != b.runs[i].begin || a.runs[i].end != b.runs[i].end ||
            !a.runs[i].sameAttributes(b.runs[i]))
            return false;
    }
    return true;
}

} // namespace

// A new key has to be added here and in both valueForKey and setValueForKey, because a refresh
// announces this list and those two throw on names they do not know.
QStringList const& AttributedTextPropertyProxy::keys() {
    static QStringList const names = {"textColor",           "alignmentAttribute", "underlineAttribute",
                                      "strikethruAttribute", "fontSize",           "fontName"};
    return names;
}

AttributedTextPropertyProxy::AttributedTextPropertyProxy(PropertyPanelController* panel,
                                                         CocoaProperty* textProperty)
    : m_propertyPanel(panel),
      m_textProperty(textProperty), m_cachedFont{FontFaces::systemFontFamily(), 28.0, false, false} {
    // Both checks must come before the first use of the panel below; the initialisers above only
    // store the pointers.
    requireTextProxyArgument(panel != nullptr, "inPropertyPanel");
    requireTextProxyArgument(textProperty != nullptr, "inCocoaProperty");
    m_propertyMsgRelayer = PropertyMessageRelay::newPropertyMessageRelay(panel->modelController(), this);
    panel->addProperty(m_propertyMsgRelayer.get());
    auto& centre = DefaultNotificationCenter::instance();
    // The handlers capture this, so each registration number is kept for the destructor to cancel.
    // The handlers themselves sort out editors that belong to other windows.
    m_observations.push_back(
        centre.addObserver("KryTextSelectionChangedNotification", nullptr,
                           [this](void const* object) { textSelectionChangeNotification(object); }));
    m_observations.push_back(
        centre.addObserver("KryTextEditingModeBeginNotification", nullptr,
                           [this](void const* object) { textEditingModeBeginNotification(object); }));
    m_observations.push_back(
        centre.addObserver("KryTextEditingModeEndNotification", nullptr,
                           [this](void const* object) { textEditingModeEndNotification(object); }));
}

// The panel holds a raw pointer to the relay, so the relay is removed from it before being
// destroyed. The panel must therefore still be alive here. Removing the observers keeps a later
// notification from calling into a dead proxy.
AttributedTextPropertyProxy::~AttributedTextPropertyProxy() {
    m_propertyPanel->removeProperty(m_propertyMsgRelayer.get());
    m_propertyMsgRelayer.reset();
    for (int registration : m_observations)
        DefaultNotificationCenter::instance().removeObserver(registration);
    m_currentTextView = nullptr;
}

CocoaPreviewTextEditor* AttributedTextPropertyProxy::currentTextView() const {
    return m_currentTextView.data();
}

// Held through a QPointer, so the view turns null by itself if the editor is destroyed before an
// end notification comes.
void AttributedTextPropertyProxy::setCurrentTextView(CocoaPreviewTextEditor* view) {
    m_currentTextView = view;
}

// --- notifications -----------------------------------------------------------------------------------------

CocoaPreviewTextEditor* AttributedTextPropertyProxy::textEditorInWindow(void const* object,
                                                                        QWidget const* window) {
    requireTextProxyArgument(object != nullptr, "[notification object] != nil");
    // The cast from void is only valid if the sender posted its QObject address, not the address
    // of another base class. The dynamic_cast can then tell whether the object is a canvas text
    // editor.
    auto* editor =
        dynamic_cast<CocoaPreviewTextEditor*>(const_cast<QObject*>(static_cast<QObject const*>(object)));
    requireTextProxyArgument(editor != nullptr, "[[notification object] isKindOfClass:[NSTextView class]]");
    return editor->window() == window ? editor : nullptr;
}

// A moved selection can change what every key reads, but nothing is announced here; the model
// controller is asked for maintenance instead.
void AttributedTextPropertyProxy::textSelectionChangeNotification(void const* object) {
    if (textEditorInWindow(object, m_textProperty->panel()->window()))
        m_propertyPanel->modelController()->requiresMaintenance();
}

void AttributedTextPropertyProxy::textEditingModeBeginNotification(void const* object) {
    if (CocoaPreviewTextEditor* editor = textEditorInWindow(object, m_textProperty->panel()->window()))
        setCurrentTextView(editor);
}

// Once the view is dropped, reads come from the stored texts again and writes cover each whole
// text.
void AttributedTextPropertyProxy::textEditingModeEndNotification(void const* object) {
    if (textEditorInWindow(object, m_textProperty->panel()->window()))
        setCurrentTextView(nullptr);
}

// Any key may read differently at another playhead position, so all of them are announced without
// comparing old and new values.
void AttributedTextPropertyProxy::adjustUserInterfaceToPlayheadPropertyMessage(
    std::shared_ptr<AbstractCachedProjectState> const&) {
    for (QString const& key : keys())
        announce(key);
}

void AttributedTextPropertyProxy::onKeyChanged(QObject* context,
                                               std::function<void(QString const&)> follower) {
    m_followers.emplace_back(context, std::move(follower));
}

void AttributedTextPropertyProxy::announce(QString const& key) {
    // Iterates over a copy, so a follower may call onKeyChanged without invalidating the loop; one
    // added that way first hears the next announcement. The copied QPointers still track their
    // contexts, so a follower whose context dies during the round is skipped.
    auto const followers = m_followers;
    for (auto const& [context, follower] : followers) {
        if (context)
            follower(key);
    }
}

// --- one text
// ------------------------------------------------------------------------------------------------

RtfDocument AttributedTextPropertyProxy::attributedStringFromText(QString const& text) {
    std::string const data = text.toStdString();
    // The marker is looked for anywhere in the text, not just at its start. If the reader gives no
    // document, the raw markup is kept as plain characters.
    if (data.find("{\\rtf1") != std::string::npos) {
        if (auto document = VtRenderLib::RtfReader::read(data))
            return *document;
    }
    // A plain document has no runs at all; lookups in it find nothing, and
    // stringByApplyingProperty treats its whole length as one hole.
    RtfDocument plain;
    plain.text = data;
    return plain;
}

// The editor's one selection is applied to whichever string is passed, with offsets clamped to
// that string's length. In "aéb", selecting the second character (location 1, length 1) gives byte
// 1 and length 2.
TextRange AttributedTextPropertyProxy::selectedRangeForString(RtfDocument const& string) const {
    CocoaPreviewTextEditor const* const view = currentTextView();
    if (!view)
        return {0, string.text.size()};
    TextRange const selected = view->selectedRange();
    std::size_t const begin = textProxyByteOffset(string.text, selected.location);
    // A caret takes its attributes from the character before it: at position 2 in "aéb" it gives
    // byte 1, the start of "é". The length stays 0, so a write changes no stored character there.
    if (selected.length == 0) {
        std::size_t const back = selected.location > 0 ? selected.location - 1 : 0;
        return {textProxyByteOffset(string.text, back), 0};
    }
    std::size_t const end = textProxyByteOffset(string.text, selected.location + selected.length);
    return {begin, end - begin};
}

TextFont AttributedTextPropertyProxy::fontOfRun(RtfRun const& run) {
    // A run without a family is drawn in the renderer's default family.
    return {run.fontFamily.empty() ? QString("Helvetica") : QString::fromStdString(run.fontFamily),
            run.pointSize, run.bold, run.italic};
}

// Replaces all four font fields and leaves colour, underline and strikethrough alone. Going
// through fontOfRun and back turns an empty family into an explicit Helvetica.
void AttributedTextPropertyProxy::setFontOfRun(RtfRun& run, TextFont const& font) {
    run.fontFamily = font.family.toStdString();
    run.pointSize = static_cast<float>(font.pointSize);
    run.bold = font.bold;
    run.italic = font.italic;
}

// The run for bytes that no stored run covers. Its begin and end are left for the caller to set.
RtfRun AttributedTextPropertyProxy::defaultRun() const {
    RtfRun run;
    setFontOfRun(run, m_cachedFont);
    return run;
}

// Reading has a side effect: the result becomes the cached font. An empty text, or one with no run
// at the selection's start, answers with the font read last. While the canvas editor is active the
// string is not looked at, so every selected text gives the same font.
TextFont AttributedTextPropertyProxy::fontForAttributedString(RtfDocument const& string) {
    TextFont font = m_cachedFont;
    if (CocoaPreviewTextEditor const* const view = currentTextView())
        font = fontOfRun(view->typingAttributes());
    else if (!string.text.empty()) {
        if (RtfRun const* run = textProxyRunAt(string, selectedRangeForString(string).location))
            font = fontOfRun(*run);
    }
    m_cachedFont = font;
    return font;
}

QColor AttributedTextPropertyProxy::colorOfAttributedString(RtfDocument const& string) const {
    if (CocoaPreviewTextEditor const* const view = currentTextView())
        return textProxyColour(view->typingAttributes().foreground);
    // Without an editor the range starts at byte 0, so a text with several colours reports the one
    // of its first character.
    if (!string.text.empty()) {
        if (RtfRun const* run = textProxyRunAt(string, selectedRangeForString(string).location))
            return textProxyColour(run->foreground);
    }
    return QColor(Qt::black);
}

double AttributedTextPropertyProxy::valueOfAttribute(StyleAttribute attribute,
                                                     RtfDocument const& string) const {
    auto const of = [attribute](RtfRun const& run) {
        return attribute == StyleAttribute::Underline ? run.underline : run.strikethrough;
    };
    if (CocoaPreviewTextEditor const* const view = currentTextView())
        return of(view->typingAttributes()) ? 1.0 : 0.0;
    if (string.text.empty())
        return 0.0;
    // The editor case has returned above, so this range is the whole text and one matching run
    // anywhere in it gives 1.0.
    TextRange const range = selectedRangeForString(string);
    // The first run inside the range that carries the attribute: a partly underlined range reads as
    // underlined.
    for (RtfRun const& run : string.runs) {
        if (run.end > range.location && run.begin < std::max(range.end(), range.location + 1) && of(run))
            return 1.0;
    }
    return 0.0;
}

int AttributedTextPropertyProxy::alignmentValueOfAttributedString(RtfDocument const& string) const {
    if (CocoaPreviewTextEditor const* const view = currentTextView())
        return alignmentCode(view->typingAlignment());
    if (string.text.empty())
        return 0;
    return alignmentCode(string.alignment);
}

// Works in three passes: lay runs over every byte, convert those inside the range, join equal
// neighbours. Take 10 bytes with one run 0 to 6 and a range 2 to 8. The cuts give 0 to 2, 2 to 6,
// then 6 to 8 and 8 to 10 from the default run; the converter sees only 2 to 6 and 6 to 8. Text
// and alignment are kept.
RtfDocument
AttributedTextPropertyProxy::stringByApplyingProperty(RtfDocument const& string, TextRange range,
                                                      std::function<void(RtfRun&)> const& convertor) const {
    if (string.text.empty())
        return string;
    std::size_t const size = string.text.size();
    std::size_t const begin = std::min(range.location, size);
    std::size_t const end = std::min(range.end(), size);
    // Every byte covered, runs cut at the range's ends.
    std::vector<RtfRun> runs;
    std::size_t at = 0;
    auto const add = [&](RtfRun run, std::size_t from, std::size_t to) {
        // The cuts must be tried in ascending order, because from moves forward past each one. A
        // piece that spans the whole range is split into three.
        for (std::size_t cut : {begin, end}) {
            if (from < cut && cut < to) {
                RtfRun head = run;
                head.begin = from;
                head.end = cut;
                runs.push_back(head);
                from = cut;
            }
        }
        run.begin = from;
        run.end = to;
        if (to > from)
            runs.push_back(run);
    };
    // The walk below needs runs ordered by their begin. The input is const and may hold them in
    // another order, so a copy is sorted.
    std::vector<RtfRun> sorted = string.runs;
    std::sort(sorted.begin(), sorted.end(), [](auto const& a, auto const& b) { return a.begin < b.begin; });
    for (RtfRun const& run : sorted) {
        // Where runs overlap, the one that begins earlier keeps the shared bytes: after 0 to 5, a
        // run 3 to 8 only supplies 5 to 8. Ends beyond the text are clamped to its size.
        std::size_t const from = std::max(std::min(run.begin, size), at);
        std::size_t const to = std::min(run.end, size);
        if (from > at)
            add(defaultRun(), at, from);
        if (to > from)
            add(run, from, to);
        at = std::max(at, to);
    }
    if (at < size)
        add(defaultRun(), at, size);
    // After the cuts no run straddles an end of the range, so plain containment is enough. The
    // begin < end test keeps a caret from converting anything.
    for (RtfRun& run : runs) {
        if (run.begin >= begin && run.end <= end && run.end > run.begin && begin < end)
            convertor(run);
    }
    // Neighbours that became equal join.
    RtfDocument result = string;
    result.runs.clear();
    // Without this step the cuts would stay in the text and repeated edits would break it into
    // ever more runs. It also undoes the split that a caret leaves in the middle of a run.
    for (RtfRun const& run : runs) {
        if (!result.runs.empty() && result.runs.back().end == run.begin &&
            result.runs.back().sameAttributes(run))
            result.runs.back().end = run.end;
        else
            result.runs.push_back(run);
    }
    return result;
}

// --- merging and writing
// -------------------------------------------------------------------------------------

std::vector<RtfDocument> AttributedTextPropertyProxy::strings(QVariantList const& values) const {
    std::vector<RtfDocument> documents;
    for (QVariant const& value : values)
        documents.push_back(attributedStringFromText(value.toString()));
    return documents;
}

// The comparison is passed in because each key holds another type in its QVariant. One differing
// text is enough for the multiple-values marker.
QVariant
AttributedTextPropertyProxy::mergedValue(std::function<QVariant(RtfDocument const&)> const& getter,
                                         std::function<bool(QVariant const&, QVariant const&)> const& same) {
    QVariantList const values = m_textProperty->values();
    if (values.isEmpty())
        return CocoaProperty::noSelectionMarker();
    // The empty case has returned already, so front() is valid.
    std::vector<RtfDocument> const documents = strings(values);
    QVariant const first = getter(documents.front());
    for (RtfDocument const& document : documents) {
        if (!same(getter(document), first))
            return CocoaProperty::multipleValuesMarker();
    }
    return first;
}

// The list written back has one entry per value, in the same order.
void AttributedTextPropertyProxy::rewriteStrings(
    std::function<RtfDocument(RtfDocument const&)> const& rewrite) {
    QVariantList const values = m_textProperty->values();
    if (values.isEmpty())
        return;
    QVariantList written;
    bool changed = false;
    for (QVariant const& value : values) {
        RtfDocument const before = attributedStringFromText(value.toString());
        RtfDocument const after = rewrite(before);
        if (sameDocument(before, after)) {
            // An unchanged text goes back as the original value, so a plain text is not turned
            // into RTF just because another selected text changed.
            written.append(value);
        } else {
            written.append(QString::fromStdString(VtRenderLib::RtfWriter::write(after)));
            changed = true;
        }
    }
    // Texts that keep every character's attributes are not written: no empty undo step.
    if (changed)
        m_textProperty->setValues(written);
}

// --- the keys
// ------------------------------------------------------------------------------------------------

QVariant AttributedTextPropertyProxy::valueForKey(QString const& key) {
    if (key == "textColor")
        return textColor();
    if (key == "alignmentAttribute")
        return alignmentAttribute();
    if (key == "underlineAttribute")
        return underlineAttribute();
    if (key == "strikethruAttribute")
        return strikethruAttribute();
    if (key == "fontName")
        return fontName();
    if (key == "fontSize")
        return fontSize();
    // An unknown key is a programming error, unlike an empty selection, which gives a marker.
    throw std::invalid_argument("AttributedTextPropertyProxy: no key " + key.toStdString());
}

void AttributedTextPropertyProxy::setValueForKey(QString const& key, QVariant const& value) {
    if (key == "textColor")
        setTextColor(value);
    else if (key == "alignmentAttribute")
        setAlignmentAttribute(value);
    else if (key == "underlineAttribute")
        setUnderlineAttribute(value);
    else if (key == "strikethruAttribute")
        setStrikethruAttribute(value);
    else if (key == "fontName")
        setFontName(value);
    else if (key == "fontSize")
        setFontSize(value);
    else
        throw std::invalid_argument("AttributedTextPropertyProxy: no key " + key.toStdString());
}

QVariant AttributedTextPropertyProxy::textColor() {
    return mergedValue(
        [this](RtfDocument const& string) { return QVariant(colorOfAttributedString(string)); },
        [](QVariant const& a, QVariant const& b) { return a.value<QColor>() == b.value<QColor>(); });
}

QVariant AttributedTextPropertyProxy::alignmentAttribute() {
    return mergedValue(
        [this](RtfDocument const& string) { return QVariant(alignmentValueOfAttributedString(string)); },
        [](QVariant const& a, QVariant const& b) { return a.toInt() == b.toInt(); });
}

QVariant AttributedTextPropertyProxy::underlineAttribute() {
    return mergedValue(
        [this](RtfDocument const& string) {
            return QVariant(valueOfAttribute(StyleAttribute::Underline, string));
        },
        [](QVariant const& a, QVariant const& b) { return a.toDouble() == b.toDouble(); });
}

QVariant AttributedTextPropertyProxy::strikethruAttribute() {
    return mergedValue(
        [this](RtfDocument const& string) {
            return QVariant(valueOfAttribute(StyleAttribute::Strikethrough, string));
        },
        [](QVariant const& a, QVariant const& b) { return a.toDouble() == b.toDouble(); });
}

QVariant AttributedTextPropertyProxy::fontName() {
    return mergedValue(
        [this](RtfDocument const& string) {
            return QVariant(FontFaces::fontNameOf(fontForAttributedString(string)));
        },
        [](QVariant const& a, QVariant const& b) { return a.toString() == b.toString(); });
}

QVariant AttributedTextPropertyProxy::fontSize() {
    return mergedValue(
        [this](RtfDocument const& string) { return QVariant(fontForAttributedString(string).pointSize); },
        [](QVariant const& a, QVariant const& b) {
            requireTextProxyArgument(a.isValid() && b.isValid(), "resultValue != Nil");
            return a.toDouble() == b.toDouble();
        });
}

// The order matters: the texts are rewritten with the current selection, then the typing
// attributes are updated, and followers are told last so they read the new state. The editor is
// fetched after the rewrite, so one destroyed meanwhile is skipped. The key is announced even when
// no text changed, since the typing attributes may have.
void AttributedTextPropertyProxy::applyOverSelection(QString const& key,
                                                     std::function<void(RtfRun&)> const& apply) {
    rewriteStrings([&](RtfDocument const& string) {
        return stringByApplyingProperty(string, selectedRangeForString(string), apply);
    });
    // What is typed next on the canvas carries the attribute too.
    if (CocoaPreviewTextEditor* const view = currentTextView()) {
        RtfRun typing = view->typingAttributes();
        apply(typing);
        view->setTypingAttributes(typing);
    }
    announce(key);
}

// A marker stands for several values or no selection and is not a font name, so it is ignored; the
// other setters do the same.
void AttributedTextPropertyProxy::setFontName(QVariant const& name) {
    if (!name.isValid() || CocoaProperty::isMarker(name))
        return;
    QString const fontName = name.toString();
    // The conversion starts from each run's own font, not from one font shared by the whole range.
    applyOverSelection("fontName", [&](RtfRun& run) {
        setFontOfRun(run, FontFaces::convertedToFace(fontOfRun(run), fontName));
    });
}

void AttributedTextPropertyProxy::setFontSize(QVariant const& size) {
    if (!size.isValid() || CocoaProperty::isMarker(size))
        return;
    double const points = size.toDouble();
    applyOverSelection("fontSize", [&](RtfRun& run) {
        setFontOfRun(run, FontFaces::convertedToSize(fontOfRun(run), points));
    });
}

void AttributedTextPropertyProxy::setStyleAttribute(StyleAttribute attribute, QVariant const& value) {
    if (!value.isValid() || CocoaProperty::isMarker(value))
        return;
    // Any non-zero number switches the attribute on. The whole range gets the same state, so a
    // partly underlined text, which reads as 1.0, loses every underline when 0 is written.
    bool const on = value.toDouble() != 0.0;
    applyOverSelection(attribute == StyleAttribute::Underline ? "underlineAttribute" : "strikethruAttribute",
                       [attribute, on](RtfRun& run) {
                           (attribute == StyleAttribute::Underline ? run.underline : run.strikethrough) = on;
                       });
}

void AttributedTextPropertyProxy::setUnderlineAttribute(QVariant const& value) {
    setStyleAttribute(StyleAttribute::Underline, value);
}

void AttributedTextPropertyProxy::setStrikethruAttribute(QVariant const& value) {
    setStyleAttribute(StyleAttribute::Strikethrough, value);
}

void AttributedTextPropertyProxy::setAlignmentAttribute(QVariant const& alignment) {
    if (!alignment.isValid() || CocoaProperty::isMarker(alignment))
        return;
    // A value that is no number converts to 0 and therefore means left.
    VtRenderLib::RtfAlignment const wanted = alignmentOfCode(alignment.toInt());
    // The alignment is the whole text's, whatever is selected.
    rewriteStrings([&](RtfDocument const& string) {
        // An empty text is returned as it was, so it compares equal and is not written.
        RtfDocument result = string;
        if (!result.text.empty())
            result.alignment = wanted;
        return result;
    });
    announce("alignmentAttribute");
}

void AttributedTextPropertyProxy::setTextColor(QVariant const& colour) {
    if (!colour.isValid() || CocoaProperty::isMarker(colour))
        return;
    // QColor values of different colour specs never compare equal, so the wanted colour is brought
    // to RGB before being compared with the runs' RGB colours.
    QColor const wanted = colour.value<QColor>().toRgb();
    // Nothing to do when every text already shows the colour at its selection's start.
    bool needed = false;
    // An empty text shows no colour to compare, so it counts as needing the change; its stored
    // value stays as it is, but an active editor's typing attributes still take the colour. With
    // no selected values the loop does not run and the method returns.
    for (RtfDocument const& string : strings(m_textProperty->values())) {
        if (string.text.empty()) {
            needed = true;
            break;
        }
        RtfRun const* run = textProxyRunAt(string, selectedRangeForString(string).location);
        // A missing run or foreground counts as black, so choosing black for a plain text writes
        // nothing.
        if (textProxyColour(run ? run->foreground : std::nullopt) != wanted) {
            needed = true;
            break;
        }
    }
    if (!needed)
        return;
    VtRenderLib::RtfColor const rgb = textProxyRtfColour(wanted);
    // Underlines and strikethroughs are drawn in the text's colour.
    applyOverSelection("textColor", [rgb](RtfRun& run) { run.foreground = rgb; });
}

} // namespace VtEditor
