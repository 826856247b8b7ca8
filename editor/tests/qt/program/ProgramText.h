// Reading what the running editor shows as pixels of the private X server's screen: the screen or
// the window with the keyboard grabbed into an image, a line of text found in it by comparing with the
// same text drawn here in the editor's font (the application font both processes get: DejaVu Sans
// at the same size and resolution), and the filled part of a progress bar. Main test thread only.
#pragma once

#include "ProgramScreen.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ProgramText {

// The font the editor draws its texts in; this test process gets the same on Qt's offscreen
// platform (made here once: the program's tests have no application object of their own).
inline QFont editorFont() {
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "VtEditorCocoa_program_tests";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication const application(argc, argv);
    }
    return QGuiApplication::font();
}

// The window's content as an image; a null image when it cannot be read.
QImage grab(Display* display, Window window);

// The whole screen, every mapped window as it shows.
inline QImage grabScreen(Display* display) {
    return grab(display, DefaultRootWindow(display));
}

// The top-level window that has the keyboard, or 0.
inline Window focusedWindow(Display* display) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == PointerRoot ? 0 : focus;
}

// A pixel of text on a light field: ink, paper, or the edge between, which antialiasing and the
// text's colour shade differently from one drawing to another.
enum class Tone { ink, edge, paper };
inline Tone toneOf(QRgb pixel) {
    int const grey = qGray(pixel);
    return grey < 100 ? Tone::ink : grey > 200 ? Tone::paper : Tone::edge;
}

// Where the drawing (dark ink on white) shows in the image, as the top left of its place: one in a
// hundred of its ink pixels at most falls on the image's paper, or of its paper pixels on the
// image's ink (antialiasing and colour shade the edges of letters differently, never their cores).
std::optional<QPoint> findDrawing(QImage const& shot, QImage const& drawn);

// Where one line of plain text, as a label or a field draws it, shows in the image.
inline std::optional<QPoint> findText(QImage const& shot, QString const& text,
                                      QFont const& font = editorFont()) {
    if (text.isEmpty())
        return std::nullopt;
    QFontMetrics const metrics(font);
    QImage drawn(metrics.horizontalAdvance(text) + 4, metrics.height() + 4, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(2, 2 + metrics.ascent(), text);
    }
    return findDrawing(shot, drawn);
}

// Whether rich text (HTML) shows in the image as a text view lays it out, its paragraphs aligned so:
// a document places glyphs as a plain label does not, and where its lines break and a centred line
// starts follows the view's width, which is tried from half the image's width to all of it.
inline bool showsRichText(QImage const& shot, QString const& html, Qt::Alignment alignment = Qt::AlignLeft) {
    for (int width = shot.width() / 2; width <= shot.width(); ++width) {
        QTextDocument document;
        document.setDefaultFont(editorFont());
        document.setHtml(html);
        QTextCursor everything(&document);
        everything.select(QTextCursor::Document);
        QTextBlockFormat aligned;
        aligned.setAlignment(alignment);
        everything.mergeBlockFormat(aligned);
        document.setTextWidth(width);
        QImage drawn(document.size().toSize(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            document.drawContents(&painter);
        }
        if (findDrawing(shot, drawn))
            return true;
    }
    return false;
}

inline bool showsText(QImage const& shot, QString const& text, QFont const& font = editorFont()) {
    return findText(shot, text, font).has_value();
}

// The whole percent the progress window shows ("N% complete") in the image, or none.
inline std::optional<int> shownPercent(QImage const& shot) {
    for (int percent = 100; percent >= 0; --percent)
        if (showsText(shot, QString("%1% complete").arg(percent)))
            return percent;
    return std::nullopt;
}

// The progress window's texts and bar, located by its status line: the percent line over the bar,
// the bar over the status line. A null image when the status does not show.
inline QImage progressArea(QImage const& shot, QString const& status) {
    std::optional<QPoint> const found = findText(shot, status);
    return found ? shot.copy(found->x() - 40, found->y() - 90, 500, 100) : QImage();
}

// The pixels of a progress bar's filled part (the style's blue highlight) in the image.
int progressFill(QImage const& shot);

// The upload's progress read off the screen while the server keeps the upload waiting twice: at the
// first wait (once `firstWait` holds) the progress window, found by its status line, shows 0 %; after
// `releaseFirst`, at the second wait, more than 0 % and more of its bar filled. Empty when it rose
// so; else what was seen.
inline std::string progressRiseFailure(Display* display, QString const& status,
                                       std::function<bool()> const& firstWait,
                                       std::function<void()> const& releaseFirst) {
    struct Reading {
        std::optional<int> percent;
        int filled = 0;
    };
    auto const read = [&] {
        QImage const area = progressArea(grabScreen(display), status);
        return Reading{shownPercent(area), progressFill(area)};
    };
    Reading first;
    if (!ProgramScreen::waitFor([&] { return (first = read()).percent == 0 && firstWait(); },
                                std::chrono::seconds(240)))
        return "the upload's progress did not show 0 % while the server kept the upload waiting";
    releaseFirst();
    Reading second;
    if (!ProgramScreen::waitFor(
            [&] {
                second = read();
                return second.percent > 0 && second.filled > first.filled + 200;
            },
            std::chrono::seconds(60)))
        return "the progress did not rise at the second wait: " +
               std::to_string(second.percent.value_or(-1)) + " %, " + std::to_string(second.filled) +
               " blue pixels against " + std::to_string(first.filled);
    return {};
}

} // namespace ProgramText
