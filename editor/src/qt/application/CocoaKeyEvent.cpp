/*
 * Reduces a Qt key event to one 16-bit code and a set of modifier flags, both taken in the
 * constructor, and answers the key questions by comparing that code with constants. characterOf()
 * tries four sources in turn: the table of special keys, the function-key range, the event's text
 * and last the key value itself. The frame-step and nudge tests also require Command to be up; the
 * other key tests ignore the modifiers.
 */
#include "editor/qt/application/CocoaKeyEvent.h"

#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/qt/widgets/CocoaWidgetView.h"

#include <QKeyEvent>
#include <array>
#include <utility>

namespace VtEditor {

namespace {

// Keys that produce no text of their own, and the codes the editor gives them.
constexpr std::array<std::pair<int, std::uint16_t>, 19> specialKeyCodes{{
    {Qt::Key_Backspace, 0x7F},  {Qt::Key_Delete, 0xF728}, {Qt::Key_Return, 0x0D},  {Qt::Key_Enter, 0x03},
    {Qt::Key_Escape, 0x1B},     {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x19}, {Qt::Key_Space, 0x20},
    {Qt::Key_Up, 0xF700},       {Qt::Key_Down, 0xF701},   {Qt::Key_Left, 0xF702},  {Qt::Key_Right, 0xF703},
    {Qt::Key_Insert, 0xF727},   {Qt::Key_Home, 0xF729},   {Qt::Key_End, 0xF72B},   {Qt::Key_PageUp, 0xF72C},
    {Qt::Key_PageDown, 0xF72D}, {Qt::Key_Help, 0xF746},   {Qt::Key_Clear, 0xF739},
}};

// F1 and the following function keys.
constexpr std::uint16_t firstFunctionKeyCode = 0xF704;

bool isPrintable(char16_t unit) {
    return unit >= 0x20 && unit != 0x7F;
}

} // namespace

CocoaKeyEvent::CocoaKeyEvent(QKeyEvent const& event)
    : m_character(characterOf(event)), m_modifiers(CocoaWidgetView::convertModifierFlags(event.modifiers())) {
}

std::uint16_t CocoaKeyEvent::characterOf(QKeyEvent const& event) {
    int const key = event.key();
    // The table goes first: several of these keys carry a control character as their text, and
    // apart from Space their Qt values lie above 0xFFFF, where the last step gives 0.
    for (auto const& [qtKey, code] : specialKeyCodes) {
        if (key == qtKey)
            return code;
    }
    // F5 gives 0xF704 + 4 = 0xF708; F35 gives 0xF726, just below the table's code for Insert.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return static_cast<std::uint16_t>(firstFunctionKeyCode + (key - Qt::Key_F1));
    // The text carries the layout and Shift; with Control held it is a control character, and
    // then the key itself says which character it was.
    QString const text = event.text();
    if (!text.isEmpty() && isPrintable(text.at(0).unicode()))
        return text.at(0).unicode();
    // Modifier keys alone and dead keys have Qt values above 0xFFFF and end here with 0.
    if (key <= 0 || key > 0xFFFF || !isPrintable(static_cast<char16_t>(key)))
        return 0;
    QChar const character(static_cast<char16_t>(key));
    // Qt names a letter key by its capital. Control+C has the text 0x03, which would pass for
    // keypad Enter; its key 0x43 becomes 0x63 here, or stays 0x43 with Shift.
    if (character.isLetter() && !(event.modifiers() & Qt::ShiftModifier))
        return character.toLower().unicode();
    return character.unicode();
}

bool CocoaKeyEvent::hasCharacter() const {
    return m_character != 0;
}

std::uint16_t CocoaKeyEvent::character() const {
    return m_character;
}

long CocoaKeyEvent::modifiers() const {
    return m_modifiers;
}

bool CocoaKeyEvent::commandKeyDown() const {
    return (m_modifiers & CommandModifier) != 0;
}

bool CocoaKeyEvent::isDeleteKey() const {
    return m_character == 0x7F || m_character == 0xF728;
}

bool CocoaKeyEvent::isReturnKey() const {
    return m_character == 0x0D || m_character == 0x03;
}

bool CocoaKeyEvent::isEscapeKey() const {
    return m_character == 0x1B;
}

bool CocoaKeyEvent::isForwardFrameKey() const {
    return isFreeOfCommand(0x2E);
}

bool CocoaKeyEvent::isBackwardFrameKey() const {
    return isFreeOfCommand(0x2C);
}

bool CocoaKeyEvent::isNudgeLeftKey() const {
    return isFreeOfCommand(0xF702);
}

bool CocoaKeyEvent::isNudgeRightKey() const {
    return isFreeOfCommand(0xF703);
}

bool CocoaKeyEvent::isNudgeUpKey() const {
    return isFreeOfCommand(0xF700);
}

bool CocoaKeyEvent::isNudgeDownKey() const {
    return isFreeOfCommand(0xF701);
}

// Qt reports Shift+Tab as a key of its own, hence the second code.
bool CocoaKeyEvent::isTabKey() const {
    return m_character == 0x09 || m_character == 0x19;
}

bool CocoaKeyEvent::isSpaceKey() const {
    return m_character == 0x20;
}

} // namespace VtEditor
