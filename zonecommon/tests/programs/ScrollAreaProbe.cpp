// A program with scrolling areas for the accessibility tests: a window titled by its first argument
// holding an outer scroll area whose content holds an inner one, both scrolling both ways. Every
// 50 ms it takes its application name from the file named by its second argument, so that one
// running program can stand for the programs the queries treat apart.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 3)
        return 2;
    QString const nameFile = QString::fromLocal8Bit(argv[2]);
    auto readName = [nameFile] {
        QFile file(nameFile);
        if (file.open(QIODevice::ReadOnly))
            QApplication::setApplicationName(QString::fromUtf8(file.readAll()).trimmed());
    };
    readName();
    QTimer names;
    QObject::connect(&names, &QTimer::timeout, readName);
    names.start(50);

    QMainWindow window;
    window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
    auto* outer = new QScrollArea;
    auto* content = new QWidget;
    content->setFixedSize(1500, 1500);
    auto* inner = new QScrollArea(content);
    inner->setGeometry(20, 20, 300, 200);
    auto* innerContent = new QLabel(QStringLiteral("inner content"));
    innerContent->setFixedSize(1000, 1000);
    inner->setWidget(innerContent);
    auto* label = new QLabel(QStringLiteral("outer content"), content);
    label->setGeometry(20, 300, 200, 30);
    outer->setWidget(content);
    window.setCentralWidget(outer);
    window.setGeometry(200, 150, 600, 400);
    window.show();
    return application.exec();
}
