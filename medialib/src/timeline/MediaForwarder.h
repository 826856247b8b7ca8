// What the audio and the picture clip implementations share: identity, observers and links of
// their own, and everything else a clip does handed to one owned ConcreteMediaImpl, which answers
// back to its owner for identity, observers, parameters and editors. Held by shared pointer like
// every clip; changes on the editing thread inside commands, readers under the project's read lock
// as each accessor says. Built for AudioMedia and VisualMedia only (instances in MediaForwarder.cpp).
#pragma once

#include "medialib/timeline/MediaFaces.h"
#include "medialib/timeline/MediaImpl.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class LinkCollection;
class Subject;

// Kind is the clip interface the implementation serves (AudioMedia, VisualMedia).
template <class Kind> class MediaForwarder : public Kind, public MediaFaces {
public:
    // The shared clip behaviour of one clip; answers to its owner.
    class ConcreteMediaImpl : public MediaImpl {
    public:
        ConcreteMediaImpl(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
                          std::weak_ptr<ThreadSafe const> const& lock);
        ConcreteMediaImpl(ConcreteMediaImpl const& other);

        void setParent(MediaForwarder* owner) { m_owner = owner; }

        MediaEditor* mediaEditor() override;
        MediaEditor const* mediaEditor() const override;
        RationalMediaEditor* rationalMediaEditor() override;
        RationalMediaEditor const* rationalMediaEditor() const override;
        void xmlOfParameters(XMLOptions& options, int indent) const override;
        void xmlOfAttributes(XMLOptions& options, int indent) const override;
        // One parameter, so that the clip's element always has a parameter block.
        int numParameters() const override;
        // The ident plus what the owner's kind adds.
        int numAttributes() const override;
        std::shared_ptr<Attribute<std::string>> identAttribute() override;
        std::shared_ptr<Attribute<std::string> const> identAttribute() const override;
        std::shared_ptr<Parameter<std::string>> toc() override;
        std::shared_ptr<Parameter<std::string> const> toc() const override;
        std::weak_ptr<ThreadSafe const> projectMutex() const override;
        unsigned xmlIdent(XMLOptions& options) const override;
        void notify() const override;
        void attach(Observer*) const override {}
        void attachWithoutNotifyDelay(Observer*) const override {}
        void detach(Observer*) const override {}
        void receiveDispatcher(ConstMediaDispatcher*) const override {}
        void receiveDispatcher(MediaDispatcher*) override {}
        RationalTime toParameterTime(ParameterPtr p, SafeRational t) const override;
        SafeRational fromParameterTime(ParameterPtr p, RationalTime t) const override;
        std::unique_ptr<ParameterList> parameterVector() const override;
        ConcreteMediaImpl* clone() const override;

    private:
        MediaForwarder* m_owner = nullptr;
    };

    ~MediaForwarder() override;

    // --- the clip kind's editors ---
    virtual MediaEditor* mediaEditor() = 0;
    virtual MediaEditor const* mediaEditor() const = 0;
    virtual RationalMediaEditor* rationalMediaEditor() = 0;
    virtual RationalMediaEditor const* rationalMediaEditor() const = 0;

    // --- left to the clip kinds ---
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override = 0;
    void receiveDispatcher(MediaDispatcher* dispatcher) override = 0;

    ConcreteMediaImpl* mediaImpl() { return m_impl.get(); }
    ConcreteMediaImpl const* mediaImpl() const { return m_impl.get(); }

    // --- identity, lock, observers ---
    std::shared_ptr<Attribute<std::string>> identAttribute() override;
    std::shared_ptr<Attribute<std::string> const> identAttribute() const override;
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    std::shared_ptr<Parameter<std::string>> toc() override;
    std::shared_ptr<Parameter<std::string> const> toc() const override;
    void attach(Observer* observer) const override;
    void attachWithoutNotifyDelay(Observer* observer) const override;
    void detach(Observer* observer) const override;
    void notify() const override;

    // --- links: the clip's own collection, and every change notifies ---
    void link(std::shared_ptr<Media> const& other) override;
    void addLink(std::shared_ptr<Media> const& other) override;
    void removeLink(std::shared_ptr<Media> const& other) override;
    bool isLinkedWith(std::shared_ptr<Media const> const& other) const override;
    Media::LinkIterator linkBegin() const override;
    Media::LinkIterator linkEnd() const override;
    Media::LinkList::iterator linkBegin() override;
    Media::LinkList::iterator linkEnd() override;
    int numLinks() const override;
    bool isLinkableWith(std::shared_ptr<Media const> const& other) const override;

    // --- forwarded to the concrete implementation ---
    Range<long long> trackRange() const override;
    Range<double> mediaRange() const override;
    Range<SafeRational> rationalMediaRange() const override;
    double minMediaStart() const override;
    double maxMediaEnd() const override;
    SafeRational minRationalMediaStart() const override;
    SafeRational maxRationalMediaEnd() const override;
    double scalar() const override;
    SafeRational rationalScalar() const override;
    double findScalar(double factor) const override;
    SafeRational findRationalScalar(SafeRational factor) const override;
    long long trimStartLimit() const override;
    long long trimEndLimit() const override;
    bool validTrimStart(long long offset) const override;
    bool validTrimEnd(long long offset) const override;
    Range<long long> trackRangeWithMove(long long offset) const override;
    Range<long long> trackRangeWithTrimStart(long long offset) const override;
    Range<long long> trackRangeWithTrimEnd(long long offset) const override;
    Range<long long> trackRangeWithStretch(double factor) const override;
    Range<long long> trackRangeWithRationalStretch(SafeRational factor) const override;
    long long startTime() const override;
    long long endTime() const override;
    long long duration() const override;
    void move(long long offset) override;
    void trimStart(long long offset) override;
    void trimEnd(long long offset) override;
    void setTrackStart(long long start) override;
    double stretch(double factor) override;
    SafeRational rationalStretch(SafeRational factor) override;
    std::shared_ptr<MediaState> state() const override;
    std::shared_ptr<MediaState> defaultState() const override;
    void restoreState(std::shared_ptr<MediaState const> const& state) override;
    void setParentTrack(std::weak_ptr<Track> track) override;
    std::weak_ptr<Track> parentTrack() override;
    std::weak_ptr<Track const> parentTrack() const override;

    // --- effects: the clip is their parent effectable ---
    int addEffect(std::shared_ptr<Effect> effect) override;
    void insertEffect(std::shared_ptr<Effect> effect, int index) override;
    void swapEffectOrder(int first, int second) override;
    std::pair<std::shared_ptr<Effect>, int> removeEffect(std::shared_ptr<const Effect> effect) override;
    std::pair<std::shared_ptr<Effect>, int> removeEffect(int index) override;
    std::shared_ptr<Effect> effectAtIndex(int index) override;
    std::shared_ptr<const Effect> effectAtIndex(int index) const override;
    int numEffects() const override;
    std::vector<std::shared_ptr<const Effect>> allEffects() const override;
    EffectIterator effectBegin() override;
    EffectIterator effectEnd() override;
    ConstEffectIterator effectBegin() const override;
    ConstEffectIterator effectEnd() const override;

    // --- edge modifications (stored in the concrete implementation) ---
    void setLeftEdgeModificationLength(std::string const& group, SafeRational length) override;
    void setRightEdgeModificationLength(std::string const& group, SafeRational length) override;
    SafeRational leftEdgeModificationLength(std::string const& group) const override;
    SafeRational rightEdgeModificationLength(std::string const& group) const override;
    std::list<EdgeModification> leftEdgeModifications(std::string const& group) const override;
    std::list<EdgeModification> rightEdgeModifications(std::string const& group) const override;
    void addLeftEdgeModification(std::string const& group, EdgeModification const& modification) override;
    void addRightEdgeModification(std::string const& group, EdgeModification const& modification) override;
    EdgeModification removeLeftEdgeModification(std::string const& group,
                                                std::shared_ptr<Parameter<double> const> parameter) override;
    EdgeModification removeRightEdgeModification(std::string const& group,
                                                 std::shared_ptr<Parameter<double> const> parameter) override;
    std::shared_ptr<std::list<std::string>> edgeModGroupNames() const override;

    // --- time chain ---
    SafeRational parentTimeToEffectTime(SafeRational parentTime) const override;
    SafeRational parentTimeToThisTime(SafeRational parentTime) const override;
    SafeRational clippingParentTimeToThisTime(SafeRational parentTime) const override;
    EffectTimeConverter* timeConverterParent() const override;
    void setTimeConverterParent(EffectTimeConverter* parent) override;
    SafeRational fromGlobalToParametricTime(SafeRational t) const override;
    SafeRational clippingFromGlobalToParametricTime(SafeRational t) const override;
    double doubleParametricTransform(ParameterPtr p, double value, SafeRational t) const override;

    // --- counts, metadata, clones, XML ---
    int numParameters() const override;
    int numAttributes() const override;
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;
    void generateExtraDataProvidersList() override;
    ExtraDataProviderList* extraDataPtr() const override;
    void setupSharedClone(std::shared_ptr<Media> const& clone) const override;
    void xmlAttributes(XMLOptions& options) const override;
    // Parameters, effects and attributes, the links when there are any, edge modifications, extra data.
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    MediaForwarder(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
                   std::weak_ptr<ThreadSafe const> const& lock);
    // A copy has the timing, effects, ident and table of contents of the source, but no links and
    // no observers.
    MediaForwarder(MediaForwarder const& other);
    MediaForwarder& operator=(MediaForwarder const&) = delete;

    // What the kind gives the concrete implementation: the number of attributes it writes beside
    // the ident, and the implementation's own parameter list.
    virtual int kindAttributeCount() const = 0;
    virtual std::unique_ptr<ParameterList> kindParameterVector() const = 0;

    Subject const& subject() const { return *m_subject; }

private:
    std::shared_ptr<Media> adoptCopy() override;

    std::shared_ptr<ConcreteMediaImpl> m_impl;
    std::unique_ptr<LinkCollection> m_links;
    std::unique_ptr<Subject> m_subject;
    std::shared_ptr<Attribute<std::string>> m_ident;
    std::weak_ptr<ThreadSafe const> m_lock;
    std::shared_ptr<Parameter<std::string>> m_toc;
};

} // namespace VtMediaLib
