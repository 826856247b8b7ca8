// Formatters that keep a text field within a set of characters and a length while the user types:
// KryNumberFormatter for whole numbers (the region size fields), KryStringFormatter for a list of
// allowed characters, BlackListFormatter for a list of forbidden ones (recording-name prefix, media
// names, titles). Characters are the text's 16-bit units. After each keystroke the field asks
// isPartialStringValid; a refused text may come with a replacement, the cleaned text, which the field
// shows instead; without one the field keeps its previous text. FormatterValidator puts a formatter
// on a QLineEdit. Main thread only.
#pragma once

#include <QString>
#include <QValidator>
#include <QVariant>
#include <memory>
#include <optional>

namespace VtEditor {

// The answer of a partial-text check.
struct PartialCheck {
    bool valid = true;
    // The text to show instead, when one is offered.
    std::optional<QString> replacement;
    // Filled only when asked for.
    QString error;
    // The check sounded the system beep.
    bool beeped = false;
};

// What the shared partial-text check asks of a formatter.
class CharacterFormatter {
public:
    virtual ~CharacterFormatter() = default;
    virtual unsigned maxLength() const = 0;
    virtual bool isValidChar(QChar character) const = 0;
    virtual void setError(QString* error) const = 0;
    virtual PartialCheck isPartialStringValid(QString const& partial, bool wantError) const = 0;
    virtual QString stringForObjectValue(QVariant const& value) const = 0;
    // The value of the text, or none with the error description.
    virtual std::optional<QVariant> getObjectValue(QString const& text, QString* error) const = 0;
};

// Acceptable when not longer than the limit and every character is valid. Otherwise: the error
// description when wanted, a beep, and the cleaned text (the valid characters in order, up to the
// limit) as the replacement unless it is empty.
PartialCheck KryStringFormatterIsPartialStringValid(CharacterFormatter const& formatter,
                                                    QString const& partial, bool wantError);

class KryStringFormatter : public CharacterFormatter {
public:
    static QString const defaultCharacters;
    static unsigned const defaultMaxLength = 246;

    void setCharLimit(unsigned limit) { m_maxLength = limit; }
    void setLegalCharsWithString(QString const& characters) { m_whiteList = characters; }
    QString const& legalChars() const { return m_whiteList; }

    unsigned maxLength() const override { return m_maxLength; }
    bool isValidChar(QChar character) const override { return m_whiteList.contains(character); }
    void setError(QString* error) const override;
    PartialCheck isPartialStringValid(QString const& partial, bool wantError) const override;
    // A text is its own value.
    QString stringForObjectValue(QVariant const& value) const override;
    std::optional<QVariant> getObjectValue(QString const& text, QString* error) const override;

private:
    QString m_whiteList = defaultCharacters;
    unsigned m_maxLength = defaultMaxLength;
};

class KryNumberFormatter : public CharacterFormatter {
public:
    // The digits (from the "Preferences" string table) and 246.
    KryNumberFormatter();

    void setCharLimit(unsigned limit) { m_maxLength = limit; }
    void setLegalCharsWithString(QString const& characters) { m_whiteList = characters; }

    unsigned maxLength() const override { return m_maxLength; }
    bool isValidChar(QChar character) const override { return m_whiteList.contains(character); }
    void setError(QString* error) const override;
    // An empty text is acceptable; a refused one always offers the cleaned text, empty or not.
    PartialCheck isPartialStringValid(QString const& partial, bool wantError) const override;
    // A number as "%2.0f"; no text for anything else.
    QString stringForObjectValue(QVariant const& value) const override;
    // A float when the whole text scans as one.
    std::optional<QVariant> getObjectValue(QString const& text, QString* error) const override;

private:
    QString m_whiteList;
    unsigned m_maxLength = KryStringFormatter::defaultMaxLength;
};

class BlackListFormatter : public CharacterFormatter {
public:
    // Texts of this many UTF-8 bytes or more are refused whatever their characters.
    static int const maxUtf8Bytes = 180;

    void setCharLimit(unsigned limit) { m_kryFormatter.setCharLimit(limit); }
    void setIllegalCharsWithString(QString const& characters) {
        m_kryFormatter.setLegalCharsWithString(characters);
    }

    unsigned maxLength() const override { return m_kryFormatter.maxLength(); }
    bool isValidChar(QChar character) const override { return !m_kryFormatter.isValidChar(character); }
    void setError(QString* error) const override;
    PartialCheck isPartialStringValid(QString const& partial, bool wantError) const override;
    QString stringForObjectValue(QVariant const& value) const override;
    std::optional<QVariant> getObjectValue(QString const& text, QString* error) const override;

private:
    // Its list is the list of forbidden characters.
    KryStringFormatter m_kryFormatter;
};

// A formatter on a line edit: a refused text with a replacement becomes the replacement, one
// without keeps the field's previous text.
class FormatterValidator : public QValidator {
public:
    FormatterValidator(std::shared_ptr<CharacterFormatter const> formatter, QObject* parent = nullptr);
    State validate(QString& input, int& position) const override;

private:
    std::shared_ptr<CharacterFormatter const> m_formatter;
};

} // namespace VtEditor
