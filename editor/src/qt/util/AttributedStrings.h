// Styled text of the Qt half (QTextDocument) to and from the model's texts (UTF-8, plain or RTF):
// RTF read through the render library's reader and written by our own writer, the caption and
// callout styles, and a styled link. Each document returned is the caller's. Main thread only.
#pragma once

#include <QColor>
#include <QString>
#include <QTextDocument>
#include <QUrl>
#include <memory>
#include <string>

namespace VtEditor {

// Text holding "{\rtf1" anywhere is read as RTF, anything else as plain text (braces and
// backslashes kept).
std::unique_ptr<QTextDocument> attributedStringFromRTFString(std::string const& text);
// The text's characters with only its fonts (moved to the named family and the size, bold and
// italic kept, the named font where a run has none) and underlines, white.
std::unique_ptr<QTextDocument> captionTextFromStdString(std::string const& text, double pointSize,
                                                        QString const& fontName);
// The text white in Arial 12.
std::unique_ptr<QTextDocument> captionPropertyFromStdString(std::string const& text);
// The document as RTF: its fonts, sizes, bold, italic, underline and colours.
std::string stdStringWithRTF(QTextDocument const& document);
// The text as a link to the address: blue, underlined.
std::unique_ptr<QTextDocument> hyperlinkFromString(QString const& text, QUrl const& url);

// Over the whole text: the font of that name and size; the colour as foreground and stroke.
void setFontAndSize(QTextDocument& document, QString const& fontName, double pointSize);
void setFontColor(QTextDocument& document, QColor const& color);

} // namespace VtEditor
