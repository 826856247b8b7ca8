// The panel the region selection shows beside a drawn region (or a preset region shown for
// adjustment): the region's width and height in two number fields, a menu of the preset sizes, the
// recent regions and the custom region, and the buttons Record, Redo and Cancel. The recorder window
// makes one for each selection and hands it to the selection, which makes itself the panel's delegate,
// places the panel, shows and hides it. Every item of the menu carries a region (an empty one for
// section labels and separators); item tags: 1 custom, 2 recent, 3 preset. Texts from the string
// table "PostSelection". Main thread only.
#pragma once

#include "editor/qt/recorder/RegionDescriptor.h"
#include "zonepicker/entry/SelectionProtocols.h"

#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace VtEditor {

class KryNumberFormatter;

class PostSelection : public Zonepicker::PostSelectionController {
public:
    enum Tag { CustomTag = 1, RecentTag = 2, PresetTag = 3 };

    PostSelection();
    ~PostSelection() override;
    PostSelection(PostSelection const&) = delete;
    PostSelection& operator=(PostSelection const&) = delete;

    QWidget* window() override;
    bool setDelegate(Zonepicker::PostSelectionDelegate* delegate) override;
    Zonepicker::PostSelectionDelegate* delegate() const { return m_delegate; }
    // Fades the panel in when it was hidden, shows the current values, brings it to the front.
    bool willShowWindow() override;
    bool willHideWindow() override { return true; }

    void pressedRecord();
    void pressedRedo();
    void pressedCancel();
    // The menu's item at the index was chosen.
    void pressedMenu(int index);

    void buildMenu();
    void updateValues();

    // The size fields' checks: the end of editing is always allowed, a size beyond the display is cut to
    // it with a beep; a text that is no number beeps and puts the current value back.
    bool controlTextShouldEndEditing(QLineEdit* control);
    bool controlDidFailToFormatString(QLineEdit* control);
    void controlTextDidEndEditing(QLineEdit* control);

    QLineEdit* widthField() const { return m_width; }
    QLineEdit* heightField() const { return m_height; }
    QComboBox* dropDown() const { return m_dropDown; }
    QPushButton* recordButton() const { return m_record; }
    QPushButton* redoButton() const { return m_redo; }
    QPushButton* cancelButton() const { return m_cancel; }
    int typeOfRecording() const { return m_typeOfRecording; }
    // The menu's index of the "Custom" item; -1 before the menu is built.
    int customItem() const { return m_customItem; }
    RegionDescriptor const& regionOfItem(int index) const;
    int tagOfItem(int index) const;

private:
    void addSeparatorLabel(QString const& title);
    void addSafeSeparator();
    int addItem(QString const& title, RegionDescriptor const& region, int tag, bool enabled);
    void setItem(int index, RegionDescriptor const& region, bool enabled);
    QRectF currentRect() const;
    void showSize(QRectF rect);
    // The finished edit of a field: its checks, then the new rectangle.
    void editingFinished(QLineEdit* control);

    std::unique_ptr<QWidget> m_window;
    Zonepicker::PostSelectionDelegate* m_delegate = nullptr;
    QComboBox* m_dropDown = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QPushButton* m_record = nullptr;
    QPushButton* m_redo = nullptr;
    QPushButton* m_cancel = nullptr;
    std::shared_ptr<KryNumberFormatter> m_formatter;
    int m_customItem = -1;
    int m_typeOfRecording = 0;
    // The panel has shown its values once: the menu built before then is brought up to date from then.
    bool m_valuesShown = false;
    // The regions of the menu's items, by index.
    std::vector<RegionDescriptor> m_itemRegions;
};

} // namespace VtEditor
