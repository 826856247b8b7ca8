/*
 * Switches a tile's name field between a plain label and an editor. startRename registers for the
 * save notification and filters the field's key presses; endRename undoes both and reports the
 * text. The field's read-only flag is the record of whether a rename is under way, so both methods
 * and isRenaming must agree on it.
 */
#include "editor/qt/mediabin/MediaBinItemView.h"

#include "editor/qt/util/DefaultNotificationCenter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

namespace VtEditor {

namespace {

// Posted with the document just before a project save starts.
QString const willSaveEditorDocNotification = QStringLiteral("KRY_WILL_SAVE_EDITORDOC");

} // namespace

MediaBinItemView::MediaBinItemView(QWidget* parent) : DragDroppableItemView(parent) {}

// The observer's callback holds a bare pointer to this view, so a rename still open at destruction
// must not leave it registered.
MediaBinItemView::~MediaBinItemView() {
    if (m_saveObserver)
        DefaultNotificationCenter::instance().removeObserver(m_saveObserver);
}

QLineEdit* MediaBinItemView::getNameTextField() const {
    for (QObject* child : children())
        if (auto* field = qobject_cast<QLineEdit*>(child))
            return field;
    return nullptr;
}

bool MediaBinItemView::isRenaming() const {
    QLineEdit const* field = getNameTextField();
    return field && !field->isReadOnly();
}

void MediaBinItemView::showNameFieldAsLabel(QLineEdit& field) {
    QPalette palette = field.palette();
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Base, Qt::transparent);
    field.setPalette(palette);
    field.setFrame(false);
    field.setReadOnly(true);
    field.setFocusPolicy(Qt::NoFocus);
    field.deselect();
    // Neither editable nor selectable: presses go to the tile behind it.
    field.setAttribute(Qt::WA_TransparentForMouseEvents, true);
    field.setAcceptDrops(false);
}

void MediaBinItemView::startRename() {
    QLineEdit* const field = getNameTextField();
    if (!field)
        return;
    // Zero stands for no registration. A second startRename during a rename keeps the first one,
    // so endRename has a single observer to remove.
    if (!m_saveObserver)
        m_saveObserver = DefaultNotificationCenter::instance().addObserver(
            willSaveEditorDocNotification, nullptr,
            [this](void const*) { willSaveSoEndEditingNotification(); });
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, QColor(170, 170, 170));
    field->setPalette(palette);
    field->setFrame(true);
    field->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    field->setReadOnly(false);
    field->setFocusPolicy(Qt::StrongFocus);
    // Qt moves a filter that is installed again instead of adding it twice, so a repeated start
    // does not handle a key twice.
    field->installEventFilter(this);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    field->update();
}

void MediaBinItemView::endRename() {
    if (m_saveObserver) {
        DefaultNotificationCenter::instance().removeObserver(m_saveObserver);
        m_saveObserver = 0;
    }
    QLineEdit* const field = getNameTextField();
    if (!field)
        return;
    // Read before showNameFieldAsLabel makes the field read-only; taken later it would be false
    // and no rename would be reported. It also makes a second endRename silent.
    bool const wasEditing = !field->isReadOnly();
    field->removeEventFilter(this);
    showNameFieldAsLabel(*field);
    if (field->hasFocus())
        field->clearFocus();
    field->update();
    update();
    // Comes last, when the observer is gone and the field is a label again. The text is passed as
    // typed, even if empty or unchanged; judging it is left to the handler.
    if (wasEditing && m_renameEnded)
        m_renameEnded(*this, field->text());
}

void MediaBinItemView::willSaveSoEndEditingNotification() {
    endRename();
}

bool MediaBinItemView::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* const field = getNameTextField();
    // Applies during a rename alone. The ending keys are swallowed, so Tab does not also move the
    // focus on and Return does not reach the field.
    if (watched == field && field && !field->isReadOnly() && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            endRename();
            return true;
        default:
            break;
        }
    }
    return DragDroppableItemView::eventFilter(watched, event);
}

} // namespace VtEditor
