// Opens the crash reporter for the recorder when the recorder process crashed: the report is about
// "<application> - Recorder" and its crash log is found by the recorder program's file name, the log
// the recorder's own crash catching wrote. The creator attaches it to the RecorderProcess. Main
// thread only.
#pragma once

#include "medialib/datatypes/Observer.h"

#include <QString>
#include <memory>

namespace VtCrashReport {
class DefaultCrashResponder;
}

namespace VtEditor {

class RecorderCrashObserver : public VtMediaLib::Observer {
public:
    // The application's name and the name of its icon among the resources' images.
    RecorderCrashObserver(QString const& appName, QString const& iconName);
    ~RecorderCrashObserver() override;
    void observerUpdate() override;

    VtCrashReport::DefaultCrashResponder const& responder() const { return *m_responder; }

private:
    std::unique_ptr<VtCrashReport::DefaultCrashResponder> m_responder;
};

} // namespace VtEditor
