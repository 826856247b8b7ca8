/*
 * Keeps a family popup and a face popup in step with the font name held by the text properties. A
 * user's choice flows from the family popup through the face popup to the text properties; a
 * change of "fontName" flows back and selects the matching entries without writing anything. The
 * family popup also carries recently used families above a separator, and a counter tracks how
 * many there are.
 */
#include "editor/qt/properties/Text/FontMenuController.h"

#include "editor/qt/properties/CocoaProperty.h"
#include "editor/qt/properties/Text/AttributedTextPropertyProxy.h"
#include "editor/qt/properties/Text/FontFaces.h"

#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <stdexcept>

namespace VtEditor {

namespace {

void requireFontMenuArgument(bool condition, char const* text) {
    if (!condition)
        throw std::invalid_argument(std::string("Invalid parameter not satisfying: ") + text);
}

// The font an item's title is drawn in, when its font name names an installed family or face.
std::optional<QFont> fontForMenuItem(QString const& fontName) {
    // Face names are tried first, since they carry bold and italic. A family name containing
    // spaces is no face name and is found by the family check instead.
    if (std::optional<FontFace> const face = FontFaces::faceNamed(fontName)) {
        QFont font(face->family);
        font.setBold(face->bold);
        font.setItalic(face->italic);
        return font;
    }
    if (QFontDatabase::hasFamily(fontName))
        return QFont(fontName);
    return std::nullopt;
}

} // namespace

// The arguments are checked before any popup is used. The user handlers listen to `activated`,
// which Qt emits for user choices only, so indexes set from code do not come back as choices.
FontMenuController::FontMenuController(QComboBox* fontPopup, QComboBox* familyMembersPopup,
                                       AttributedTextPropertyProxy* textProperties)
    : m_fontPopup(fontPopup), m_familyMembersPopup(familyMembersPopup), m_textProperties(textProperties) {
    requireFontMenuArgument(fontPopup != nullptr, "inFontPopUp");
    requireFontMenuArgument(familyMembersPopup != nullptr, "inFamilyMemberPopup");
    requireFontMenuArgument(textProperties != nullptr, "inTextProperties");
    QObject::connect(fontPopup, &QComboBox::activated, this, [this] { fontMenuItemSelected(true); });
    QObject::connect(familyMembersPopup, &QComboBox::activated, this, [this] { familyMemberItemSelected(); });
    rebuildFontMenu();
    textProperties->onKeyChanged(this, [this](QString const& key) {
        if (key == "fontName")
            fontNameChanged();
    });
}

FontMenuController::~FontMenuController() = default;

void FontMenuController::insertMenuItemWithTitle(QComboBox* menu, int index, QString const& title,
                                                 QString const& fontName) {
    insertMenuItem(menu, index, title, fontName, fontForMenuItem(fontName));
}

void FontMenuController::insertMenuItem(QComboBox* menu, int index, QString const& title,
                                        QString const& fontName, std::optional<QFont> const& font) {
    // The font name is stored as the item's user data, where familyMemberItemSelected and findData
    // look for it; the title is only what is shown.
    menu->insertItem(index, title, fontName);
    if (font)
        menu->setItemData(index, *font, Qt::FontRole);
}

// Reads the titles from the top down to the separator. With no recent fonts there is no separator,
// and the early return keeps the whole family list from being taken as recent.
QStringList FontMenuController::recentItems() const {
    QStringList titles;
    if (m_numRecentFonts <= 0)
        return titles;
    for (int i = 0; i < m_fontPopup->count(); ++i) {
        if (m_fontPopup->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator")
            break;
        titles.append(m_fontPopup->itemText(i));
    }
    return titles;
}

void FontMenuController::rebuildFontMenu() {
    QSignalBlocker const quiet(m_fontPopup);
    m_fontPopup->clear();
    // Clearing the popup removes the recent items and their separator too, so the counter must
    // return to 0 with it.
    m_numRecentFonts = 0;
    for (QString const& family : FontFaces::availableFontFamilies())
        insertMenuItemWithTitle(m_fontPopup, m_fontPopup->count(), family, family);
}

void FontMenuController::buildFamilyPopupMenuForFamilyName(QString const& family) {
    QSignalBlocker const quiet(m_familyMembersPopup);
    m_familyMembersPopup->clear();
    // Each face is drawn in itself; the faces are known, no need to look their names up again.
    for (FontFace const& face : FontFaces::availableMembersOfFontFamily(family)) {
        QFont font(face.family);
        font.setBold(face.bold);
        font.setItalic(face.italic);
        insertMenuItem(m_familyMembersPopup, m_familyMembersPopup->count(), face.faceName, face.fontName,
                       font);
    }
}

// Refills the face popup for the chosen family. Only a user's choice goes on to apply the first
// face; when called from fontNameChanged, the caller selects the face itself, and applying one
// here would overwrite the text's font. An item must be selected, otherwise this throws.
void FontMenuController::fontMenuItemSelected(bool byUser) {
    int const index = m_fontPopup->currentIndex();
    requireFontMenuArgument(index >= 0, "Nil!=menuItem");
    buildFamilyPopupMenuForFamilyName(m_fontPopup->itemText(index));
    if (byUser) {
        m_familyMembersPopup->setCurrentIndex(m_familyMembersPopup->count() > 0 ? 0 : -1);
        familyMemberItemSelected();
    }
}

void FontMenuController::familyMemberItemSelected() {
    int const index = m_familyMembersPopup->currentIndex();
    requireFontMenuArgument(index >= 0, "Nil!=menuItem");
    QString const faceName = m_familyMembersPopup->itemData(index).toString();
    requireFontMenuArgument(!faceName.isEmpty(), "Nil!=faceName");
    m_textProperties->setFontName(faceName);
}

void FontMenuController::fontNameChanged() {
    // A marker value names no single font, and an unknown name has no face; both fall back to the
    // system font. If even that has no installed face, one is made up from the family name so that
    // the steps below have something to search for.
    QVariant const name = m_textProperties->fontName();
    std::optional<FontFace> face;
    if (!CocoaProperty::isMarker(name))
        face = FontFaces::faceNamed(name.toString());
    if (!face) {
        QString const system = FontFaces::systemFontFamily();
        face = FontFaces::faceNamed(FontFaces::fontNameOf({system, 12.0, false, false}));
        if (!face)
            face = FontFace{system, QString(), system, false, false};
    }
    {
        QSignalBlocker const quiet(m_fontPopup);
        m_fontPopup->setCurrentIndex(m_fontPopup->findText(face->family));
    }
    // The face popup must be refilled for the new family before its entry can be searched. A
    // family missing from the list gives index -1, which fontMenuItemSelected would reject.
    if (m_fontPopup->currentIndex() >= 0)
        fontMenuItemSelected(false);
    {
        QSignalBlocker const quiet(m_familyMembersPopup);
        // A face that is not in the popup gives -1 and leaves it without a selection.
        m_familyMembersPopup->setCurrentIndex(m_familyMembersPopup->findData(face->fontName));
    }
    maintainRecentItemsWithLastSelectedFamily(face->family);
}

// Moves the family to the top of the recent items or adds it there. With A, B, C as recent items,
// choosing C gives C, A, B. The family also stays in the full list below the separator.
void FontMenuController::maintainRecentItemsWithLastSelectedFamily(QString const& family) {
    QSignalBlocker const quiet(m_fontPopup);
    QStringList const recent = recentItems();
    if (int const at = static_cast<int>(recent.indexOf(family)); at >= 0) {
        if (at != 0) {
            QString const name = m_fontPopup->itemData(at).toString();
            m_fontPopup->removeItem(at);
            insertMenuItemWithTitle(m_fontPopup, 0, family, name);
        }
    } else {
        if (recent.isEmpty()) {
            // The separator goes in first and the family is then inserted above it, so the first
            // recent item ends at index 0 and the separator at 1.
            m_fontPopup->insertSeparator(0);
            m_fontPopup->setItemData(0, "separator", Qt::AccessibleDescriptionRole);
        }
        insertMenuItemWithTitle(m_fontPopup, 0, family, family);
        ++m_numRecentFonts;
    }
    if (m_numRecentFonts > kMaxRecentFonts) {
        // At this point the recent items occupy indexes 0 to kMaxRecentFonts, so this index is the
        // oldest one, just above the separator.
        m_fontPopup->removeItem(kMaxRecentFonts);
        --m_numRecentFonts;
    }
    // Inserting and removing items shifts the selection, so it is set again. The search finds the
    // recent copy first, as it stands above the full list.
    m_fontPopup->setCurrentIndex(m_fontPopup->findText(family));
}

} // namespace VtEditor
