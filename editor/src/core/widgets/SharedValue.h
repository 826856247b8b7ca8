// A small observable box around one value of the editor's view state (a panel open, the preview
// scale, the zoom value, a rectangle of the preview). The window makes them and hands the same boxes
// by shared pointer to the controllers and widgets that read, change and observe them. A change is:
// assign `value`, then notify(); nothing compares old and new. Main thread only.
#pragma once

#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Subject.h"

#include <memory>

namespace VtEditor {

template <typename T> class SharedValue : public VtMediaLib::Observable {
public:
    explicit SharedValue(T initial)
        : value(std::move(initial)), m_subject(std::make_unique<VtMediaLib::Subject>()) {}
    ~SharedValue() override = default;
    SharedValue(SharedValue const&) = delete;
    SharedValue& operator=(SharedValue const&) = delete;

    void attach(VtMediaLib::Observer* observer) const override { m_subject->attach(observer); }
    // The same as attach: these observers too wait for an open notification delay.
    void attachWithoutNotifyDelay(VtMediaLib::Observer* observer) const override {
        m_subject->attach(observer);
    }
    void detach(VtMediaLib::Observer* observer) const override { m_subject->detach(observer); }
    void notify() const override { m_subject->notify(); }

    T value;

private:
    std::unique_ptr<VtMediaLib::Subject> m_subject;
};

// A double with an optional maximum, set through setValue; its creator sets the maximum.
template <typename T> class LimitedSharedValue;

template <> class LimitedSharedValue<double> : public VtMediaLib::Subject {
public:
    LimitedSharedValue() = default;

    // The value, held to the maximum when one applies (a NaN is stored as it is); then notifies.
    void setValue(double x) {
        value = (hasMaximum && maximum < x) ? maximum : x;
        notify();
    }

    double value = 0.0;
    double maximum = 0.0;
    bool hasMaximum = false;
};

} // namespace VtEditor
