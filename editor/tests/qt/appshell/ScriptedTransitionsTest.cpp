// The application hands its transitions to the scripting interface: while the delegate lives, a script
// names the plug-in loader's built-in transitions by their internal names; once it has gone, none.
#include "AppShellTestSupport.h"
#include "actionlib/TransitionDescription.h"
#include "editor/qt/scripting/AppleScriptTransitions.h"

#include <gtest/gtest.h>

namespace {

using ScriptedTransitionsTest = AppShellTest::DelegateTest;

TEST_F(ScriptedTransitionsTest, ScriptsFindTheLoadersTransitionsWhileTheDelegateLives) {
    launch();
    for (char const* name : {"fade", "slide", "zoom", "fly", "rotate", "fadeAudio"})
        EXPECT_TRUE(VtEditor::AppleScriptTransitions::descriptionNamed(name).has_value()) << name;
    auto const audio = VtEditor::AppleScriptTransitions::descriptionNamed("fadeAudio");
    ASSERT_TRUE(audio.has_value());
    ASSERT_FALSE(audio->modifierDescriptions().empty());
    EXPECT_EQ("volume", audio->modifierDescriptions().front().parameterName());
    EXPECT_FALSE(VtEditor::AppleScriptTransitions::descriptionNamed("spin").has_value());

    m_delegate.reset();
    EXPECT_FALSE(VtEditor::AppleScriptTransitions::descriptionNamed("fade").has_value());
}

} // namespace
