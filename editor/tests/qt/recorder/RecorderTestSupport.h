// What the recorder control's tests share: the alert answerer that clicks a button of the next
// modal alert as a user would, and an observer that records every status the RecorderProcess
// reports. Test thread (the Qt main thread) only.
#pragma once

#include "editor/qt/recorder/RecorderProcess.h"
#include "medialib/datatypes/Observer.h"
#include "qt/support/QtTestApplication.h"
#include "support/PulseServer.h"
#include "support/TestFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace VtEditorCocoaTest {

// Answers every modal alert while it lives by clicking the button with the given text (when the
// alert has none, its first button), and keeps what each alert said.
class AlertAnswerer {
public:
    struct Seen {
        QString message;
        QString informative;
        QStringList buttons;
    };

    explicit AlertAnswerer(QString button) : m_button(std::move(button)) {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answer(); });
        m_poll.start(20);
    }
    void setButton(QString button) { m_button = std::move(button); }
    std::vector<Seen> const& seen() const { return m_seen; }

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        Seen seen{box->text(), box->informativeText(), {}};
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons.push_back(button->text());
            if (button->text() == m_button)
                chosen = button;
        }
        if (!chosen && !box->buttons().isEmpty())
            chosen = box->buttons().front();
        m_seen.push_back(seen);
        if (chosen)
            QTest::mouseClick(chosen, Qt::LeftButton);
    }

    QString m_button;
    QTimer m_poll;
    std::vector<Seen> m_seen;
};

// While it lives the process takes itself for a Wayland desktop's client, or for no such client; the
// session's variables are as they were at its end.
class SessionTypeScope {
public:
    explicit SessionTypeScope(bool wayland) {
        for (char const* name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
            char const* const value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        if (wayland)
            ::setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    }
    ~SessionTypeScope() {
        for (auto const& [name, value] : m_saved) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    SessionTypeScope(SessionTypeScope const&) = delete;
    SessionTypeScope& operator=(SessionTypeScope const&) = delete;

private:
    std::vector<std::pair<char const*, std::optional<std::string>>> m_saved;
};

// Every status the recorder process reports, in order.
class StatusLog : public VtMediaLib::Observer {
public:
    StatusLog() { VtEditor::RecorderProcess::instance()->attach(this); }
    ~StatusLog() override { VtEditor::RecorderProcess::instance()->detach(this); }
    void observerUpdate() override {
        statuses.push_back(int(VtEditor::RecorderProcess::instance()->status()));
    }
    bool waitFor(int status, int timeoutMs = 60000) {
        return QTest::qWaitFor([&] { return !statuses.empty() && statuses.back() == status; }, timeoutMs);
    }
    std::vector<int> statuses;
};

// Makes the recorder process run, in place of the real recorder, a script in a fresh test folder
// named folderName that says it is prepared, says it is paused two seconds later and then waits.
inline VtEditor::RecorderProcess* pausingStandInRecorder(std::string const& folderName) {
    std::filesystem::path const folder = KryCaptureTest::freshTestFolder(folderName);
    {
        std::ofstream script(folder / "VtRecorder");
        script << "#!/bin/sh\nprintf '%%prepared\\n'\nsleep 2\nprintf '%%paused\\n'\nexec sleep 120\n";
    }
    std::filesystem::permissions(folder / "VtRecorder", std::filesystem::perms::owner_all);
    VtEditor::RecorderProcess::cleanup();
    VtEditor::RecorderProcess::setVtrecorderPath(QString::fromStdString(folder.string()));
    return VtEditor::RecorderProcess::instance();
}

// While it lives, the private sound server has a second output "loopback" whose description names
// the loop-back device; at its end the null sink is the default output again and the output goes.
class LoopBackOutput {
public:
    LoopBackOutput() {
        auto& pulse = KryCaptureTest::PulseServer::shared();
        std::string module;
        if (pulse.pactl({"load-module", "module-null-sink", "sink_name=loopback",
                         "sink_properties=device.description=Soundflower"},
                        &module))
            m_module = module.substr(0, module.find_first_of("\r\n"));
    }
    ~LoopBackOutput() {
        if (m_module.empty())
            return;
        auto& pulse = KryCaptureTest::PulseServer::shared();
        pulse.pactl({"set-default-sink", "nullsink"});
        pulse.pactl({"unload-module", m_module});
    }
    LoopBackOutput(LoopBackOutput const&) = delete;
    LoopBackOutput& operator=(LoopBackOutput const&) = delete;
    bool loaded() const { return !m_module.empty(); }

private:
    std::string m_module;
};

} // namespace VtEditorCocoaTest
