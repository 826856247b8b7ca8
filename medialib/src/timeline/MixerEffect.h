// A clip without media of its own that stands for an effect over a stretch of a mixer: it covers
// the ticks from 0 to its duration, trims change only its track range, it keeps the sum of its
// start trims and carries a table of contents. Owned by whoever places it, through a shared
// pointer; the const accessors that say so take the project's read lock, changes run inside
// commands under the write lock.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/timeline/MediaImpl.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class Source;
template <class T> class Attribute;

class MixerEffect : public MediaImpl {
public:
    // Track range (0, duration), media range (0, 1); nobody hears of the setting up.
    MixerEffect(long long duration, std::weak_ptr<ThreadSafe const> const& lock);
    MixerEffect& operator=(MixerEffect const&) = delete;
    ~MixerEffect() override;

    MediaEditor* mediaEditor() override;
    MediaEditor const* mediaEditor() const override;
    RationalMediaEditor* rationalMediaEditor() override;
    RationalMediaEditor const* rationalMediaEditor() const override;

    // The start trims so far, each divided by the speed at the time.
    RationalTime rationalTrimStartSum() const;
    double trimStartSum() const;

    std::shared_ptr<Parameter<std::string>> toc() override;
    // Under the read lock.
    std::shared_ptr<Parameter<std::string> const> toc() const override;
    // The table of contents alone.
    std::unique_ptr<ParameterList> parameterVector() const override;
    // Parameter time = media start + t / speed, and back; under the read lock.
    RationalTime toParameterTime(ParameterPtr parameter, SafeRational time) const override;
    SafeRational fromParameterTime(ParameterPtr parameter, RationalTime time) const override;
    int numParameters() const override;
    int numAttributes() const override;

    std::shared_ptr<Attribute<std::string>> identAttribute() override;
    std::shared_ptr<Attribute<std::string> const> identAttribute() const override;
    std::weak_ptr<ThreadSafe const> projectMutex() const override;

    void attach(Observer* observer) const override;
    void attachWithoutNotifyDelay(Observer* observer) const override;
    void detach(Observer* observer) const override;
    void notify() const override;

    // No clip visitor knows the kind: both forms call nothing.
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    // Made from no source.
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const;
    std::string description() const override;

    // Under the read lock: own editors, sum, subject and parameters, the source's edge
    // modifications bound to the copy's parameters.
    MixerEffect* clone() const override;

    // "MixerEffect" with the clip's timing and "trimStartSum"; neither the table of contents nor
    // the ident is written.
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

protected:
    MixerEffect(MixerEffect const& other);

private:
    RationalTime m_trimStartSum;
    std::unique_ptr<MediaEditor> m_editor;
    std::unique_ptr<RationalMediaEditor> m_rationalEditor;
    std::unique_ptr<Subject> m_subject;
    std::shared_ptr<Attribute<std::string>> m_ident;
    std::weak_ptr<ThreadSafe const> m_lock;
    std::shared_ptr<Parameter<std::string>> m_toc;
};

} // namespace VtMediaLib
