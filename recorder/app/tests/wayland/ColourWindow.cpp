// A client for the recording roads: a full-screen window of one colour, red until it is clicked and
// green after, with a white 80 x 80 square at 360, 200 that shows where a part of the screen lies. It writes
// the colour it has painted to the file given once the desktop has drawn that picture, so that a test
// knows what the screen shows. Given "cycle"
// after the file, it paints a new grey thirty times a second instead, the busy screen the capture benchmark
// records on Wayland and on X11 alike. Given "small", it is a 320 x 240 window among others instead, with
// no square and red whatever is clicked, the window a recording of one window records; its status file's
// second line then says "frame", the width and height of the window with its decorations and where its
// inside lies in that.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QSaveFile>
#include <QTimer>

namespace {

class ColourWindow : public QRasterWindow {
public:
    explicit ColourWindow(QString statusFile) : m_statusFile(std::move(statusFile)) {}

    void setSmall() { m_small = true; }

    void cycle() {
        m_cycling = true;
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this] {
            m_grey = (m_grey + 37) % 256;
            update();
        });
        timer->start(33);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QColor const colour = m_cycling   ? QColor(m_grey, m_grey, m_grey)
                              : m_clicked ? QColor(0, 200, 0)
                                          : QColor(200, 0, 0);
        painter.fillRect(QRect(QPoint(), size()), colour);
        if (!m_cycling && !m_small)
            painter.fillRect(QRect(360, 200, 80, 80), Qt::white);
        painter.end();
        // The picture reaches the desktop as this returns; the next frame the desktop asks for comes
        // once it has drawn this one. A busy desktop drew a new window's first picture most of a
        // second after the window had painted it.
        m_painted = m_cycling ? "cycling\n" : m_clicked ? "green\n" : "red\n";
        requestUpdate();
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && !m_painted.isEmpty()) {
            writeStatus(m_painted);
            m_painted.clear();
        }
        return QRasterWindow::event(event);
    }

    void mousePressEvent(QMouseEvent*) override {
        // The small window is the one a window's recording records, in the middle of the monitor where
        // the Share dialog's answer clicks until the dialog shows: a click keeps its colour.
        if (m_small)
            return;
        m_clicked = true;
        update();
    }

private:
    void writeStatus(QByteArray const& colour) {
        QSaveFile status(m_statusFile);
        if (status.open(QIODevice::WriteOnly)) {
            status.write(colour);
            if (m_small) {
                QRect const frame = frameGeometry(), inside = geometry();
                status.write(QStringLiteral("frame %1 %2 %3 %4\n")
                                 .arg(frame.width())
                                 .arg(frame.height())
                                 .arg(inside.x() - frame.x())
                                 .arg(inside.y() - frame.y())
                                 .toUtf8());
            }
            status.commit();
        }
    }

    QString m_statusFile;
    QByteArray m_painted;
    bool m_clicked = false;
    bool m_cycling = false;
    bool m_small = false;
    int m_grey = 0;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 2)
        return 2;
    ColourWindow window(QString::fromLocal8Bit(argv[1]));
    if (argc > 2 && qstrcmp(argv[2], "cycle") == 0)
        window.cycle();
    if (argc > 2 && qstrcmp(argv[2], "small") == 0) {
        window.setSmall();
        window.setTitle(QStringLiteral("Colour"));
        window.resize(320, 240);
        window.show();
    } else {
        window.showFullScreen();
    }
    return application.exec();
}
