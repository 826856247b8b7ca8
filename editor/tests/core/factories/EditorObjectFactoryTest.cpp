/*
 * Covers the process-wide factory slot and the services cached behind it. Installing a second
 * factory over the first throws, and null empties the slot again. The executor and the modifier
 * flag monitor belong to the process, so two factory objects return the same ones. Because an
 * earlier test may already have made the executor, the race between threads is checked in a child
 * process.
 */
#include "editor/core/factories/EditorObjectFactory.h"

#include "editor/core/application/ModifierFlagMonitor.h"
#include "support/TestEditorObjectFactory.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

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
    // Leaves the slot empty, or the next test that installs a factory would run into the
    // exception.
    EditorObjectFactory::setInstance(nullptr);
}

TEST(EditorObjectFactoryTest, ServicesAreMadeOncePerProcess) {
    VtEditorTest::InstalledTestFactory installed;
    TestEditorObjectFactory& factory = installed.factory();
    VtEditor::Executor* executor = factory.executor();
    ASSERT_NE(executor, nullptr);
    int const made = factory.executorsMade;
    // Zero is valid too: the executor may already have been made earlier in this process.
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

namespace {

// Making its executor takes long enough that every thread asking at once finds none made yet.
class SlowExecutorFactory : public TestEditorObjectFactory {
public:
    VtEditor::Executor* createExecutor() const override {
        ++calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return TestEditorObjectFactory::createExecutor();
    }
    // Mutable because createExecutor is const, atomic because several threads could enter it at
    // once.
    mutable std::atomic<int> calls{0};
};

// In a process of its own, where no executor has been made yet.
int threadsAskingAtOnceGetOneExecutor() {
    SlowExecutorFactory factory;
    constexpr int kThreads = 8;
    std::vector<VtEditor::Executor*> seen(kThreads, nullptr);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            // Spins until all eight threads have started, so that they reach executor() together.
            while (ready.load() < kThreads) {
            }
            // Each thread writes its own element of a vector sized beforehand, so no lock is
            // needed.
            seen[i] = factory.executor();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (VtEditor::Executor* executor : seen) {
        if (executor == nullptr || executor != seen.front())
            return 2;
    }
    // The result becomes the exit code: 0 for one shared executor, 1 for a wrong number of
    // creations, 2 for a null or differing pointer.
    return factory.calls.load() == 1 ? 0 : 1;
}

} // namespace

TEST(EditorObjectFactoryTest, ThreadsAskingAtOnceShareOneService) {
    // This style runs the test binary anew for the child, so no executor cached in this process is
    // carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(threadsAskingAtOnceGetOneExecutor()), testing::ExitedWithCode(0), "");
}
