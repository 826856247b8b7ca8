/*
 * Keeps two texts in step: the characters Qt shows and a rich copy whose runs are counted in UTF-8
 * bytes. Qt reports an edit only as changed contents, so textEdited compares the text before and
 * after, carries the difference into the copy through replaceRichTextRange and has writeBindings
 * hand the copy to the setters. An RTF paste changes the copy first and then lets the same path do
 * the writing. Three flags keep these paths apart: one for text set by code, one for a copy
 * already up to date, one for the view's own writes.
 */
#include "editor/qt/widgets/RichBackedPlainTextView.h"

#include <QMimeData>
#include <QTextBlock>
#include <algorithm>

namespace VtEditor {

namespace {

// Qt positions count UTF-16 units while runs count bytes: "é" is one unit but two bytes, so each
// position is converted by measuring the text before it.
std::size_t utf8Length(QStringView text) {
    return static_cast<std::size_t>(text.toUtf8().size());
}

} // namespace

// Gives every byte the index of its run, splices the index list just as the text is spliced, then
// gathers equal neighbours into runs again. Take "abcd" with run 0 on [0, 2) and run 1 on [2, 4):
// replacing [1, 3) by a plain "X" turns the indices 0 0 1 1 into 0 0 1, which gives "aXd" with
// runs [0, 2) and [2, 3).
void replaceRichTextRange(VtRenderLib::RtfDocument& document, std::size_t begin, std::size_t end,
                          VtRenderLib::RtfDocument const& replacement, bool keepReplacementRuns) {
    std::size_t const size = document.text.size();
    // end is clamped first, so begin can then be held to it: a range past the text becomes an
    // append, a reversed one an insertion at end.
    end = std::min(end, size);
    begin = std::min(begin, end);
    // Each byte's attributes as an index into the templates (the document's runs, then the
    // replacement's); -1 where no run covers the byte.
    std::vector<VtRenderLib::RtfRun> templates = document.runs;
    std::vector<int> owners(size, -1);
    for (std::size_t run = 0; run < document.runs.size(); ++run) {
        // Where runs overlap, the later one wins; a run reaching past the text is cut at its end.
        for (std::size_t byte = document.runs[run].begin; byte < std::min(document.runs[run].end, size);
             ++byte)
            owners[byte] = static_cast<int>(run);
    }
    std::vector<int> inserted(replacement.text.size(), -1);
    if (keepReplacementRuns) {
        // The replacement's runs follow the document's in templates, so their indices are shifted
        // by the number already there.
        int const base = static_cast<int>(templates.size());
        templates.insert(templates.end(), replacement.runs.begin(), replacement.runs.end());
        for (std::size_t run = 0; run < replacement.runs.size(); ++run) {
            auto const& r = replacement.runs[run];
            for (std::size_t byte = r.begin; byte < std::min(r.end, inserted.size()); ++byte)
                inserted[byte] = base + static_cast<int>(run);
        }
    } else {
        int inherited = -1;
        if (end > begin)
            inherited = owners[begin];
        else if (begin > 0)
            inherited = owners[begin - 1];
        else if (size > 0)
            inherited = owners[0];
        // An empty document, or a neighbouring byte that no run covers, has nothing to pass on, so
        // the new text gets a default run.
        if (inherited < 0) {
            templates.push_back(VtRenderLib::RtfRun{});
            inherited = static_cast<int>(templates.size()) - 1;
        }
        std::fill(inserted.begin(), inserted.end(), inherited);
    }
    owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(begin),
                 owners.begin() + static_cast<std::ptrdiff_t>(end));
    owners.insert(owners.begin() + static_cast<std::ptrdiff_t>(begin), inserted.begin(), inserted.end());
    document.text.replace(begin, end - begin, replacement.text);

    std::vector<VtRenderLib::RtfRun> runs;
    for (std::size_t byte = 0; byte < owners.size();) {
        std::size_t next = byte + 1;
        while (next < owners.size() && owners[next] == owners[byte])
            ++next;
        // Bytes without a run stay without one, leaving a gap between the runs.
        if (owners[byte] >= 0) {
            VtRenderLib::RtfRun run = templates[static_cast<std::size_t>(owners[byte])];
            run.begin = byte;
            run.end = next;
            // Different templates can carry the same attributes, such as a pasted run beside a
            // matching one; these are joined.
            if (!runs.empty() && runs.back().end == byte && runs.back().sameAttributes(run))
                runs.back().end = next;
            else
                runs.push_back(run);
        }
        byte = next;
    }
    document.runs = std::move(runs);
}

RichBackedPlainTextView::RichBackedPlainTextView(QWidget* parent) : QPlainTextEdit(parent) {
    QObject::connect(document(), &QTextDocument::contentsChanged, this, [this] { textEdited(); });
}

RichBackedPlainTextView::~RichBackedPlainTextView() {
    // The observers handed out in bind capture this view, so each subscription must end before the
    // view is gone.
    for (Binding& binding : m_bindings) {
        if (binding.endObservation)
            binding.endObservation();
    }
}

QStringList RichBackedPlainTextView::rtfMimeTypes() {
    return {"text/rtf", "application/rtf"};
}

void RichBackedPlainTextView::bind(void const* object, Setter setter, ChangeSignal changed) {
    Binding binding{object, std::move(setter), {}};
    // Without a change signal the binding only receives writes. Nothing is written to the new
    // object here; its setter first runs at the next edit.
    if (changed)
        binding.endObservation = changed([this](RichText const& value) { observedChange(value); });
    m_bindings.push_back(std::move(binding));
}

void RichBackedPlainTextView::unbind(void const* object) {
    // Only the first binding of the object is removed, so one bound twice takes two calls; an
    // unknown object changes nothing.
    auto const found = std::find_if(m_bindings.begin(), m_bindings.end(),
                                    [object](Binding const& binding) { return binding.object == object; });
    if (found == m_bindings.end())
        return;
    if (found->endObservation)
        found->endObservation();
    m_bindings.erase(found);
}

void RichBackedPlainTextView::setRichText(RichText const& text) {
    showCharacters(text.text);
}

void RichBackedPlainTextView::observedChange(RichText const& value) {
    // A setter may make the model report the value straight back. Showing it would replace the
    // whole document in the middle of an edit and lose the cursor position and undo history.
    if (m_isUpdatingRichText)
        return;
    m_richText = value;
    showCharacters(value.text);
}

void RichBackedPlainTextView::showCharacters(std::string const& text) {
    m_showingCharacters = true;
    setPlainText(QString::fromStdString(text));
    m_showingCharacters = false;
    // Read back from the widget, not taken from the argument, so that the next edit is compared
    // with text in the form Qt returns.
    m_shownText = toPlainText();
}

// An edit: the characters between the unchanged start and the unchanged end were replaced.
void RichBackedPlainTextView::textEdited() {
    if (m_showingCharacters)
        return;
    QString const now = toPlainText();
    QString const before = m_shownText;
    m_shownText = now;
    // The copy starts from the text before the edit, since the range found below refers to that
    // text.
    if (!m_richText)
        m_richText = RichText{before.toStdString(), {}, VtRenderLib::RtfAlignment::Left};
    if (!m_doNotUpdateRichText) {
        qsizetype prefix = 0;
        qsizetype const shorter = std::min(before.size(), now.size());
        while (prefix < shorter && before[prefix] == now[prefix])
            ++prefix;
        qsizetype suffix = 0;
        // The suffix may not reach into the prefix. For "aaa" becoming "aaaa" the prefix is 3 and
        // the suffix 0: one "a" inserted at the end, with no character counted twice.
        while (suffix < shorter - prefix &&
               before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix])
            ++suffix;
        std::size_t const begin = utf8Length(QStringView(before).left(prefix));
        std::size_t const end =
            begin + utf8Length(QStringView(before).mid(prefix, before.size() - suffix - prefix));
        RichText typed;
        typed.text = now.mid(prefix, now.size() - suffix - prefix).toStdString();
        replaceRichTextRange(*m_richText, begin, end, typed, false);
    }
    writeBindings();
}

void RichBackedPlainTextView::writeBindings() {
    m_isUpdatingRichText = true;
    // The loop runs over m_bindings itself, so a setter must not bind or unbind on this view.
    for (Binding const& binding : m_bindings) {
        if (binding.setter)
            binding.setter(*m_richText);
    }
    m_isUpdatingRichText = false;
}

// Pasted RTF replaces the selection in the rich copy with its own attributes; the view then
// pastes its characters as plain text.
void RichBackedPlainTextView::insertFromMimeData(QMimeData const* source) {
    std::optional<VtRenderLib::RtfDocument> pasted;
    for (QString const& type : rtfMimeTypes()) {
        if (source->hasFormat(type)) {
            QByteArray const data = source->data(type);
            pasted = VtRenderLib::RtfReader::read(
                std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
            break;
        }
    }
    if (!pasted) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString const shown = toPlainText();
    if (!m_richText)
        m_richText = RichText{shown.toStdString(), {}, VtRenderLib::RtfAlignment::Left};
    QTextCursor const cursor = textCursor();
    qsizetype const first = cursor.selectionStart();
    qsizetype const last = cursor.selectionEnd();
    std::size_t const begin = utf8Length(QStringView(shown).left(first));
    std::size_t const end = begin + utf8Length(QStringView(shown).mid(first, last - first));
    replaceRichTextRange(*m_richText, begin, end, *pasted, true);
    // The insertion below triggers textEdited, which must not apply the paste a second time; it
    // still records the shown text and writes the bindings.
    m_doNotUpdateRichText = true;
    QMimeData plain;
    plain.setText(QString::fromStdString(pasted->text));
    QPlainTextEdit::insertFromMimeData(&plain);
    m_doNotUpdateRichText = false;
}

} // namespace VtEditor
