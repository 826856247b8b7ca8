// The text panel's two font choosers: the family chooser lists every installed family, with up to
// five families used last at its top above a separator; the face chooser lists the faces of the
// chosen family. Each item shows its title in its own font and keeps its font name as data (a
// family item its family, a face item the face's font name). Choosing a face sets the selected
// text's font name through the attributed text proxy; whenever the proxy's font name changes, the
// choosers show the family and face of the new font and the family moves to the top of the recent
// list. The recent list lives for the panel's lifetime only. Main thread.
#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;

namespace VtEditor {

class AttributedTextPropertyProxy;

class FontMenuController : public QObject {
public:
    static constexpr int kMaxRecentFonts = 5;

    FontMenuController(QComboBox* fontPopup, QComboBox* familyMembersPopup,
                       AttributedTextPropertyProxy* textProperties);
    ~FontMenuController() override;

    QComboBox* fontMenu() const { return m_fontPopup; }
    QComboBox* familyMenu() const { return m_familyMembersPopup; }
    // The titles of the recent families, newest first.
    QStringList recentItems() const;
    int numRecentFonts() const { return m_numRecentFonts; }

    // The item with its title drawn in the named font where one exists, the font name as its data.
    static void insertMenuItemWithTitle(QComboBox* menu, int index, QString const& title,
                                        QString const& fontName);

    void rebuildFontMenu();
    void buildFamilyPopupMenuForFamilyName(QString const& family);
    // The family chosen: the face chooser is rebuilt for it; a user's choice then applies its first face.
    void fontMenuItemSelected(bool byUser);
    // The face shown is given to the proxy as the selected text's font name.
    void familyMemberItemSelected();
    void maintainRecentItemsWithLastSelectedFamily(QString const& family);
    // The proxy's font name changed.
    void fontNameChanged();

private:
    static void insertMenuItem(QComboBox* menu, int index, QString const& title, QString const& fontName,
                               std::optional<QFont> const& font);

    QPointer<QComboBox> m_fontPopup;
    QPointer<QComboBox> m_familyMembersPopup;
    AttributedTextPropertyProxy* m_textProperties;
    qint16 m_numRecentFonts = 0;
};

} // namespace VtEditor
