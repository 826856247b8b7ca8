// The bus's introspection over a real private session bus: from the application object down every
// node lists its child nodes, so that gdbus's recursive introspection reaches every kind of object
// (projects, tracks, sources, markers, clips, actions, their keyframes and filters); every answer is
// valid against the D-Bus introspection DTD (checked by xmllint) and names each interface once.
#include "ScriptedClipFixture.h"

#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <set>

namespace {

using AppleScriptBusTest::ScriptedClipTest;

QString const introspectedRoot = "/org/veltrano/Veltrano";
char const* const introspectedDtd = "/usr/share/xml/dbus-1/introspect.dtd";

class AppleScriptBusIntrospectionTest : public ScriptedClipTest {
protected:
    QString introspect(QString const& path) {
        QDBusMessage const reply = client.call(path, "org.freedesktop.DBus.Introspectable", "Introspect");
        EXPECT_EQ(QDBusMessage::ReplyMessage, reply.type()) << path.toStdString();
        return reply.arguments().value(0).toString();
    }
};

TEST_F(AppleScriptBusIntrospectionTest, IntrospectionWalksTheWholeTreeWithValidDataNamingEachInterfaceOnce) {
    if (!QFile::exists(introspectedDtd) || QProcess::execute("xmllint", {"--version"}) != 0)
        GTEST_SKIP() << "no xmllint or introspection DTD to check the data against";
    EveryKind const made = makeEveryKind();
    QTemporaryDir folder;
    std::set<QString> visited;
    std::deque<QString> paths{introspectedRoot};
    QRegularExpression const node("<node name=\"([^\"]+)\"");
    QRegularExpression const interface("<interface name=\"([^\"]+)\"");
    while (!paths.empty()) {
        QString const path = paths.front();
        paths.pop_front();
        visited.insert(path);
        QString const xml = introspect(path);
        QString const file = folder.filePath(QString::number(visited.size()) + ".xml");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(xml.toUtf8());
        out.close();
        QProcess lint;
        lint.start("xmllint", {"--noout", "--dtdvalid", introspectedDtd, file});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(0, lint.exitCode()) << path.toStdString() << ":\n"
                                      << lint.readAllStandardError().toStdString() << xml.toStdString();
        std::set<QString> names;
        for (auto match = interface.globalMatch(xml); match.hasNext();) {
            QString const name = match.next().captured(1);
            EXPECT_TRUE(names.insert(name).second)
                << name.toStdString() << " twice at " << path.toStdString();
        }
        for (auto match = node.globalMatch(xml); match.hasNext();)
            paths.push_back(path + '/' + match.next().captured(1));
    }
    QString const project = scriptable->objectPath();
    for (QString const& expected :
         {project, project + "/track/0", project + "/track/1", project + "/source/", made.clip,
          made.clip + "/marker/", made.action, made.action + "/start", made.action + "/endFrame",
          made.clip + "/filter/", project + "/marker/"}) {
        bool const found = std::any_of(visited.begin(), visited.end(), [&](QString const& path) {
            return expected.endsWith('/') ? path.startsWith(expected) && path.size() > expected.size()
                                          : path == expected;
        });
        EXPECT_TRUE(found) << "introspection does not reach " << expected.toStdString();
    }
    // gdbus's own recursive walk reaches the keyframes too.
    QString const walked =
        AppleScriptBusTest::gdbus({"introspect", "--session", "--dest", "org.veltrano.Veltrano",
                                   "--object-path", introspectedRoot, "--recurse"});
    EXPECT_TRUE(walked.contains("node " + made.action + "/endFrame")) << walked.toStdString();
    EXPECT_TRUE(walked.contains("interface org.veltrano.Veltrano.Keyframe")) << walked.toStdString();
}

// A path that names nothing is no node to introspect: the bus's UnknownObject error names it, whether
// no object ever had the path or the object went, while a folder of elements an object lists is
// introspected even when empty.
TEST_F(AppleScriptBusIntrospectionTest, IntrospectingAPathThatNamesNothingAnswersUnknownObject) {
    EveryKind const made = makeEveryKind();
    QString const project = scriptable->objectPath();
    for (QString const& nothing : {introspectedRoot + "/nothing", project + "/clip/999999",
                                   project + "/track/99", made.clip + "/action/0", made.action + "/middle",
                                   project + "/clip/999999/marker", introspectedRoot + "/project/77"}) {
        QDBusMessage const reply = client.call(nothing, "org.freedesktop.DBus.Introspectable", "Introspect");
        EXPECT_EQ("org.freedesktop.DBus.Error.UnknownObject", reply.errorName().toStdString())
            << nothing.toStdString();
        EXPECT_EQ(("no object at " + nothing).toStdString(), reply.errorMessage().toStdString());
    }
    for (QString const& there : {introspectedRoot, project, project + "/track", project + "/clip", made.clip,
                                 made.action + "/start", made.clip + "/marker"})
        introspect(there);
}

} // namespace
