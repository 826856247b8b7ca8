/*
 * Decides whether a clip may be added by sending a dispatcher through it and throwing at the first
 * file-backed clip whose source the bin does not hold. RealGuard makes a new GuardDispatcher for
 * each check; groups and joined clips pass that same dispatcher on to their parts, so nesting is
 * followed by recursion. FalseGuard hands the call to a RealGuard of its own or does nothing, by a
 * static flag that ScopedFalseGuardUsesRealGuard switches.
 */
#include "medialib/project/AddMediaGuard.h"

#include "medialib/clipbin/SourceBin.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VMFile.h"

#include <mutex>

namespace VtMediaLib {

std::unique_ptr<AddMediaGuard> AddMediaGuard::s_instance;
bool AddMediaGuard::s_isTestRunner = false;
bool FalseGuard::s_useRealGuard = false;

AddMediaGuard* AddMediaGuard::instance() {
    // A project read on a thread of its own may be the first to ask.
    static std::once_flag made;
    // Threads that ask meanwhile wait here until the guard is made, so the pointer can be read
    // below without a lock.
    std::call_once(made, [] {
        if (s_isTestRunner)
            s_instance = std::make_unique<FalseGuard>();
        else
            s_instance = std::make_unique<RealGuard>();
    });
    return s_instance.get();
}

void AddMediaGuard::setIsTestRunner(bool isTestRunner) {
    s_isTestRunner = isTestRunner;
}

namespace {

// Gives its verdict by exception alone: a walk that returns normally has found nothing to refuse.
class GuardDispatcher : public ConstMediaDispatcher {
public:
    explicit GuardDispatcher(std::shared_ptr<SourceBin const> sourceBin)
        : m_sourceBin(std::move(sourceBin)) {}

    void dispatchMedia(std::shared_ptr<AMFile const> media) override { performSourceCheck(media->source()); }
    void dispatchMedia(std::shared_ptr<IMFile const> media) override { performSourceCheck(media->source()); }
    void dispatchMedia(std::shared_ptr<ScreenIMFile const> media) override {
        performSourceCheck(media->source());
    }
    void dispatchMedia(std::shared_ptr<StandardVMFile const> media) override {
        performSourceCheck(media->source());
    }
    void dispatchMedia(std::shared_ptr<ScreenVMFile const> media) override {
        performSourceCheck(media->source());
    }

    void dispatchMedia(std::shared_ptr<Group const> media) override {
        auto const clips = media->mixer()->allMedias();
        // Each clip calls back the overload for its own type, so a group within a group arrives
        // here again. An exception leaves all levels at once and the remaining clips are not
        // looked at.
        for (auto const& clip : *clips)
            clip->receiveDispatcher(this);
    }

    void dispatchMedia(std::shared_ptr<UnifiedMedia const> media) override {
        media->accessInternals(
            [this](std::shared_ptr<AudioMedia const> const& audio,
                   std::shared_ptr<VisualMedia const> const& visual) { unifiedGuard(audio, visual); });
    }

    // These kinds are accepted whatever the bin holds. A group of a callout and an audio clip is
    // thus judged by the audio clip alone.
    void dispatchMedia(std::shared_ptr<AudioTransition const>) override {}
    void dispatchMedia(std::shared_ptr<ImageTransition const>) override {}
    void dispatchMedia(std::shared_ptr<Callout const>) override {}
    void dispatchMedia(std::shared_ptr<Caption const>) override {}
    void dispatchMedia(std::shared_ptr<TextBox const>) override {}

private:
    void unifiedGuard(std::shared_ptr<AudioMedia const> const& audio,
                      std::shared_ptr<VisualMedia const> const& visual) {
        // Either half may be absent; each one present is judged by its own type.
        if (audio)
            audio->receiveDispatcher(this);
        if (visual)
            visual->receiveDispatcher(this);
    }

    void performSourceCheck(std::shared_ptr<Source const> const& source) {
        // Without a bin every file-backed clip is refused, while a lone callout still passes
        // because it never gets here.
        if (!m_sourceBin || !m_sourceBin->containsSource(source))
            throw VtMediaLibException("attempting to add a media whose source doesn't belong to the project");
    }

    std::shared_ptr<SourceBin const> m_sourceBin;
};

} // namespace

void RealGuard::performGuard(std::shared_ptr<SourceBin const> sourceBin, std::shared_ptr<Media const> media) {
    GuardDispatcher dispatcher(std::move(sourceBin));
    media->receiveDispatcher(&dispatcher);
}

// The real guard is made whatever the flag says, so checking can be switched on at any later time.
FalseGuard::FalseGuard() : m_realGuard(std::make_unique<RealGuard>()) {}

FalseGuard::~FalseGuard() = default;

void FalseGuard::performGuard(std::shared_ptr<SourceBin const> sourceBin,
                              std::shared_ptr<Media const> media) {
    if (s_useRealGuard)
        m_realGuard->performGuard(std::move(sourceBin), std::move(media));
}

void FalseGuard::setUseRealGuard(bool useRealGuard) {
    s_useRealGuard = useRealGuard;
}

ScopedFalseGuardUsesRealGuard::ScopedFalseGuardUsesRealGuard() {
    FalseGuard::setUseRealGuard(true);
}

ScopedFalseGuardUsesRealGuard::~ScopedFalseGuardUsesRealGuard() {
    FalseGuard::setUseRealGuard(false);
}

} // namespace VtMediaLib
