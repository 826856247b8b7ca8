// Qt key events as the editor core reads them: the character codes of its key tests and the
// modifiers with Qt's Control as Command, Alt as Option and Meta as Control.
#include "editor/qt/application/CocoaKeyEvent.h"

#include <QInputDevice>
#include <QKeyEvent>
#include <gtest/gtest.h>

using VtEditor::CocoaKeyEvent;

namespace {

// One row of the key table: the Qt event's key, modifiers and text go in, and the character, flags
// and key tests are what must come out. The name only labels a failure.
struct KeyCase {
    char const* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    // Not always the event's text: backspace carries 0x08 as text but must read as 0x7F, and the
    // arrows carry no text but must read as 0xF700 to 0xF703.
    std::uint16_t character;
    // A sum of bits: Shift 1, Control 2, Command 4, Option 8. Command with Shift is 4 + 1 = 5, and
    // all four give 15. The keypad modifier adds nothing, so keypad enter expects 0.
    long modifierFlags;
    // Which key tests answer true, by letter: D delete, R return, E escape, F forward frame,
    // B backward frame, L/G/U/N nudge left/right/up/down, T tab, S space.
    char const* tests;
};

// The events come from a keyboard of the test's own: without one, and without an application,
// Qt makes a shared keyboard that nothing frees.
QKeyEvent keyPress(QInputDevice const& keyboard, int key, Qt::KeyboardModifiers modifiers,
                   QString const& text) {
    // The three zeros are the native scan code, virtual key and modifiers, so the expected results
    // can rest only on the Qt key, modifiers and text. The event keeps a pointer to the keyboard,
    // which must therefore outlive it.
    return QKeyEvent(QEvent::KeyPress, key, modifiers, 0, 0, 0, text, false, 1, &keyboard);
}

// Puts the letters of the tests that answer true in the order of the array below, so an expected
// string with several letters would have to follow that order. An empty string means that no test
// matched.
std::string keyTestsOf(CocoaKeyEvent const& key) {
    std::string tests;
    std::pair<bool, char> const answers[] = {
        {key.isDeleteKey(), 'D'},       {key.isReturnKey(), 'R'},        {key.isEscapeKey(), 'E'},
        {key.isForwardFrameKey(), 'F'}, {key.isBackwardFrameKey(), 'B'}, {key.isNudgeLeftKey(), 'L'},
        {key.isNudgeRightKey(), 'G'},   {key.isNudgeUpKey(), 'U'},       {key.isNudgeDownKey(), 'N'},
        {key.isTabKey(), 'T'},          {key.isSpaceKey(), 'S'},
    };
    for (auto const& [answer, letter] : answers) {
        if (answer)
            tests += letter;
    }
    return tests;
}

} // namespace

TEST(CocoaKeyEventTest, KeysBecomeTheCoreCodesAndFlags) {
    QInputDevice const keyboard("test keyboard", 1, QInputDevice::DeviceType::Keyboard);
    // Command switches off the frame and nudge tests while Option leaves them on, so both variants
    // are listed. With Command held, A comes with the text 0x01 but must still read as a letter,
    // in the case Shift gives it.
    KeyCase const cases[] = {
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\x08", 0x7F, 0, "D"},
        {"forward delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", 0xF728, 0, "D"},
        {"return", Qt::Key_Return, Qt::NoModifier, "\r", 0x0D, 0, "R"},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 0x03, 0, "R"},
        {"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 0x1B, 0, "E"},
        {"period", Qt::Key_Period, Qt::NoModifier, ".", 0x2E, 0, "F"},
        {"Command period stays for the menus", Qt::Key_Period, Qt::ControlModifier, ".", 0x2E, 4, ""},
        {"Option period steps", Qt::Key_Period, Qt::AltModifier, ".", 0x2E, 8, "F"},
        {"comma", Qt::Key_Comma, Qt::NoModifier, ",", 0x2C, 0, "B"},
        {"Command comma", Qt::Key_Comma, Qt::ControlModifier, ",", 0x2C, 4, ""},
        {"left", Qt::Key_Left, Qt::NoModifier, "", 0xF702, 0, "L"},
        {"Option left nudges", Qt::Key_Left, Qt::AltModifier, "", 0xF702, 8, "L"},
        {"Command left does not", Qt::Key_Left, Qt::ControlModifier, "", 0xF702, 4, ""},
        {"right", Qt::Key_Right, Qt::NoModifier, "", 0xF703, 0, "G"},
        {"up", Qt::Key_Up, Qt::NoModifier, "", 0xF700, 0, "U"},
        {"down with Shift", Qt::Key_Down, Qt::ShiftModifier, "", 0xF701, 1, "N"},
        {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", 0x09, 0, "T"},
        {"Shift tab arrives as back tab", Qt::Key_Backtab, Qt::ShiftModifier, "", 0x19, 1, "T"},
        {"space", Qt::Key_Space, Qt::NoModifier, " ", 0x20, 0, "S"},
        {"Meta space is Control", Qt::Key_Space, Qt::MetaModifier, " ", 0x20, 2, "S"},
        {"letter", Qt::Key_A, Qt::NoModifier, "a", 'a', 0, ""},
        {"Shift letter", Qt::Key_A, Qt::ShiftModifier, "A", 'A', 1, ""},
        {"Command letter ignores the control character", Qt::Key_A, Qt::ControlModifier, "\x01", 'a', 4, ""},
        {"Command Shift letter", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "\x01", 'A', 5, ""},
        {"all four modifiers", Qt::Key_Z,
         Qt::ShiftModifier | Qt::MetaModifier | Qt::ControlModifier | Qt::AltModifier, "", 'Z', 15, ""},
        {"F1", Qt::Key_F1, Qt::NoModifier, "", 0xF704, 0, ""},
        {"F12", Qt::Key_F12, Qt::NoModifier, "", 0xF70F, 0, ""},
        {"home", Qt::Key_Home, Qt::NoModifier, "", 0xF729, 0, ""},
        {"non-Latin letter", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x0436)), 0x0436, 0, ""},
    };
    for (auto const& entry : cases) {
        SCOPED_TRACE(entry.name);
        QKeyEvent const event = keyPress(keyboard, entry.key, entry.modifiers, entry.text);
        CocoaKeyEvent key(event);
        EXPECT_TRUE(key.hasCharacter());
        EXPECT_EQ(key.character(), entry.character);
        EXPECT_EQ(key.modifiers(), entry.modifierFlags);
        // Flags of 5 contain the Command bit, as 5 & 4 is 4; Option alone, 8, does not.
        EXPECT_EQ(key.commandKeyDown(), (entry.modifierFlags & 4) != 0);
        // Comparing the whole string also catches a test that wrongly answers true.
        EXPECT_EQ(keyTestsOf(key), entry.tests);
    }
}

TEST(CocoaKeyEventTest, AKeyWithoutCharactersAnswersNoneAndMatchesNoTest) {
    QInputDevice const keyboard("test keyboard", 1, QInputDevice::DeviceType::Keyboard);
    // Key_unknown stands here without text; the table above has it with text, where the character
    // comes from that text.
    for (int const key :
         {int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_Alt), int(Qt::Key_unknown), 0}) {
        SCOPED_TRACE(key);
        QKeyEvent const event = keyPress(keyboard, key, Qt::NoModifier, QString());
        CocoaKeyEvent coreKey(event);
        EXPECT_FALSE(coreKey.hasCharacter());
        // Zero stands for no character.
        EXPECT_EQ(coreKey.character(), 0);
        EXPECT_EQ(keyTestsOf(coreKey), "");
    }
}
