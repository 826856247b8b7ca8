// The countdown over the area about to be recorded: "Waiting..." while the recorder prepares, then a
// blue frame pulsing around the area for three seconds while 3, 2 and 1 count down, a fade-out, and the
// application's countdownEnded. Icons show which inputs are recorded and a line names the stop key.
// Without a compositing manager the window is opaque: it paints a picture of the area taken before it
// shows, dimmed by half. A Wayland desktop always composites and lets no program read the screen:
// there the window is translucent and takes no pointer input (the desktop's chooser of what to share
// stays in sight and answers clicks where the window lies over it), and it ends clear, hidden only once
// the compositor has drawn it clear, so that no picture the recorder takes after the end shows it
// fading. A client there cannot place its windows either: over a region smaller than its screen the
// window shows the count alone, without the dimming and the pulse frame, which would mark the place the
// desktop put it instead of the region; so it does for one window, which is no area of the screen. The area
// is in global bottom-up coordinates. Made by the application shell just before it launches the recorder.
// Main thread only.
#pragma once

#include "editor/qt/widgets/BorderlessWindow.h"

#include <QFont>
#include <QImage>
#include <QPropertyAnimation>
#include <QRectF>
#include <QTimer>
#include <QVariantAnimation>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace VtEditor {

class RecorderApplication;

// What the countdown shows of the recorder window's choices.
struct CountdownChoices {
    bool recordScreen = true;
    // The region's frame when the screen is recorded; the first display's otherwise.
    QRectF area;
    bool microphone = false;
    bool camera = false;
    bool systemAudio = false;
    // One window is recorded, not an area of the screen: a Wayland desktop's stream of it holds that
    // window alone, wherever it stands.
    bool oneWindow = false;
    // The recording's time and Stop show in a window of their own (no tray shows them), which the stop
    // hint names on a Wayland desktop.
    bool stopWindow = false;
};

// The strip of input icons: each recorded input takes the first free slot in the order system
// audio, camera, microphone, screen; slot 0 lies at three quarters of the width, slot 3 at 0.
class ButtonViewManager {
public:
    enum Input { Screen, Microphone, Camera, SystemAudio, None };
    void setButtonStates(bool screen, bool microphone, bool camera, bool systemAudio);
    Input slot(int index) const { return m_slots[std::size_t(index)]; }
    // Draws the strip into the rectangle (Qt coordinates).
    void draw(QPainter& painter, QRectF strip) const;
    static QImage iconImage(Input input);

private:
    std::array<Input, 4> m_slots{None, None, None, None};
};

// The text, icons and stop hint over the area.
class CountdownView : public QWidget {
public:
    CountdownView(QSize area, QImage background, QWidget* parent);
    void startTimer();
    void stopTimer();
    void changeNumber();
    void setScreenStatus(bool screen, bool audio, bool video, bool systemAudio);
    bool numberOnly() const { return m_numberOnly; }
    QString const& text() const { return m_text; }
    int fontSize() const { return m_fontSize; }
    ButtonViewManager const& buttonManager() const { return m_buttonManager; }

    // The number-only font size for the area's height: from 45, a third less (in whole numbers) while
    // the text does not fit, never below 2.
    static int numberOnlyFontSize(QString const& text, int height);
    // The countdown picture: the dark rounded panel the text sits on.
    static QImage const& countdownImage();
    // Where the panel lies in the view (Qt coordinates): centred across, two thirds up the free height.
    QRectF imageRect() const;
    // Where the text is drawn, centred on the picture (or the area in number-only mode).
    QRectF textRect() const;
    static QFont textFont(int pixelSize);
    // The stop hint's line around "%1" and what stands there in red: the key that stops a recording,
    // or on a Wayland desktop, where no program can take that key, the Stop window's button where that
    // window shows, else the desktop entry's action.
    static QString stopHintLine(bool stopWindow = false);
    static QString stopHintKey(bool stopWindow = false);
    void setStopWindow(bool shows);
    // The font the hint is drawn in: as large as fits across the picture.
    QFont stopHintFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_background;
    QTimer m_timer;
    int m_numInt = 3;
    QString m_text;
    int m_fontSize = 45;
    bool m_numberOnly = false;
    bool m_stopWindow = false;
    ButtonViewManager m_buttonManager;
};

class CountdownWindow : public BorderlessWindow {
public:
    CountdownWindow(RecorderApplication* parent, CountdownChoices const& choices);
    ~CountdownWindow() override;

    void showWindow();
    void startCountdown();
    void abortCountdown();
    bool countdownSuccessful() const { return m_success; }
    bool countdownEnded() const { return m_countdownEnded; }
    // Runs `then` once nothing of the window shows on the screen any more: at once where it is hidden,
    // on a Wayland desktop once the compositor has drawn two frames with the window clear.
    void whenCleared(std::function<void()> then);
    // The opacity the window paints with on a Wayland desktop (the fade's there); 1 elsewhere.
    double paintedOpacity() const { return m_opacity; }
    // Whether the window is being cleared for a recording and still on the screen.
    bool clearing() const { return m_clearing; }
    CountdownView* countView() const { return m_countView; }
    // The pulse frame's border width now (1 to 10 points), 0 without a pulse frame.
    // Whether the window dims the area and frames it: not for a region or one window on a Wayland
    // desktop.
    bool marksArea() const { return !m_areaUnmarked; }
    double pulseBorderWidth() const { return m_pulseHidden ? 0.0 : m_borderWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void pulseEnded();
    void fadeOutEnded();
    // Hides the window; on a Wayland desktop paints it clear first and hides it once that was drawn.
    void clear();
    void clearingDrawn();
    void cleared();

    RecorderApplication* m_parent;
    QImage m_underneath;
    CountdownView* m_countView = nullptr;
    QVariantAnimation m_pulse;
    QVariantAnimation m_fade;
    double m_borderWidth = 5.0;
    QColor m_borderColour = QColor(110, 171, 225, 128);
    bool m_pulseHidden = false;
    bool m_success = true;
    bool m_countdownEnded = false;
    bool m_fadingOut = false;
    bool m_wayland = false;
    // On a Wayland desktop, a region the window cannot stand over, or one window: only the count shows.
    bool m_areaUnmarked = false;
    // On a Wayland desktop: the fade's opacity, painted by the window itself.
    double m_opacity = 1.0;
    bool m_clearing = false;
    int m_clearFrames = 0;
    QTimer m_clearDeadline;
    std::vector<std::function<void()>> m_whenCleared;
};

} // namespace VtEditor
