/*
 * Checks what is typed into a field against a character list and a length, and converts between
 * the field's text and its value. The formatters share one loop, checkCharacters, which asks the
 * formatter it is given about each character, so it serves lists of allowed and of forbidden
 * characters alike. A refusal beeps and may carry a cleaned text; FormatterValidator turns that
 * answer into a validator state and writes the cleaned text into the field.
 */
#include "editor/qt/util/KryFormatters.h"

#include "editor/core/util/Localizer.h"

#include <QApplication>

namespace VtEditor {

QString const KryStringFormatter::defaultCharacters =
    "abcdefghijklmnopqrstuvwyxzABCDEFGHIJKLMNOPQRSTUVWYXZ0123456789 -+=)(*&_!#;";

namespace {

// Without a QApplication, as in a process that has no widgets, the beep is skipped; the checks
// still report beeped as true.
void beep() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

QString errorText(char const* key, QString const& characters) {
    QString text = QString::fromStdString(Localizer::localizeString(key, "Recorder"));
    // A plain replacement, so a "%" within the character list is shown as it is.
    return text.replace("%1$@", characters);
}

char const* const supportedKey = "Error unsupported character(s) entered, supported characters are \"%1$@\"";
char const* const unsupportedKey =
    "Error unsupported character(s) entered, unsupported characters are \"%1$@\"";

// Whether the text passes, and its cleaned form.
bool checkCharacters(CharacterFormatter const& formatter, QString const& partial, QString& cleaned) {
    // The length test uses the whole text, before invalid characters are dropped: with a limit of
    // 3, "12ab" is refused for both reasons. The caller passes cleaned empty, since characters are
    // appended to it.
    bool acceptable = static_cast<unsigned>(partial.size()) <= formatter.maxLength();
    for (QChar const character : partial) {
        if (!formatter.isValidChar(character)) {
            acceptable = false;
            continue;
        }
        // With digits allowed and a limit of 3, "1a234" becomes "123": the "a" takes up no room
        // and the "4" no longer fits.
        if (static_cast<unsigned>(cleaned.size()) < formatter.maxLength())
            cleaned += character;
    }
    return acceptable;
}

} // namespace

// Works through the virtual methods of the formatter passed in, so its own character test and
// error text apply.
PartialCheck KryStringFormatterIsPartialStringValid(CharacterFormatter const& formatter,
                                                    QString const& partial, bool wantError) {
    QString cleaned;
    PartialCheck check;
    if (checkCharacters(formatter, partial, cleaned))
        return check;
    check.valid = false;
    if (wantError)
        formatter.setError(&check.error);
    beep();
    check.beeped = true;
    if (!cleaned.isEmpty())
        check.replacement = cleaned;
    return check;
}

void KryStringFormatter::setError(QString* error) const {
    *error = errorText(supportedKey, m_whiteList);
}

PartialCheck KryStringFormatter::isPartialStringValid(QString const& partial, bool wantError) const {
    return KryStringFormatterIsPartialStringValid(*this, partial, wantError);
}

QString KryStringFormatter::stringForObjectValue(QVariant const& value) const {
    // Only a QString has a text here; a number gives an empty one rather than being converted.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

std::optional<QVariant> KryStringFormatter::getObjectValue(QString const& text, QString*) const {
    return QVariant(text);
}

KryNumberFormatter::KryNumberFormatter()
    : m_whiteList(QString::fromStdString(Localizer::localizeString("0123456789", "Preferences"))) {}

void KryNumberFormatter::setError(QString* error) const {
    *error = errorText(supportedKey, m_whiteList);
}

PartialCheck KryNumberFormatter::isPartialStringValid(QString const& partial, bool wantError) const {
    PartialCheck check;
    if (partial.isEmpty())
        return check;
    QString cleaned;
    if (checkCharacters(*this, partial, cleaned))
        return check;
    check.valid = false;
    if (wantError)
        setError(&check.error);
    beep();
    check.beeped = true;
    // Offered even when empty, unlike in the shared check: "abc" in a number field is replaced by
    // an empty text, where a KryStringFormatter would offer nothing.
    check.replacement = cleaned;
    return check;
}

QString KryNumberFormatter::stringForObjectValue(QVariant const& value) const {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::Bool:
        // The width of 2 pads on the left, so 5 becomes " 5" and 12.6 becomes "13"; getObjectValue
        // skips that blank when reading it back. Passing through float, whole numbers above
        // 16777216 may change.
        return QString::asprintf("%2.0f", static_cast<double>(value.toFloat()));
    default:
        return {};
    }
}

std::optional<QVariant> KryNumberFormatter::getObjectValue(QString const& text, QString* error) const {
    // Blanks around the number are skipped as a scanner does; the number must take the rest.
    bool ok = false;
    float const number = text.toFloat(&ok);
    if (ok)
        return QVariant(number);
    if (error)
        *error = QString::fromStdString(Localizer::localizeString("Couldn’t convert  to float", ""));
    return std::nullopt;
}

void BlackListFormatter::setError(QString* error) const {
    *error = errorText(unsupportedKey, m_kryFormatter.legalChars());
}

PartialCheck BlackListFormatter::isPartialStringValid(QString const& partial, bool wantError) const {
    // Counted in bytes, 90 letters of two bytes each, such as "é", already reach the limit. That
    // refusal offers no replacement. Shorter texts go to the shared check with this object, not
    // the held formatter, because the held one would read the forbidden list as the allowed one.
    if (partial.toUtf8().size() < maxUtf8Bytes)
        return KryStringFormatterIsPartialStringValid(*this, partial, wantError);
    beep();
    PartialCheck check;
    check.valid = false;
    check.beeped = true;
    return check;
}

QString BlackListFormatter::stringForObjectValue(QVariant const& value) const {
    return m_kryFormatter.stringForObjectValue(value);
}

std::optional<QVariant> BlackListFormatter::getObjectValue(QString const& text, QString* error) const {
    return m_kryFormatter.getObjectValue(text, error);
}

FormatterValidator::FormatterValidator(std::shared_ptr<CharacterFormatter const> formatter, QObject* parent)
    : QValidator(parent), m_formatter(std::move(formatter)) {}

QValidator::State FormatterValidator::validate(QString& input, int& position) const {
    PartialCheck const check = m_formatter->isPartialStringValid(input, false);
    if (check.valid)
        return Acceptable;
    if (!check.replacement)
        return Invalid;
    // The input is changed in place and then reported as acceptable, so the line edit takes the
    // cleaned text. The cursor moves to its end, since the old position may lie beyond the shorter
    // text.
    input = *check.replacement;
    position = static_cast<int>(input.size());
    return Acceptable;
}

} // namespace VtEditor
