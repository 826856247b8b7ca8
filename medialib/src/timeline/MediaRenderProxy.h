// A read-only view of a clip that a renderer holds instead of the clip: it keeps the clip alive
// and forwards every question to it at the moment of the call. The base of the audio and visual
// views. Owned by whoever asked for it (deleted through this base); takes no lock of its own.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/timeline/ConstMediaDispatcher.h"

#include <memory>

namespace VtMediaLib {

class Effect;
class Media;
class Observer;
class Track;
template <class T> class Parameter;

class MediaRenderProxy {
public:
    // Learns the media ranges of a clip's audio and visual parts: both are the clip's own media
    // range, except for a joined clip, whose two sides answer theirs.
    class InternalMediaRangeDispatcher : public ConstMediaDispatcher {
    public:
        explicit InternalMediaRangeDispatcher(Range<double> const& range);

        void dispatchMedia(std::shared_ptr<AMFile const> media) override;
        void dispatchMedia(std::shared_ptr<AudioTransition const> media) override;
        void dispatchMedia(std::shared_ptr<Callout const> media) override;
        void dispatchMedia(std::shared_ptr<Caption const> media) override;
        void dispatchMedia(std::shared_ptr<Group const> media) override;
        void dispatchMedia(std::shared_ptr<IMFile const> media) override;
        void dispatchMedia(std::shared_ptr<ImageTransition const> media) override;
        void dispatchMedia(std::shared_ptr<ScreenIMFile const> media) override;
        void dispatchMedia(std::shared_ptr<ScreenVMFile const> media) override;
        void dispatchMedia(std::shared_ptr<StandardVMFile const> media) override;
        void dispatchMedia(std::shared_ptr<TextBox const> media) override;
        void dispatchMedia(std::shared_ptr<UnifiedMedia const> media) override;

        Range<double> audioMediaRange() const { return m_audioMediaRange; }
        Range<double> visualMediaRange() const { return m_visualMediaRange; }

    private:
        Range<double> m_audioMediaRange;
        Range<double> m_visualMediaRange;
    };

    virtual ~MediaRenderProxy() = default;

    // The audio or the visual range of the dispatcher, as the view kind is.
    virtual Range<double> mediaRange(InternalMediaRangeDispatcher const& dispatcher) const = 0;
    virtual std::shared_ptr<Media const> media() const = 0;

    // --- forwarded to the clip ---
    Range<long long> trackRange() const;
    // The media range of the part the view shows (a joined clip's side), else the clip's own.
    Range<double> mediaRange() const;
    std::shared_ptr<Effect const> effectAtIndex(int index) const;
    int numEffects() const;
    std::weak_ptr<Track const> parentTrack() const;
    void attach(Observer* observer) const;
    void detach(Observer* observer) const;
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const;
    // The parameter's value at the clip time, after the clip's edge modifications.
    double transformedDoubleParameterValueAtTime(std::shared_ptr<Parameter<double> const> const& parameter,
                                                 SafeRational time) const;

protected:
    MediaRenderProxy() = default;
};

} // namespace VtMediaLib
