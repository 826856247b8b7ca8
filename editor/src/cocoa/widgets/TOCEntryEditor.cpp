#include "editor/cocoa/widgets/TOCEntryEditor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace VtEditor {

namespace {

constexpr int panelWidth = 220;
constexpr int panelHeight = 36;

} // namespace

TOCEntryEditor::TOCEntryEditor(QWidget* parentWindow)
    : QWidget(parentWindow, Qt::Tool | Qt::FramelessWindowHint), m_field(new QLineEdit(this)) {
    setObjectName("tocEntryEditor");
    resize(panelWidth, panelHeight);
    setStyleSheet("background: rgb(40, 40, 40); color: white;");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_field);
    m_field->installEventFilter(this);
    QObject::connect(m_field, &QLineEdit::textEdited, this, [this] {
        if (m_handler)
            m_handler(true);
    });
    QObject::connect(m_field, &QLineEdit::returnPressed, this, [this] { endEditing(); });
}

void TOCEntryEditor::setPoint(QPoint const& point) {
    move(point.x() - width() / 2, point.y() - height());
}

void TOCEntryEditor::promptForTitle(std::string const& title) {
    m_field->setText(QString::fromStdString(title));
    m_field->selectAll();
    show();
    raise();
    activateWindow();
    m_field->setFocus(Qt::OtherFocusReason);
}

std::string TOCEntryEditor::title() const {
    return m_field->text().toStdString();
}

bool TOCEntryEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            endEditing();
            return true;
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
