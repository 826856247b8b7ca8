// The caption settings sheet: the font, size, text colour and background colour that all captions
// of the project share (the timeline's caption attributes). Every change is one undoable command on
// the project at once; closing applies nothing further. Window-modal on the project window; main
// thread only.
#pragma once

#include "medialib/datatypes/Color.h"

#include <QColor>
#include <QDialog>
#include <memory>

class QComboBox;
class QFontComboBox;
class QPushButton;

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class CaptionSettingsController : public QDialog {
public:
    static CaptionSettingsController* displaySheetForProject(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                             QWidget* window);
    CaptionSettingsController(std::shared_ptr<ZuMediaLib::ZuProject> project, QWidget* window);

    QString fontName() const;
    void setFontName(QString const& name);
    int fontSize() const;
    void setFontSize(int size);
    QColor textColor() const;
    void setTextColor(QColor const& color);
    QColor backgroundColor() const;
    void setBackgroundColor(QColor const& color);

    // The platform colour of a model colour and back (each channel x 255 + 0.5, cut).
    static QColor colorWithVtMediaLibColor(VtMediaLib::Color const& color);
    static VtMediaLib::Color colorToVtMediaLibColor(QColor const& color);

    // The close button: commits a size being typed (an emptied field keeps the size), then goes.
    void closeCaptionSettingsSheet();

    static QList<int> const& sizeList();

    QFontComboBox* fontNamePopup() const { return m_fontNamePopup; }
    QComboBox* fontComboBox() const { return m_fontComboBox; }
    QPushButton* textColorWell() const { return m_textColorWell; }
    QPushButton* backgroundColorWell() const { return m_backgroundColorWell; }

private:
    void setColor(QColor const& color, bool text);
    void chooseColor(bool text);
    void commitSize();
    void refresh();

    QFontComboBox* m_fontNamePopup;
    QComboBox* m_fontComboBox;
    QPushButton* m_textColorWell;
    QPushButton* m_backgroundColorWell;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
};

} // namespace VtEditor
