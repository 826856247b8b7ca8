// The scripting reference of docs/scripting.md is what the bus serves: generated from the interfaces a
// project with one object of every kind registers, it equals the committed reference, and every
// member, key, path form and error has its note. VT_WRITE_SCRIPTING_REFERENCE=1 writes the generated
// part into the file instead of comparing.
#include "editor/qt/scripting/AppleScriptReference.h"

#include "ScriptedClipFixture.h"
#include "editor/qt/scripting/AppleScriptAnnouncer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace {

using AppleScriptBusTest::ScriptedClipTest;
namespace Reference = VtEditor::AppleScriptReference;

class AppleScriptReferenceTest : public ScriptedClipTest {};

TEST_F(AppleScriptReferenceTest, TheCommittedReferenceIsTheOneTheBusRegistrationGives) {
    makeEveryKind();
    EXPECT_EQ(QStringList(), Reference::missingNotes());
    QString const generated = Reference::markdown();
    QFile file(VT_SCRIPTING_REFERENCE);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << VT_SCRIPTING_REFERENCE;
    QString const text = QString::fromUtf8(file.readAll());
    file.close();
    qsizetype const begin = text.indexOf(Reference::beginMarker);
    qsizetype const end = text.indexOf(Reference::endMarker);
    ASSERT_NE(-1, begin) << "the reference has no generated part";
    ASSERT_NE(-1, end);
    qsizetype const endLine = text.indexOf('\n', end);
    qsizetype const after = endLine < 0 ? text.size() : endLine + 1;
    if (char const* write = std::getenv("VT_WRITE_SCRIPTING_REFERENCE"); write && std::string(write) == "1") {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((text.left(begin) + generated + text.mid(after)).toUtf8());
        return;
    }
    EXPECT_EQ(generated.toStdString(), text.mid(begin, after - begin).toStdString())
        << "the bus and docs/scripting.md differ: run this test with VT_WRITE_SCRIPTING_REFERENCE=1 and "
           "review the change";
}

// The objects table has one row a path, which names every interface the objects there answer, each
// once: a clip's row names Media and the TextBox a text callout answers too, the application's the
// Documents interface beside its own.
TEST_F(AppleScriptReferenceTest, TheObjectsTableNamesEachPathOnceWithAllItsInterfaces) {
    makeEveryKind();
    QString const generated = Reference::markdown();
    QString const table = generated.mid(generated.indexOf("| Path |"),
                                        generated.indexOf("## Interfaces") - generated.indexOf("| Path |"));
    std::map<QString, QStringList> rows;
    for (QString const& line : table.split('\n', Qt::SkipEmptyParts)) {
        QStringList const cells = line.split(" | ");
        if (cells.size() < 3 || !cells[0].startsWith("| `"))
            continue;
        QString const form = cells[0].mid(3, cells[0].size() - 4);
        EXPECT_FALSE(rows.count(form)) << form.toStdString() << " has more than one row";
        QStringList const interfaces = cells[1].split(", ");
        EXPECT_EQ(interfaces.size(), QSet<QString>(interfaces.begin(), interfaces.end()).size())
            << form.toStdString() << ": " << cells[1].toStdString();
        rows[form] = interfaces;
    }
    QString const clip = "/org/veltrano/Veltrano/project/<id>/clip/<id>";
    ASSERT_TRUE(rows.count(clip)) << table.toStdString();
    EXPECT_TRUE(rows[clip].contains("Media") && rows[clip].contains("TextBox"))
        << rows[clip].join(", ").toStdString();
    EXPECT_TRUE(rows["/org/veltrano/Veltrano"].contains("Documents"));
}

// The architecture page's scripting paragraph names the paths in the reference's forms: an action's
// keyframes at ".../action/<id>/start" and ".../action/<id>/endFrame", as the bus serves them.
TEST_F(AppleScriptReferenceTest, TheReadmesPathsAreTheReferencesForms) {
    makeEveryKind();
    QString const generated = Reference::markdown();
    QFile page(QFileInfo(VT_SCRIPTING_REFERENCE).dir().filePath("architecture.md"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    QString const text = QString::fromUtf8(page.readAll());
    QString const scripting = text.mid(text.indexOf("<!-- scripting -->"));
    QRegularExpression const form("`\\.\\.\\.(/[^`]+)`");
    int named = 0;
    for (auto match = form.globalMatch(scripting.left(scripting.indexOf("<!-- end scripting -->")));
         match.hasNext();) {
        QString const tail = match.next().captured(1);
        ++named;
        EXPECT_TRUE(generated.contains(
            QRegularExpression("`/org/veltrano/Veltrano[^`]*" + QRegularExpression::escape(tail) + "`")))
            << "docs/architecture.md names " << tail.toStdString() << ", which the bus does not serve";
    }
    EXPECT_GT(named, 0);
    for (char const* keyframe : {"/action/<id>/start`", "/action/<id>/endFrame`"})
        EXPECT_TRUE(scripting.contains(keyframe)) << keyframe;
}

// Every object a script reaches is either listed by the ObjectManager or named in the reference's
// Signals as one it leaves out: a clip's markers, actions, keyframes and filters are reachable, so the
// reference names their path forms there.
TEST_F(AppleScriptReferenceTest, TheSignalsNameEveryPathFormTheObjectManagerLeavesOut) {
    makeEveryKind();
    QString const generated = Reference::markdown();
    QString const signalsSection = generated.mid(
        generated.indexOf("## Signals"), generated.indexOf("## Errors") - generated.indexOf("## Signals"));
    QSet<QString> managed;
    QRegularExpression const key("/(project|track|source|marker|clip|action|filter)/[0-9]+");
    for (auto const& [path, interfaces] : VtEditor::AppleScriptAnnouncer::managedObjects()) {
        QString form = path;
        form.replace(key, "/\\1/<id>");
        managed.insert(form);
    }
    QString const table = generated.mid(generated.indexOf("| Path |"),
                                        generated.indexOf("## Interfaces") - generated.indexOf("| Path |"));
    int leftOut = 0;
    for (auto match = QRegularExpression("\\| `(/org/veltrano/Veltrano/[^`]+)` \\|").globalMatch(table);
         match.hasNext();) {
        QString const form = match.next().captured(1);
        if (managed.contains(form))
            continue;
        ++leftOut;
        EXPECT_TRUE(signalsSection.contains("`" + form + "`"))
            << form.toStdString() << " is neither managed nor named as left out";
    }
    // The clip's markers, actions, keyframes and filters.
    EXPECT_GE(leftOut, 5);
}

} // namespace
