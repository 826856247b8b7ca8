// What the user sees of the caption editor's frameless, translucent window: `CaptionEditorView`, the
// plain container of the window's content, and `CaptionEditorBorder`, which draws the outline: a
// black translucent panel with rounded corners around the text area and a tab below it that holds the
// controls, shaped by the control area's frame. The outline is built once, when the frame is set up,
// in coordinates whose y grows upwards as the window system's do, and flipped into Qt's. Main thread.
#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

namespace VtEditor {

class CaptionEditorView : public QWidget {
public:
    explicit CaptionEditorView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CaptionEditorBorder : public QWidget {
public:
    explicit CaptionEditorBorder(QWidget* parent = nullptr);

    void setControlAreaView(QWidget* view) { m_controlAreaView = view; }
    QWidget* controlAreaView() const { return m_controlAreaView; }
    void setTextAreaView(QWidget* view) { m_textAreaView = view; }
    QWidget* textAreaView() const { return m_textAreaView; }

    // Builds the outline from the frame's size and the control area's frame, once they are placed.
    void awakeFromNib();
    // A new outline for the frame as it is now.
    QPainterPath curvyBorderPath() const;
    QPainterPath const& curvyBorder() const { return m_curvyBorder; }
    // The frame never takes the keyboard focus.
    static bool acceptsFirstResponder() { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> m_controlAreaView;
    QPointer<QWidget> m_textAreaView;
    QPainterPath m_curvyBorder;
};

} // namespace VtEditor
