// A notice that waits for the user without stopping anything: a line of text and a Dismiss button in
// a band along the bottom of a window's content (where a status bar says what happened), over the
// content rather than in its layout, kept until dismissed or replaced by the next notice. Owned by
// the window (a child of its central widget, or of the window without one). Main thread only.
#pragma once

#include <QFrame>

class QLabel;
class QMainWindow;
class QPushButton;

namespace VtEditor {

class WindowNoticeBar : public QFrame {
public:
    // The object name of the bar, by which it is found on a window.
    static char const* const objectName;

    // The band the bar covers: `height` points up from the content's bottom, from `left` points to
    // the right edge.
    struct Band {
        int left = 0;
        int height = 0;
    };

    // Shows the text on the window's bar, made on first use; replaces what the bar said. The tip
    // shows when the pointer rests on the bar.
    static WindowNoticeBar* show(QMainWindow* window, Band band, QString const& text, QString const& tip);
    // The window's bar while it shows; null otherwise.
    static WindowNoticeBar* shown(QMainWindow const* window);

    QString text() const;
    QPushButton* dismissButton() const { return m_dismiss; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowNoticeBar(QWidget* parent);
    void fitParent();

    Band m_band;
    QLabel* m_text = nullptr;
    QPushButton* m_dismiss = nullptr;
};

} // namespace VtEditor
