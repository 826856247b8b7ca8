// Refuses a clip, before it is put on a track, when a file-backed clip in it (at any depth of groups
// and joined clips) was cut from a source that is not in the project's source bin. One process-wide
// guard, made on first use and never freed; the check runs inside the adding command, on the editing
// thread, reading the bin and the clips under read locks that nest in the command's write lock.
#pragma once

#include <memory>

namespace VtMediaLib {

class Media;
class SourceBin;

class AddMediaGuard {
public:
    virtual ~AddMediaGuard() = default;

    // Made on the first call: a FalseGuard when the process said it is a test runner, else a RealGuard.
    static AddMediaGuard* instance();
    // Only heeded before the first instance() call.
    static void setIsTestRunner(bool isTestRunner);

    // Returns when the clip may be added; VtMediaLibException "attempting to add a media whose source
    // doesn't belong to the project" otherwise.
    virtual void performGuard(std::shared_ptr<SourceBin const> sourceBin,
                              std::shared_ptr<Media const> media) = 0;

private:
    static std::unique_ptr<AddMediaGuard> s_instance;
    static bool s_isTestRunner;
};

// The guard that checks.
class RealGuard : public AddMediaGuard {
public:
    void performGuard(std::shared_ptr<SourceBin const> sourceBin,
                      std::shared_ptr<Media const> media) override;
};

// The test runner's guard: checks only while asked to, so that tests may add clips of sources made
// outside any project.
class FalseGuard : public AddMediaGuard {
public:
    FalseGuard();
    ~FalseGuard() override;

    void performGuard(std::shared_ptr<SourceBin const> sourceBin,
                      std::shared_ptr<Media const> media) override;

    static void setUseRealGuard(bool useRealGuard);

private:
    std::unique_ptr<RealGuard> m_realGuard;
    static bool s_useRealGuard;
};

// Makes the test runner's guard check while it lives. Scopes do not count: the first to end switches
// checking off.
class ScopedFalseGuardUsesRealGuard {
public:
    ScopedFalseGuardUsesRealGuard();
    ~ScopedFalseGuardUsesRealGuard();
    ScopedFalseGuardUsesRealGuard(ScopedFalseGuardUsesRealGuard const&) = delete;
    ScopedFalseGuardUsesRealGuard& operator=(ScopedFalseGuardUsesRealGuard const&) = delete;
};

} // namespace VtMediaLib
