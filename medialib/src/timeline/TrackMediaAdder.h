// The admission of clips to a track by their kind: the visitor a clip calls back for its own kind,
// which places the clip on the track at the start tick (addMediaSansTypeCheck) or refuses it with a
// TypeException, as the track kind's table says. Each admitting track kind derives its MediaAdder
// from it with that table; one lives on the stack for one addMedia call on the editing thread.
#pragma once

#include "medialib/timeline/MediaDispatcher.h"
#include "medialib/timeline/MediaKind.h"

#include <memory>

namespace VtMediaLib {

class Media;
class Track;

class TrackMediaAdder : public MediaDispatcher {
public:
    // Admits the clip by the kind it names (TrackMediaOps::kind), so that a clip of no listed kind
    // meets the same table as the visited ones.
    void add(std::shared_ptr<Media> media);

    void dispatchMedia(std::shared_ptr<AMFile> media) override;
    void dispatchMedia(std::shared_ptr<AudioTransition> media) override;
    void dispatchMedia(std::shared_ptr<Callout> media) override;
    void dispatchMedia(std::shared_ptr<Caption> media) override;
    void dispatchMedia(std::shared_ptr<Group> media) override;
    void dispatchMedia(std::shared_ptr<IMFile> media) override;
    void dispatchMedia(std::shared_ptr<ImageTransition> media) override;
    void dispatchMedia(std::shared_ptr<ScreenIMFile> media) override;
    void dispatchMedia(std::shared_ptr<ScreenVMFile> media) override;
    void dispatchMedia(std::shared_ptr<StandardVMFile> media) override;
    void dispatchMedia(std::shared_ptr<TextBox> media) override;
    void dispatchMedia(std::shared_ptr<UnifiedMedia> media) override;

protected:
    TrackMediaAdder(Track* track, long long start);
    ~TrackMediaAdder() override = default;

    // The message a clip of the kind is refused with; null when the track takes it.
    virtual char const* refusal(MediaKind kind) const = 0;

private:
    void admit(MediaKind kind, std::shared_ptr<Media> media);

    Track* m_track;
    long long m_start;
};

} // namespace VtMediaLib
