/*
 * Finds what a clip contains by letting it dispatch itself to a visitor that raises flags. find()
 * owns the result, which starts with all flags false; the clip calls back the overload for its
 * kind. A group passes the same visitor on to its inner clips, so nested groups recurse and add to
 * the same result.
 */
#include "medialib/timeline/MediaTypeFinder.h"

#include "medialib/datatypes/MTVector.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/UnifiedMedia.h"

namespace VtMediaLib {

namespace {

// Only ever sets flags, so a group's result is the union of everything inside it.
class ResultSetter : public ConstMediaDispatcher {
public:
    explicit ResultSetter(MediaTypeFinder::Result* result) : m_result(result) {}

    void dispatchMedia(std::shared_ptr<AMFile const>) override { m_result->hasAudio = true; }
    void dispatchMedia(std::shared_ptr<AudioTransition const>) override { m_result->hasAudio = true; }
    void dispatchMedia(std::shared_ptr<Callout const>) override { m_result->hasVisual = true; }
    void dispatchMedia(std::shared_ptr<Caption const>) override { m_result->hasCaption = true; }
    void dispatchMedia(std::shared_ptr<Group const> group) override {
        std::shared_ptr<Mixer const> const mixer = group->mixer();
        // A group without a mixer adds nothing; flags raised earlier stay raised.
        if (!mixer)
            return;
        std::shared_ptr<Mixer::MediaVector> const medias = mixer->allMedias();
        // A group holding a callout and a nested group with one AMFile ends with hasVisual and
        // hasAudio true and hasCaption false. The walk runs over the separate vector that
        // allMedias() built, not over the track lists.
        for (std::shared_ptr<Media const> const& media : *medias)
            media->receiveDispatcher(this);
    }
    void dispatchMedia(std::shared_ptr<IMFile const>) override { m_result->hasVisual = true; }
    void dispatchMedia(std::shared_ptr<ImageTransition const>) override { m_result->hasVisual = true; }
    void dispatchMedia(std::shared_ptr<ScreenIMFile const>) override { m_result->hasVisual = true; }
    void dispatchMedia(std::shared_ptr<ScreenVMFile const>) override { m_result->hasVisual = true; }
    void dispatchMedia(std::shared_ptr<StandardVMFile const>) override { m_result->hasVisual = true; }
    void dispatchMedia(std::shared_ptr<TextBox const>) override { m_result->hasVisual = true; }
    void dispatchMedia(std::shared_ptr<UnifiedMedia const> media) override {
        MediaTypeFinder::Result* result = m_result;
        media->accessInternals([result](std::shared_ptr<AudioMedia const> const& audio,
                                        std::shared_ptr<VisualMedia const> const& visual) {
            // The sides are tested separately, so a joined clip with just one of them raises just
            // that flag.
            if (audio)
                result->hasAudio = true;
            if (visual)
                result->hasVisual = true;
        });
    }

private:
    // Not owned: it points at the local result in find(), so the visitor must not outlive that
    // call.
    MediaTypeFinder::Result* m_result;
};

} // namespace

MediaTypeFinder::Result MediaTypeFinder::find(std::shared_ptr<Media const> const& media) {
    Result result;
    ResultSetter setter(&result);
    media->receiveDispatcher(&setter);
    return result;
}

} // namespace VtMediaLib
