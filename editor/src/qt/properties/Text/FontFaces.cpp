/*
 * Reduces Qt's list of font styles to at most four faces per family and translates between those
 * faces, their names and a text's font. The choice of one style for each combination of bold and
 * italic is made in a single helper, and listing faces, naming a font and looking up a name all go
 * through it, so they agree on which style a name means. Nothing is cached; each call asks the
 * font database again.
 */
#include "editor/qt/properties/Text/FontFaces.h"

#include <QFont>
#include <QFontDatabase>
#include <cmath>
#include <limits>

namespace VtEditor {

namespace {

QString compactFontName(QString text) {
    text.remove(' ');
    return text;
}

QString faceFontName(QString const& family, QString const& style, bool regular) {
    return regular ? compactFontName(family) : compactFontName(family) + "-" + compactFontName(style);
}

// What a style is as a text keeps it: bold from the bold weight up, italic for italic and oblique.
bool styleIsBold(QFont const& font) {
    // A semibold face of weight 600 counts as not bold and so competes for the regular place.
    return font.weight() >= QFont::Bold;
}
bool styleIsItalic(QFont const& font) {
    return font.style() != QFont::StyleNormal;
}

// The style of the family that stands for the kind, or empty.
QString styleForKind(QString const& family, bool bold, bool italic) {
    // The lowest cost wins, and width outweighs weight: a medium face (500) of normal width costs
    // 100 for the regular kind, while one with a stretch of 75 costs 25000. An odd width is thus
    // taken only when the kind has nothing else. Ties keep the first style, which makes repeated
    // calls agree.
    QString best;
    int bestCost = std::numeric_limits<int>::max();
    int const wanted = bold ? QFont::Bold : QFont::Normal;
    for (QString const& style : QFontDatabase::styles(family)) {
        QFont const font = QFontDatabase::font(family, style, 12);
        if (styleIsBold(font) != bold || styleIsItalic(font) != italic)
            continue;
        // The database does not always know a face's width; its style's name does.
        int stretch = font.stretch() == 0 ? 100 : font.stretch();
        // A stretch of 0 costs 100000, which puts a face with such a word in its name behind
        // normal ones. It also stops later words from being tested.
        for (char const* word : {"Condensed", "Narrow", "Compressed", "Expanded", "Extended", "Wide"}) {
            if (stretch == 100 && style.contains(word, Qt::CaseInsensitive))
                stretch = 0;
        }
        int const cost = std::abs(stretch - 100) * 1000 + std::abs(font.weight() - wanted);
        if (cost < bestCost) {
            bestCost = cost;
            best = style;
        }
    }
    return best;
}

} // namespace

QStringList FontFaces::availableFontFamilies() {
    // A family that several foundries make is listed once, by its own name ("C059", not "C059 [urw]"):
    // a text names its family alone.
    QStringList families;
    for (QString const& listed : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(listed))
            continue;
        QString family = listed;
        if (qsizetype const foundry = family.indexOf(" ["); foundry > 0 && family.endsWith(']'))
            family.truncate(foundry);
        // Two foundries' versions shorten to the same name, and the first one sets the position in
        // the list.
        if (!families.contains(family))
            families.append(family);
    }
    return families;
}

// A style is listed only if it is the one chosen for its own kind. If the family has no regular
// kind, `regular` is empty and every face name carries its style.
std::vector<FontFace> FontFaces::availableMembersOfFontFamily(QString const& family) {
    std::vector<FontFace> faces;
    QString const regular = styleForKind(family, false, false);
    for (QString const& style : QFontDatabase::styles(family)) {
        QFont const font = QFontDatabase::font(family, style, 12);
        bool const bold = styleIsBold(font);
        bool const italic = styleIsItalic(font);
        if (styleForKind(family, bold, italic) != style)
            continue;
        faces.push_back({faceFontName(family, style, style == regular), style, family, bold, italic});
    }
    return faces;
}

std::optional<FontFace> FontFaces::faceNamed(QString const& fontName) {
    if (fontName.isEmpty())
        return std::nullopt;
    for (QString const& family : availableFontFamilies()) {
        QString const compact = compactFontName(family);
        // The hyphen keeps families with a common beginning apart: "DejaVuSansMono-Bold" does not
        // match "DejaVuSans". The test also avoids listing the faces of unrelated families.
        if (fontName != compact && !fontName.startsWith(compact + "-"))
            continue;
        for (FontFace const& face : availableMembersOfFontFamily(family)) {
            if (face.fontName == fontName)
                return face;
        }
    }
    return std::nullopt;
}

QString FontFaces::fontNameOf(TextFont const& font) {
    QString const style = styleForKind(font.family, font.bold, font.italic);
    if (!style.isEmpty())
        return faceFontName(font.family, style, style == styleForKind(font.family, false, false));
    // Reached when the family is not installed or lacks this kind. A bold "Foo Sans" becomes
    // "FooSans-Bold".
    QString const kind = font.bold && font.italic ? "BoldItalic"
                         : font.bold              ? "Bold"
                         : font.italic            ? "Italic"
                                                  : "";
    return faceFontName(font.family, kind, kind.isEmpty());
}

TextFont FontFaces::convertedToFace(TextFont const& font, QString const& fontName) {
    std::optional<FontFace> const face = faceNamed(fontName);
    if (!face)
        return font;
    return {face->family, font.pointSize, face->bold, face->italic};
}

TextFont FontFaces::convertedToSize(TextFont font, double pointSize) {
    font.pointSize = pointSize;
    return font;
}

QString FontFaces::systemFontFamily() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace VtEditor
