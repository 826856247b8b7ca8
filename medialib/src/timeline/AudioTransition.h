// A transition on an audio track: an audio clip without channels that carries the transition's
// effect as its first effect and occupies its span like any clip. Made by create, owned by its
// track through a shared pointer; readers take the project's read lock as each accessor says,
// changes run inside commands under the write lock.
#pragma once

#include "medialib/timeline/AudioMediaImpl.h"
#include "medialib/timeline/TrackClip.h"
#include "medialib/timeline/Transition.h"

#include <memory>
#include <vector>

namespace VtMediaLib {

class AudioTransition : public AudioMediaImpl, public Transition, public TrackClip {
public:
    static std::shared_ptr<AudioTransition> create(long long duration,
                                                   std::weak_ptr<ThreadSafe const> const& lock);
    // The effect, when not null, is added once the transition is owned by its shared pointer.
    static std::shared_ptr<AudioTransition> create(long long duration, std::shared_ptr<Effect> const& effect,
                                                   std::weak_ptr<ThreadSafe const> const& lock);

    // Track range (0, duration), media range (0, duration), speed 1; use create.
    AudioTransition(long long duration, std::weak_ptr<ThreadSafe const> const& lock);
    ~AudioTransition() override;

    // --- audio: none to play or split ---
    int numChannels() const override;
    // Always throws VtMediaLibException "no audio channels to split".
    std::vector<std::shared_ptr<AudioMedia>> splitChannels() const override;
    std::string description() const override;

    // --- static editors: trims change only the track range ---
    MediaEditor* mediaEditor() override;
    MediaEditor const* mediaEditor() const override;
    RationalMediaEditor* rationalMediaEditor() override;
    RationalMediaEditor const* rationalMediaEditor() const override;

    // --- the transition ---
    Range<long long> transitionRange() const override;
    // The effect at index 0, or empty; under the read lock.
    std::shared_ptr<Effect const> transitionEffect() const override;
    std::shared_ptr<Media const> transitionMediaRepresentation() const override;

    // --- parameters: parameter time = media start + t / speed, and back ---
    RationalTime toParameterTime(ParameterPtr parameter, SafeRational time) const override;
    SafeRational fromParameterTime(ParameterPtr parameter, RationalTime time) const override;
    // Empty: a transition offers no parameters to look up.
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;
    int numParameters() const override;
    int numAttributes() const override;

    // --- kind ---
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    MediaKind mediaKind() const override;
    // A transition comes from no source.
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const override;

    AudioTransition* clone() const override;

    // --- document: "start" and "duration" in ticks, then the audio clip's body ---
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    // New editors bound to the copy.
    AudioTransition(AudioTransition const& other);

private:
    std::unique_ptr<MediaEditor> m_editor;
    std::unique_ptr<RationalMediaEditor> m_rationalEditor;
};

} // namespace VtMediaLib
