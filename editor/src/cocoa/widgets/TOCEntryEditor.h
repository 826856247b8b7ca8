// The small pop-up in which the user types a marker's title: a frameless panel over the project
// window with one text field, placed so that its lower middle points at the marker. Every change of
// the text calls the handler with true; the end of editing (Return, Escape, the panel losing the
// keyboard) hides it and calls the handler with false, once. A new one is made for every prompt and
// owned by whoever opened it. Main thread only.
#pragma once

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
    // The global point the panel points at.
    void setPoint(QPoint const& point);
    // Shows the title and takes the keyboard.
    void promptForTitle(std::string const& title);
    std::string title() const;
    QLineEdit* titleField() const { return m_field; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void endEditing();

    QLineEdit* m_field;
    Handler m_handler;
};

} // namespace VtEditor
