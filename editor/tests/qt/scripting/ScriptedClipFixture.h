// What the scripted clip tests share: a project with the editor's unified mixer of three tracks, its
// scriptable project and a client of the private session bus, with the clips' paths and readings.
#pragma once

#include "AppleScriptBusTestSupport.h"
#include "editor/qt/scripting/AppleScriptMedia.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "fixtures/MediaFixtures.h"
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

    // The project holding one object of every kind the tree has, each made through the bus: a movie
    // clip with a marker, an action and a drop shadow, a text box, a source and a timeline marker.
    // The paths of the clip and the action.
    struct EveryKind {
        QString clip;
        QString action;
    };
    EveryKind makeEveryKind() {
        EveryKind made;
        std::string const movie = everyKindFiles.file("every.mov");
        VtMediaLibTest::writeMedia(movie, {VtMediaLibTest::VideoShape{30, 64, 48, 30, "libx264"}}, {});
        QString const project = scriptable->objectPath();
        made.clip = pathOf(client.command(project, "Project", "addMedia",
                                          {{"file", QString::fromStdString(movie)}, {"atTime", 0.0}}));
        EXPECT_FALSE(made.clip.isEmpty());
        EXPECT_EQ(
            QDBusMessage::ReplyMessage,
            client.make(made.clip, "Media", "markers", {{{"time", 5.0}, {"name", QString("In")}}}).type());
        made.action =
            pathOf(client.command(made.clip, "Media", "addAction", {{"time", 0.0}, {"duration", 10.0}}));
        EXPECT_FALSE(made.action.isEmpty());
        EXPECT_FALSE(
            pathOf(client.command(made.clip, "Media", "addFilter", {{"name", QString("DropShadow")}}))
                .isEmpty());
        EXPECT_EQ(QDBusMessage::ReplyMessage, client
                                                  .make(project + "/track/1", "Track", "textBoxs",
                                                        {{{"value", QString("Hi")}, {"time", 40.0}}})
                                                  .type());
        EXPECT_EQ(
            QDBusMessage::ReplyMessage,
            client.make(project, "Project", "markers", {{{"time", 12.0}, {"name", QString("Mark")}}}).type());
        return made;
    }

    VtMediaLibTest::ScratchFolder everyKindFiles;
    VtEditorTest::EditorProject project;
    std::shared_ptr<VtEditor::AppleScriptProject> scriptable;
    ScriptClient client;
};

} // namespace AppleScriptBusTest
