#include "editor/core/factories/EditorObjectFactory.h"

#include "editor/core/application/ModifierFlagMonitor.h"
#include "support/TestEditorObjectFactory.h"

#include <gtest/gtest.h>
#include <stdexcept>

using VtEditor::EditorObjectFactory;
using VtEditorTest::TestEditorObjectFactory;

TEST(EditorObjectFactoryTest, SecondInstallationIsRefusedAndKeepsTheFirst) {
    TestEditorObjectFactory first;
    TestEditorObjectFactory second;
    EditorObjectFactory::setInstance(&first);
    try {
        EditorObjectFactory::setInstance(&second);
        ADD_FAILURE() << "a second factory was installed";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(), "EditorObjectFactory already instantiated");
    }
    EXPECT_EQ(EditorObjectFactory::instance(), &first);

    // Null uninstalls without error; then another may be installed.
    EditorObjectFactory::setInstance(nullptr);
    EXPECT_EQ(EditorObjectFactory::instance(), nullptr);
    EditorObjectFactory::setInstance(&second);
    EXPECT_EQ(EditorObjectFactory::instance(), &second);
    EditorObjectFactory::setInstance(nullptr);
}

TEST(EditorObjectFactoryTest, ServicesAreMadeOncePerProcess) {
    VtEditorTest::InstalledTestFactory installed;
    TestEditorObjectFactory& factory = installed.factory();
    VtEditor::Executor* executor = factory.executor();
    ASSERT_NE(executor, nullptr);
    int const made = factory.executorsMade;
    EXPECT_LE(made, 1);
    EXPECT_EQ(factory.executor(), executor);
    EXPECT_EQ(factory.executorsMade, made);

    // The cache is the process's, not the factory object's.
    TestEditorObjectFactory other;
    EXPECT_EQ(other.executor(), executor);
    EXPECT_EQ(other.executorsMade, 0);

    VtEditor::ModifierFlagMonitor* monitor = factory.modifierFlagMonitor();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->modifierFlags(), 0);
    EXPECT_EQ(other.modifierFlagMonitor(), monitor);
}
