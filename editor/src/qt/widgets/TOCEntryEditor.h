// The small pop-up in which the user types a marker's title: a frameless dark panel over the
// project window (one of its widgets) with one text field and a tip along its bottom edge that points down at
// the marker; kept on the screen of the point, its tip still pointing there. Every change of the text calls
// the handler with true; the end of editing (Return, Escape, the panel losing the keyboard) hides it and
// calls the handler with false, once. A new one is made for every prompt and owned by whoever opened it. Main
// thread only.
#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

class QLineEdit;

namespace VtEditor {

class TOCEntryEditor : public QWidget {
public:
    using Handler = std::function<void(bool changed)>;

    // A panel over that window (or a window of its own without one).
    explicit TOCEntryEditor(QWidget* parentWindow);

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // The global point the panel is aimed at: it stands centred 24 pixels right of it, its bottom
    // (the tip's point) at the point's y, moved onto the point's screen, and into its window, when it
    // reaches past an edge (not moved at all without a screen there).
    void setPoint(QPoint const& point);
    // The tip's x within the panel; -1: the middle.
    int tipLocation() const { return m_tipLocation; }
    void setTipLocation(int location);
    // The panel's outline: rounded corners of 5 over the tip's 11-pixel strip (y downwards).
    static QPainterPath backgroundPath(double width, double height, double tip);
    static constexpr int tipHeight = 11;
    // Shows the title and takes the keyboard.
    void promptForTitle(std::string const& title);
    std::string title() const;
    QLineEdit* titleField() const { return m_field; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void endEditing();

    QLineEdit* m_field;
    Handler m_handler;
    int m_tipLocation = -1;
};

} // namespace VtEditor
