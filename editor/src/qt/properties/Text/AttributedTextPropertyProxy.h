// The text panel's attribute-by-attribute view of the selected clips' texts: one key per attribute
// ("textColor", "alignmentAttribute", "underlineAttribute", "strikethruAttribute", "fontName",
// "fontSize"). Reading a key takes the attribute of every selected text at its selected range and
// merges them (the no-selection or multiple-values marker where they are missing or differ); writing
// rewrites that attribute in every text over its selected range and writes all texts back through the
// text property as one change. While a text is edited on the canvas in this window, the selected range
// is the canvas editor's selection, reading uses the editor's typing attributes and writing also sets
// them, so the next typed characters carry the new attribute. Bold and italic are faces of a family,
// chosen through the font name. The panel owns the proxy; main thread.
#pragma once

#include "editor/qt/properties/PropertyMessageRelay.h"
#include "editor/qt/properties/Text/FontFaces.h"
#include "rendering/text/RtfReader.h"
#include "rendering/text/TextGeometry.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace VtEditor {

class CocoaPreviewTextEditor;
class CocoaProperty;
class PropertyPanelController;

class AttributedTextPropertyProxy : public QObject, public PropertyMessageProtocol {
public:
    enum class StyleAttribute { Underline, Strikethrough };

    // The keys, in the order a refresh announces them.
    static QStringList const& keys();

    AttributedTextPropertyProxy(PropertyPanelController* panel, CocoaProperty* textProperty);
    ~AttributedTextPropertyProxy() override;
    AttributedTextPropertyProxy(AttributedTextPropertyProxy const&) = delete;
    AttributedTextPropertyProxy& operator=(AttributedTextPropertyProxy const&) = delete;

    CocoaProperty* textProperty() const { return m_textProperty; }
    CocoaPreviewTextEditor* currentTextView() const;
    void setCurrentTextView(CocoaPreviewTextEditor* view);
    // The last font read; at first the interface's font at 28 points.
    TextFont const& cachedFont() const { return m_cachedFont; }
    void setCachedFont(TextFont const& font) { m_cachedFont = font; }

    // --- the keys ---
    QVariant valueForKey(QString const& key);
    void setValueForKey(QString const& key, QVariant const& value);
    QVariant textColor();
    void setTextColor(QVariant const& colour);
    QVariant alignmentAttribute();
    void setAlignmentAttribute(QVariant const& alignment);
    QVariant underlineAttribute();
    void setUnderlineAttribute(QVariant const& value);
    QVariant strikethruAttribute();
    void setStrikethruAttribute(QVariant const& value);
    QVariant fontName();
    void setFontName(QVariant const& name);
    QVariant fontSize();
    void setFontSize(QVariant const& size);

    // Called with the key whenever that key may read differently, while the context object lives.
    void onKeyChanged(QObject* context, std::function<void(QString const& key)> follower);

    // --- one text ---
    // A text holding "{\rtf1" is read as RTF, any other as its plain characters.
    static VtRenderLib::RtfDocument attributedStringFromText(QString const& text);
    // In bytes of the text: without canvas editing the whole text; with it the editor's selection,
    // where a caret moves one character back (not below 0) and stays empty.
    VtRenderLib::TextRange selectedRangeForString(VtRenderLib::RtfDocument const& string) const;
    TextFont fontForAttributedString(VtRenderLib::RtfDocument const& string);
    QColor colorOfAttributedString(VtRenderLib::RtfDocument const& string) const;
    double valueOfAttribute(StyleAttribute attribute, VtRenderLib::RtfDocument const& string) const;
    // 0 left, 1 right, 2 centre; justified reads as left.
    int alignmentValueOfAttributedString(VtRenderLib::RtfDocument const& string) const;
    // The string with each run over the range (runs cut at its ends, holes filled with the cached
    // font) passed through the converter; an empty string unchanged.
    VtRenderLib::RtfDocument
    stringByApplyingProperty(VtRenderLib::RtfDocument const& string, VtRenderLib::TextRange range,
                             std::function<void(VtRenderLib::RtfRun&)> const& convertor) const;

    static TextFont fontOfRun(VtRenderLib::RtfRun const& run);
    static void setFontOfRun(VtRenderLib::RtfRun& run, TextFont const& font);

    // --- notifications of the canvas text editor (its QObject as object) ---
    // The editor that posted, when it lies in the window; null for one in another window. A missing
    // object or one that is not a canvas text editor is a programming error.
    static CocoaPreviewTextEditor* textEditorInWindow(void const* object, QWidget const* window);
    void textSelectionChangeNotification(void const* object);
    void textEditingModeBeginNotification(void const* object);
    void textEditingModeEndNotification(void const* object);

    void adjustUserInterfaceToPlayheadPropertyMessage(
        std::shared_ptr<AbstractCachedProjectState> const& state) override;

private:
    std::vector<VtRenderLib::RtfDocument> strings(QVariantList const& values) const;
    QVariant mergedValue(std::function<QVariant(VtRenderLib::RtfDocument const&)> const& getter,
                         std::function<bool(QVariant const&, QVariant const&)> const& same);
    // Rewrites every selected text and writes them back in one change when one of them changed.
    void
    rewriteStrings(std::function<VtRenderLib::RtfDocument(VtRenderLib::RtfDocument const&)> const& rewrite);
    void setStyleAttribute(StyleAttribute attribute, QVariant const& value);
    // The change applied to each text's runs over its selected range and to the canvas editor's
    // typing attributes; then the key is announced.
    void applyOverSelection(QString const& key, std::function<void(VtRenderLib::RtfRun&)> const& apply);
    void announce(QString const& key);
    VtRenderLib::RtfRun defaultRun() const;

    PropertyPanelController* m_propertyPanel;
    CocoaProperty* m_textProperty;
    std::unique_ptr<PropertyMessageRelay> m_propertyMsgRelayer;
    QPointer<CocoaPreviewTextEditor> m_currentTextView;
    TextFont m_cachedFont;
    std::vector<int> m_observations;
    std::vector<std::pair<QPointer<QObject>, std::function<void(QString const&)>>> m_followers;
};

} // namespace VtEditor
