// The media category's item view: a tile whose name field the user can edit in place. Renaming
// makes the field editable (black on light grey, its text selected); Return, Enter, Tab and
// Shift-Tab end it, and so does a project save that is about to start; otherwise the field is plain
// white text that lets presses through to the grid. Committing the name is the media category's: it
// hears of every ended rename. Drags over the tile are the grid's. Main thread only.
#pragma once

#include "editor/qt/assetBin/DragDroppableItemView.h"

#include <QString>
#include <functional>

class QLineEdit;

namespace VtEditor {

class MediaBinItemView : public DragDroppableItemView {
public:
    using RenameEnded = std::function<void(MediaBinItemView& view, QString const& name)>;

    explicit MediaBinItemView(QWidget* parent = nullptr);
    ~MediaBinItemView() override;

    // The first direct child that is a text field; null when there is none.
    QLineEdit* getNameTextField() const;
    void startRename();
    void endRename();
    bool isRenaming() const;
    void setRenameEndedHandler(RenameEnded handler) { m_renameEnded = std::move(handler); }

    // The field as it shows outside a rename.
    static void showNameFieldAsLabel(QLineEdit& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void willSaveSoEndEditingNotification();

    int m_saveObserver = 0;
    RenameEnded m_renameEnded;
};

} // namespace VtEditor
