#include "editor/qt/widgets/TOCEntryEditor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace VtEditor {

namespace {

constexpr int panelWidth = 220;
constexpr int panelHeight = 36 + TOCEntryEditor::tipHeight;
constexpr double kCorner = 5.0;
constexpr double kTipHalfWidth = 6.5;
constexpr int kAimOffset = 24;

} // namespace

// Over a window the panel is one of the window's own widgets, not a window the window manager makes
// active later: the keyboard is the field's at once, and keys typed right after the prompt opened
// reach it, in order, however fast they come.
TOCEntryEditor::TOCEntryEditor(QWidget* parentWindow)
    : QWidget(parentWindow, parentWindow ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint),
      m_field(new QLineEdit(this)) {
    setObjectName("tocEntryEditor");
    resize(panelWidth, panelHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    m_field->setStyleSheet("background: rgb(40, 40, 40); color: white;");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6 + tipHeight);
    layout->addWidget(m_field);
    m_field->installEventFilter(this);
    QObject::connect(m_field, &QLineEdit::textEdited, this, [this] {
        if (m_handler)
            m_handler(true);
    });
    QObject::connect(m_field, &QLineEdit::returnPressed, this, [this] { endEditing(); });
}

void TOCEntryEditor::setPoint(QPoint const& point) {
    int const x = static_cast<int>(std::trunc(point.x() + kAimOffset - width() / 2.0));
    QRect frame(x, point.y() - height(), width(), height());
    QScreen* const screen = QGuiApplication::screenAt(point);
    if (!screen)
        return;
    // Kept on the screen, and inside the window it is part of.
    QRect area = screen->geometry();
    if (QWidget* const window = parentWidget())
        area = area.intersected(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
    if (!area.contains(frame)) {
        if (frame.left() < area.left())
            frame.moveLeft(area.left());
        if (frame.right() > area.right())
            frame.moveRight(area.right());
        setTipLocation(static_cast<int>(x - frame.x() + width() / 2.0));
    }
    if (QWidget* const window = parentWidget())
        frame.moveTopLeft(window->mapFromGlobal(frame.topLeft()));
    setGeometry(frame);
}

void TOCEntryEditor::setTipLocation(int location) {
    m_tipLocation = location;
    update();
}

// The outline with y upwards from the bottom (the tip at y 0), turned over for Qt's y downwards.
QPainterPath TOCEntryEditor::backgroundPath(double w, double h, double t) {
    auto const at = [h](double x, double y) { return QPointF(x, h - y); };
    double const top = tipHeight;
    QPainterPath path;
    path.moveTo(at(kCorner, top));
    path.lineTo(at(t - kTipHalfWidth, top));
    path.lineTo(at(t, 0));
    path.lineTo(at(t + kTipHalfWidth, top));
    path.lineTo(at(w - kCorner, top));
    path.quadTo(at(w, top), at(w, top + kCorner));
    path.lineTo(at(w, h - kCorner));
    path.quadTo(at(w, h), at(w - kCorner, h));
    path.lineTo(at(kCorner, h));
    path.quadTo(at(0, h), at(0, h - kCorner));
    path.lineTo(at(0, top + kCorner));
    path.quadTo(at(0, top), at(kCorner, top));
    path.closeSubpath();
    return path;
}

void TOCEntryEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    double const tip = m_tipLocation == -1 ? width() / 2.0 : m_tipLocation;
    // 0.098 grey at the bottom, 0.26 at the top.
    QLinearGradient gradient(0, height(), 0, 0);
    gradient.setColorAt(0.0, QColor::fromRgbF(0.098f, 0.098f, 0.098f));
    gradient.setColorAt(1.0, QColor::fromRgbF(0.26f, 0.26f, 0.26f));
    painter.fillPath(backgroundPath(width(), height(), tip), gradient);
}

void TOCEntryEditor::promptForTitle(std::string const& title) {
    m_field->setText(QString::fromStdString(title));
    m_field->selectAll();
    show();
    raise();
    if (!parentWidget())
        activateWindow();
    m_field->setFocus(Qt::OtherFocusReason);
}

std::string TOCEntryEditor::title() const {
    return m_field->text().toStdString();
}

bool TOCEntryEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field) {
        // Return and Escape end the title here: the field lets Return go on to its parent, which is
        // the project window now, whose timeline would take it for its own key.
        if (event->type() == QEvent::KeyPress) {
            int const key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                endEditing();
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut && isVisible() && !m_field->hasFocus())
            endEditing();
    }
    return QWidget::eventFilter(watched, event);
}

void TOCEntryEditor::endEditing() {
    if (!isVisible())
        return;
    hide();
    // The handler may delete this editor: nothing after it.
    if (m_handler)
        m_handler(false);
}

} // namespace VtEditor
