// A window without frame that can take the keyboard, shown either transparent or black (the
// recorder's countdown and recording windows, the chroma-key magnifier). Main thread only.
#pragma once

#include <QWidget>

namespace VtEditor {

class BorderlessWindow : public QWidget {
public:
    // The window's frame on the screen.
    explicit BorderlessWindow(QRect const& contentRect);

    // Transparent, or opaque black; the frame stays.
    void makeTransparent(bool transparent);
    bool isTransparent() const { return m_transparent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_transparent = false;
};

} // namespace VtEditor
