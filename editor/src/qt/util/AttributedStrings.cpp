/*
 * Converts styled text between RTF or plain strings and QTextDocument. Reading puts the bare
 * characters into a document and then merges one character format per RTF run over them; the
 * caption functions start from that result and restyle it. Writing walks the document fragment by
 * fragment, gathering fonts and colours into tables on the way, and joins header, tables and body
 * at the end. Styles are merged, not replaced, so a later styling call changes only the properties
 * it sets.
 */
#include "editor/qt/util/AttributedStrings.h"

#include "rendering/text/RtfReader.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFragment>
#include <map>
#include <vector>

namespace VtEditor {

namespace {

bool isRtf(std::string const& text) {
    return text.find("{\\rtf1") != std::string::npos;
}

// The document's character positions of a run's UTF-8 byte range.
int positionOf(std::string const& text, std::size_t byte) {
    // Runs count UTF-8 bytes while a QTextDocument counts UTF-16 units, so the text before the
    // offset is decoded and measured: in "é1" byte 2 is position 1. An offset past the end is
    // clamped to the end.
    return int(QString::fromUtf8(text.data(), qsizetype(std::min(byte, text.size()))).size());
}

void applyOver(QTextDocument& document, int from, int to, QTextCharFormat const& format) {
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

void applyOverAll(QTextDocument& document, QTextCharFormat const& format) {
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
}

// Every run of equal formats, in order.
template <typename Visit> void forEachFragment(QTextDocument const& document, Visit visit) {
    // A paragraph break belongs to no fragment, so it is reported between blocks as a call with
    // both positions -1. The last block gets none: three paragraphs give two breaks.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (QTextFragment const fragment = it.fragment(); fragment.isValid())
                visit(fragment.position(), fragment.position() + fragment.length(), fragment.charFormat(),
                      fragment.text());
        if (block.next().isValid())
            visit(-1, -1, QTextCharFormat(), QString("\n"));
    }
}

} // namespace

std::unique_ptr<QTextDocument> attributedStringFromRTFString(std::string const& text) {
    auto document = std::make_unique<QTextDocument>();
    std::optional<VtRenderLib::RtfDocument> const rtf =
        isRtf(text) ? VtRenderLib::RtfReader::read(text) : std::nullopt;
    // Text without the marker and text for which the reader returns nothing both end here, the
    // latter with its markup showing as characters.
    if (!rtf) {
        document->setPlainText(QString::fromStdString(text));
        return document;
    }
    // The characters go in first, because the formats below are merged over positions that must
    // already exist.
    document->setPlainText(QString::fromStdString(rtf->text));
    for (VtRenderLib::RtfRun const& run : rtf->runs) {
        QTextCharFormat format;
        if (!run.fontFamily.empty())
            format.setFontFamilies({QString::fromStdString(run.fontFamily)});
        format.setFontPointSize(run.pointSize);
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setFontUnderline(run.underline);
        if (run.foreground)
            format.setForeground(QColor(run.foreground->red, run.foreground->green, run.foreground->blue));
        if (run.background)
            format.setBackground(QColor(run.background->red, run.background->green, run.background->blue));
        applyOver(*document, positionOf(rtf->text, run.begin), positionOf(rtf->text, run.end), format);
    }
    return document;
}

std::unique_ptr<QTextDocument> captionTextFromStdString(std::string const& text, double pointSize,
                                                        QString const& fontName) {
    std::unique_ptr<QTextDocument> const read = attributedStringFromRTFString(text);
    auto caption = std::make_unique<QTextDocument>();
    // Starting again from bare characters leaves behind the colours and backgrounds of the text
    // read. Both documents have the same positions, so a fragment found in one can be styled in
    // the other.
    caption->setPlainText(read->toPlainText());
    // Only runs with a font of their own keep their traits; the rest take the named font plainly.
    std::optional<VtRenderLib::RtfDocument> const rtf =
        isRtf(text) ? VtRenderLib::RtfReader::read(text) : std::nullopt;
    forEachFragment(*read, [&](int from, int to, QTextCharFormat const& format, QString const&) {
        // Paragraph breaks carry no format to copy; setPlainText has already made them in the
        // caption.
        if (from < 0)
            return;
        QTextCharFormat converted;
        converted.setFontFamilies({fontName});
        converted.setFontPointSize(pointSize);
        bool const hasFont = rtf && !format.fontFamilies().toStringList().isEmpty();
        // Weights are reduced to two: Bold and heavier become Bold, while a lighter one such as
        // DemiBold becomes Normal.
        converted.setFontWeight(hasFont && format.fontWeight() >= QFont::Bold ? QFont::Bold : QFont::Normal);
        converted.setFontItalic(hasFont && format.fontItalic());
        if (format.fontUnderline())
            converted.setFontUnderline(true);
        applyOver(*caption, from, to, converted);
    });
    setFontColor(*caption, Qt::white);
    return caption;
}

std::unique_ptr<QTextDocument> captionPropertyFromStdString(std::string const& text) {
    std::unique_ptr<QTextDocument> document = attributedStringFromRTFString(text);
    setFontColor(*document, Qt::white);
    setFontAndSize(*document, "Arial", 12);
    return document;
}

void setFontAndSize(QTextDocument& document, QString const& fontName, double pointSize) {
    QTextCharFormat format;
    format.setFontFamilies({fontName});
    format.setFontPointSize(pointSize);
    applyOverAll(document, format);
}

void setFontColor(QTextDocument& document, QColor const& color) {
    QTextCharFormat format;
    format.setForeground(color);
    format.setTextOutline(QPen(color, 0));
    applyOverAll(document, format);
}

std::unique_ptr<QTextDocument> hyperlinkFromString(QString const& text, QUrl const& url) {
    auto document = std::make_unique<QTextDocument>();
    document->setPlainText(text);
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(url.toString(QUrl::FullyEncoded));
    format.setForeground(Qt::blue);
    format.setFontUnderline(true);
    applyOverAll(*document, format);
    return document;
}

std::string stdStringWithRTF(QTextDocument const& document) {
    std::vector<QString> fonts;
    std::vector<QColor> colors;
    // Gives a family's place in the font table, counted from 0, adding it on first use.
    auto const fontIndex = [&](QString const& family) {
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == family)
                return int(i);
        fonts.push_back(family);
        return int(fonts.size() - 1);
    };
    // Counts from 1, because the colour table opens with an empty entry that is RTF's default
    // colour 0. Colours are matched by red, green and blue alone, so two that differ only in alpha
    // share an entry.
    auto const colorIndex = [&](QColor const& color) {
        for (std::size_t i = 0; i < colors.size(); ++i)
            if (colors[i].rgb() == color.rgb())
                return int(i + 1);
        colors.push_back(color);
        return int(colors.size());
    };
    // Built before the header, since visiting the fragments is what fills the font and colour
    // tables.
    std::string body;
    forEachFragment(document, [&](int from, int, QTextCharFormat const& format, QString const& text) {
        if (from < 0) {
            body += "\\par\n";
            return;
        }
        QStringList const families = format.fontFamilies().toStringList();
        QString const family = families.isEmpty() ? document.defaultFont().family() : families.front();
        double const size =
            format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
        // RTF sizes are in half points, rounded here: 12 points give \fs24 and 10.25 points give
        // \fs21. The braces around each fragment keep its bold, italic and colour from reaching
        // the next.
        body += "{\\f" + std::to_string(fontIndex(family)) + "\\fs" + std::to_string(int(size * 2 + 0.5));
        if (format.fontWeight() >= QFont::Bold)
            body += "\\b";
        if (format.fontItalic())
            body += "\\i";
        if (format.fontUnderline())
            body += "\\ul";
        if (format.foreground().style() != Qt::NoBrush)
            body += "\\cf" + std::to_string(colorIndex(format.foreground().color()));
        // This space ends the last control word and is not part of the text. Without it, a
        // fragment starting with "5" after \fs24 would read as \fs245.
        body += ' ';
        for (QChar const c : text) {
            char16_t const unit = c.unicode();
            if (unit == '\\' || unit == '{' || unit == '}') {
                body += '\\';
                body += char(unit);
            } else if (unit == QChar::LineSeparator || unit == QChar::ParagraphSeparator) {
                body += "\\line ";
            } else if (unit == '\t') {
                body += "\\tab ";
            } else if (unit < 0x80) {
                body += char(unit);
            } else {
                // RTF's Unicode escape is a signed 16-bit number, with "?" for readers without it.
                body += "\\u" + std::to_string(int(static_cast<std::int16_t>(unit))) + "?";
            }
        }
        body += '}';
    });
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i)
        rtf += "\\f" + std::to_string(i) + "\\fnil " + fonts[i].toStdString() + ";";
    rtf += "}\n{\\colortbl;";
    for (QColor const& color : colors)
        rtf += "\\red" + std::to_string(color.red()) + "\\green" + std::to_string(color.green()) + "\\blue" +
               std::to_string(color.blue()) + ";";
    rtf += "}\n" + body + "}";
    return rtf;
}

} // namespace VtEditor
