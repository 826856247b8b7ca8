// A Wayland client for the recording roads: a full-screen window of one colour, red until it is
// clicked and green after. It writes the colour it has painted to the file given, so that a test knows
// what the screen shows.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QSaveFile>

namespace {

class ColourWindow : public QRasterWindow {
public:
    explicit ColourWindow(QString statusFile) : m_statusFile(std::move(statusFile)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(), size()), m_clicked ? QColor(0, 200, 0) : QColor(200, 0, 0));
        painter.end();
        QSaveFile status(m_statusFile);
        if (status.open(QIODevice::WriteOnly)) {
            status.write(m_clicked ? "green\n" : "red\n");
            status.commit();
        }
    }

    void mousePressEvent(QMouseEvent*) override {
        m_clicked = true;
        update();
    }

private:
    QString m_statusFile;
    bool m_clicked = false;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 2)
        return 2;
    ColourWindow window(QString::fromLocal8Bit(argv[1]));
    window.showFullScreen();
    return application.exec();
}
