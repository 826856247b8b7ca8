/*
 * Sets up a rich-text label once in the constructor and rebuilds its single anchor on every call.
 */
#include "editor/qt/widgets/HyperlinkTextField.h"

namespace VtEditor {

namespace {

constexpr int kLabelFontPixels = 11;

} // namespace

HyperlinkTextField::HyperlinkTextField(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    setOpenExternalLinks(true);
}

void HyperlinkTextField::setHyperlinkWithURL(QString const& url) {
    setHyperlinkWithURL(url, url);
}

void HyperlinkTextField::setHyperlinkWithURL(QString const& url, QString const& name) {
    QFont labelFont = font();
    labelFont.setPixelSize(kLabelFontPixels);
    setFont(labelFont);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both values go in with one arg() call, so a "%2" inside a URL such as "a%2Fb" is not taken
    // for the name's placeholder.
    setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), name.toHtmlEscaped()));
    setCursor(Qt::PointingHandCursor);
}

} // namespace VtEditor
