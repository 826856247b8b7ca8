// The screen colour picker of the chroma key panel: a window over every screen that shows what the
// screens showed when it opened, with a round loupe under the mouse enlarging the pixels around it
// four times. A left click takes the colour of the pixel under the loupe's centre; a right click or
// Escape gives up. The X server cannot capture what lies below a window, so the screens are grabbed
// once as the picker opens and the window shows that picture: the picker never sees itself. The
// window owns its view; the delegate is not owned. Main thread.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

namespace VtEditor {

class BorderlessWindow;

class MagnifierViewDelegate {
public:
    virtual ~MagnifierViewDelegate() = default;
    // The picked colour, or none when the pick was given up.
    virtual void colorSelected(std::optional<QColor> const& color) = 0;
};

class MagnifierView : public QWidget {
public:
    // Grabs the screens, shows the picker over all of them, above every other window, with the
    // keyboard and without the mouse cursor, and answers its window (deleted when closed).
    static BorderlessWindow* createMagnifierWithDelegate(MagnifierViewDelegate* delegate);
    // The rectangle of all screens, widened to hold the origin, in whole pixels.
    static QRect screensUnion();
    static QRect screensUnion(std::vector<QRect> const& screenFrames);

    MagnifierView(QRect const& frame, QImage screens, QWidget* parent = nullptr);
    ~MagnifierView() override;

    void setDelegate(MagnifierViewDelegate* delegate) { m_delegate = delegate; }
    // One update of the loupe from the mouse's position (the poll timer's action, 20 times a second).
    void pollMouse();
    void cancelSelection();
    // The colour of the pixel at the point of the image, counted from its top-left corner.
    static QColor getPixelAtPoint(QPoint point, QImage const& image);

    QTimer const& pollTimer() const { return m_pollTimer; }
    // The last capture around the mouse (24 x 24) and where the loupe is, in the view.
    QImage const& magnifierContents() const { return m_capture; }
    QPoint magnifierPosition() const { return m_loupeCentre; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finish(std::optional<QColor> const& color);

    QImage m_screens;
    QPoint m_origin;
    QImage m_capture;
    QPoint m_loupeCentre{-100, -100};
    QImage m_frameImage;
    QTimer m_pollTimer;
    MagnifierViewDelegate* m_delegate = nullptr;
    bool m_cursorHidden = false;
};

} // namespace VtEditor
