// Small clips for timeline tests: a temporal and a static clip built directly on MediaImpl, with
// their own observer list and a project lock made by the test.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/MediaImpl.h"
#include "medialib/timeline/RationalStaticEditor.h"
#include "medialib/timeline/RationalTemporalEditor.h"
#include "medialib/timeline/StaticEditor.h"
#include "medialib/timeline/TemporalEditor.h"
#include "support/TestLockOwner.h"

#include <memory>
#include <string>

namespace VtClipTest {

using namespace VtMediaLib;

// A clip on MediaImpl: temporal editors by default, static ones (with a start-trim sum) on request.
// Its parameter time is media start + t / scalar, as for the file-backed kinds.
class TestClip : public MediaImpl {
public:
    // The editors are made in the body, once m_lock and m_static are set, because makeEditors
    // reads m_static and passes this on to them.
    TestClip(std::shared_ptr<VtTest::TestLockOwner> const& lock, Range<long long> range, double minStart,
             double maxEnd, bool isStatic = false)
        : MediaImpl(range, minStart, maxEnd, lock), m_lock(lock), m_static(isStatic) {
        makeEditors();
    }
    // The copy shares the lock but gets editors of its own, since an editor is bound to the clip
    // it was made for. Members not named here take their default initialisers: the observer list
    // is new, ident is an empty string, toc is a new parameter and startTrimSum does not follow
    // the source.
    TestClip(TestClip const& other) : MediaImpl(other), m_lock(other.m_lock), m_static(other.m_static) {
        makeEditors();
    }

    static std::shared_ptr<TestClip> create(std::shared_ptr<VtTest::TestLockOwner> const& lock,
                                            Range<long long> range, double minStart, double maxEnd,
                                            bool isStatic = false) {
        return std::make_shared<TestClip>(lock, range, minStart, maxEnd, isStatic);
    }

    MediaEditor* mediaEditor() override { return m_editor.get(); }
    MediaEditor const* mediaEditor() const override { return m_editor.get(); }
    RationalMediaEditor* rationalMediaEditor() override { return m_rationalEditor.get(); }
    RationalMediaEditor const* rationalMediaEditor() const override { return m_rationalEditor.get(); }

    // Callers get a weak reference; m_lock in the clip keeps the lock alive for as long as the
    // clip exists.
    std::weak_ptr<ThreadSafe const> projectMutex() const override { return m_lock; }
    void attach(Observer* o) const override { m_subject.attach(o); }
    void attachWithoutNotifyDelay(Observer* o) const override { m_subject.attachWithoutNotifyDelay(o); }
    void detach(Observer* o) const override { m_subject.detach(o); }
    // Passes the clip itself as the notifying object, so observers see the clip and not the
    // Subject member that holds the list.
    void notify() const override { m_subject.restrictedNotify(this); }
    Subject const& subject() const { return m_subject; }

    // toc() and ident are reached through their own accessors and are not counted here.
    int numParameters() const override { return 0; }
    std::unique_ptr<ParameterList> parameterVector() const override {
        return std::make_unique<ParameterList>(m_lock);
    }
    // The parameter argument is ignored, so one mapping serves all parameters. With media start 10
    // and scalar 2, t = 6 gives 10 + 6 / 2 = 13; the scalar must not be zero.
    RationalTime toParameterTime(ParameterPtr, SafeRational t) const override {
        return rationalMediaRange().start() + t / rationalScalar();
    }
    // Inverse of toParameterTime: with the same numbers, (13 - 10) * 2 = 6.
    SafeRational fromParameterTime(ParameterPtr, RationalTime t) const override {
        return (t.asRational() - rationalMediaRange().start()) * rationalScalar();
    }
    void xmlOfParameters(XMLOptions&, int) const override {}
    void xmlOfAttributes(XMLOptions& options, int indent) const override {
        m_ident->toXML(options, indent, "name=\"ident\"");
    }
    std::shared_ptr<Attribute<std::string>> identAttribute() override { return m_ident; }
    std::shared_ptr<Attribute<std::string> const> identAttribute() const override { return m_ident; }
    std::shared_ptr<Parameter<std::string>> toc() override { return m_toc; }
    std::shared_ptr<Parameter<std::string> const> toc() const override { return m_toc; }
    TestClip* clone() const override { return new TestClip(*this); }

    // The static rational editor is given the address of this sum, so it must stay a member of the
    // clip; the temporal editor never receives it.
    RationalTime startTrimSum;

private:
    // Both editors are chosen together, so the plain and the rational view of a clip are of the
    // same kind.
    void makeEditors() {
        if (m_static) {
            m_editor = std::make_unique<StaticEditor>(this);
            m_rationalEditor = std::make_unique<RationalStaticEditor>(this, &startTrimSum);
        } else {
            m_editor = std::make_unique<TemporalEditor>(this);
            m_rationalEditor = std::make_unique<RationalTemporalEditor>(this);
        }
    }

    // Must stay declared before m_ident and m_toc: members are initialised in declaration order,
    // and the default initialisers of those two use the lock.
    std::shared_ptr<VtTest::TestLockOwner> m_lock;
    bool m_static;
    Subject m_subject;
    std::unique_ptr<MediaEditor> m_editor;
    std::unique_ptr<RationalMediaEditor> m_rationalEditor;
    std::shared_ptr<Attribute<std::string>> m_ident =
        std::make_shared<Attribute<std::string>>(std::string(), m_lock);
    std::shared_ptr<Parameter<std::string>> m_toc =
        std::make_shared<LeftParameter<std::string>>(m_lock, "toc", nullptr);
};

} // namespace VtClipTest
