// A plain-text view that keeps a rich copy of its text (characters with runs of fonts, sizes and
// colours) and writes the whole copy to each bound model value after every edit: typed text takes
// the attributes around it, pasted RTF keeps its own. A bound value that changes in the model
// replaces the copy and shows its characters, unless the change comes from the view's own write.
// A binding is ours: the object it stands for, the setter that writes the value and the change
// signal the view subscribes to; the view ends every subscription when it goes (`unbind` ends
// one earlier, for an object that goes first). Main thread only.
#pragma once

#include "rendering/text/RtfReader.h"

#include <QPlainTextEdit>
#include <functional>
#include <optional>
#include <vector>

namespace VtEditor {

class RichBackedPlainTextView : public QPlainTextEdit {
public:
    using RichText = VtRenderLib::RtfDocument;
    using Setter = std::function<void(RichText const&)>;
    using ChangeObserver = std::function<void(RichText const&)>;
    // Subscribes an observer to the bound value's changes; answers what ends the subscription.
    using ChangeSignal = std::function<std::function<void()>(ChangeObserver)>;

    explicit RichBackedPlainTextView(QWidget* parent = nullptr);
    ~RichBackedPlainTextView() override;

    void bind(void const* object, Setter setter, ChangeSignal changed);
    void unbind(void const* object);

    // Empty until the first edit, paste or value from a bound object.
    std::optional<RichText> const& richText() const { return m_richText; }
    // Shows the text's characters; the rich copy stays as it is.
    void setRichText(RichText const& text);

    // The MIME types of RTF on the clipboard.
    static QStringList rtfMimeTypes();

protected:
    void insertFromMimeData(QMimeData const* source) override;

private:
    struct Binding {
        void const* object;
        Setter setter;
        std::function<void()> endObservation;
    };

    void observedChange(RichText const& value);
    void textEdited();
    void showCharacters(std::string const& text);
    void writeBindings();

    std::optional<RichText> m_richText;
    bool m_doNotUpdateRichText = false;
    std::vector<Binding> m_bindings;
    bool m_isUpdatingRichText = false;
    // The characters as they were before the edit under way.
    QString m_shownText;
    bool m_showingCharacters = false;
};

// Replaces the bytes [begin, end) of a rich text by the given text. Without runs of its own the new
// text takes the attributes of the first replaced byte, or of the byte before, or of the first
// byte; with runs (a pasted document's) it keeps them.
void replaceRichTextRange(VtRenderLib::RtfDocument& document, std::size_t begin, std::size_t end,
                          VtRenderLib::RtfDocument const& replacement, bool keepReplacementRuns);

} // namespace VtEditor
