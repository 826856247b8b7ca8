// A text field that shows one clickable link, right-aligned in the 11-pixel label font, with the
// pointing-hand cursor over it; a click opens the link in the desktop's browser. Main thread only.
#pragma once

#include <QLabel>
#include <QString>

namespace VtEditor {

class HyperlinkTextField : public QLabel {
public:
    explicit HyperlinkTextField(QWidget* parent = nullptr);

    // The URL is its own name.
    void setHyperlinkWithURL(QString const& url);
    void setHyperlinkWithURL(QString const& url, QString const& name);
};

} // namespace VtEditor
