// What the scripted clip tests share: a project with the editor's unified mixer of three tracks, its
// scriptable project and a client of the private session bus, with the clips' paths and readings.
#pragma once

#include "AppleScriptBusTestSupport.h"
#include "editor/cocoa/applescript/AppleScriptMedia.h"
#include "editor/cocoa/applescript/AppleScriptProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace AppleScriptBusTest {

class ScriptedClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_SCRIPTING_BUS();
        project.addUnifiedMixer(3);
        scriptable = VtEditor::AppleScriptProject::create(project.zu, nullptr);
    }

    QString path(std::shared_ptr<VtMediaLib::Media const> const& clip) const {
        return scriptable->pathForMedia(clip);
    }
    // The clip's range on its track as "start..end".
    static std::string range(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        auto const r = clip->trackRange();
        return std::to_string(r.start()) + ".." + std::to_string(r.start() + r.duration());
    }
    static std::string const& noSuchObject() {
        static std::string const name = "org.veltrano.Veltrano.Error.NoSuchObject";
        return name;
    }
    static QString error(QDBusMessage const& reply) { return errorName(reply); }
    // An object path read as a property.
    static QString objectPathOf(QVariant const& value) { return value.value<QDBusObjectPath>().path(); }
    static QString kind(char const* name) { return QString("org.veltrano.Veltrano.Error.") + name; }

    VtEditorTest::EditorProject project;
    std::shared_ptr<VtEditor::AppleScriptProject> scriptable;
    ScriptClient client;
};

} // namespace AppleScriptBusTest
