// The installed fonts as the text panel offers them, from Qt's font database (over fontconfig): the
// families (each once, without its foundry), and the faces of a family that a text can hold. A stored text
// keeps a font as its family with bold and italic (the render library's Pango fonts), so each family offers
// one face per kind (regular, bold, italic, bold italic): the one of normal width whose weight lies nearest
// the normal or bold weight. A face is named by its family without spaces and its style ("DejaVuSans-Bold"),
// the regular face by the family alone. Main thread (the font database).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace VtEditor {

// A font of a text: its family, size in points, bold and italic.
struct TextFont {
    QString family;
    double pointSize = 12.0;
    bool bold = false;
    bool italic = false;

    bool operator==(TextFont const& other) const = default;
};

struct FontFace {
    QString fontName;
    QString faceName; // the style, "Bold", "Oblique", ...
    QString family;
    bool bold = false;
    bool italic = false;
};

class FontFaces {
public:
    // Every family a user may choose, in the font database's order.
    static QStringList availableFontFamilies();
    // The faces of the family, in the font database's order of its styles; none for an unknown family.
    static std::vector<FontFace> availableMembersOfFontFamily(QString const& family);
    // The installed face of that name.
    static std::optional<FontFace> faceNamed(QString const& fontName);
    // The name of the font's face: the family's face of its kind, or, for a family that is not
    // installed, the name such a face would have.
    static QString fontNameOf(TextFont const& font);
    // The font changed to the named face, its size kept; unchanged when no face has the name.
    static TextFont convertedToFace(TextFont const& font, QString const& fontName);
    // The font at that size.
    static TextFont convertedToSize(TextFont font, double pointSize);
    // The interface's font family.
    static QString systemFontFamily();
};

} // namespace VtEditor
