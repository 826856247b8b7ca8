// The built-in descriptors of the asset bin as the plug-in loader lists them: the animations of the
// shipped "actions.plist" and the built-in ones, the automatic zoom-and-pan assets, the transitions, and
// the effects the effect library offers, filtered by the known effects; and the drag objects each makes
// for a real project, with its length in the project's ticks and the bin it goes into.
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/EdgeTransitionBin.h"
#include "actionlib/ExpressionNode.h"
#include "actionlib/ExpressionValues.h"
#include "actionlib/InternalZuProject.h"
#include "actionlib/Modifier.h"
#include "actionlib/TransitionDescription.h"
#include "editor/core/dragndrop/ActionDragObject.h"
#include "editor/core/dragndrop/AutoframeDragObject.h"
#include "editor/core/dragndrop/CaptionDragObject.h"
#include "editor/core/dragndrop/EdgeTransitionDragObject.h"
#include "editor/core/dragndrop/EffectDragObject.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuAppDelegate.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/assetBin/ActionDescriptor.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/assetBin/CursorDescriptor.h"
#include "editor/qt/assetBin/EffectsDescriptor.h"
#include "editor/qt/assetBin/GenericAssetDescriptor.h"
#include "editor/qt/assetBin/TransitionDescriptor.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/plugins/ClassNameRegistry.h"
#include "editor/qt/plugins/PluginLoader.h"
#include "medialib/effects/Effect.h"
#include "qt/support/QtTestApplication.h"
#include "support/TestEditorObjectFactory.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using VtEditor::ActionDescriptor;
using VtEditor::AssetBinUtil;
using VtEditor::AssetPtr;
using VtEditor::ClassNameRegistry;
using VtEditor::CursorDescriptor;
using VtEditor::EffectsDescriptor;
using VtEditor::PluginLoader;
using VtEditor::TransitionDescriptor;
using VtEditor::VeltranoProject;

namespace {

// The process's shared preferences, on a configuration folder of the test's own.
VtEditor::VeltranoZuPrefs& sharedPrefs() {
    // The folder is chosen before the shared preferences are first fetched, so that they are set
    // up on the test's folder and not on the user's.
    VtEditorCocoaTest::useProgramConfigFolder();
    return VtEditor::VeltranoZuPrefs::sharedPrefs();
}

std::vector<std::string> namesOf(std::vector<AssetPtr> const& list) {
    std::vector<std::string> names;
    for (AssetPtr const& asset : list)
        names.push_back(asset->name().toStdString());
    return names;
}

std::vector<int> typesOf(std::vector<AssetPtr> const& list) {
    std::vector<int> types;
    for (AssetPtr const& asset : list)
        types.push_back(asset->type());
    return types;
}

// Finds the first effect with this exact identifier. Entries of other classes are passed over,
// since the audio list also holds sound actions, for which the cast gives null. The result is null
// when nothing matches, so callers assert it before use.
std::shared_ptr<EffectsDescriptor> effectNamed(std::vector<AssetPtr> const& list,
                                               std::string const& identifier) {
    for (AssetPtr const& asset : list)
        if (auto effect = std::dynamic_pointer_cast<EffectsDescriptor>(asset);
            effect && effect->mediaLibName() == identifier)
            return effect;
    return nullptr;
}

// Gives the text the description's stream operator writes. Tests search it for fragments such as
// "(scale1 m2o", which shows the modifier of a range without taking the range apart.
std::string rangesText(ZuMediaLib::ActionDescription const& description) {
    std::ostringstream text;
    text << description;
    return text.str();
}

void writeText(std::string const& path, std::string const& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader opens it.
    std::ofstream(path) << text;
}

// Wraps the entries in the smallest property list with an "actions" array. The text goes in
// unescaped, so the caller has to pass well-formed XML elements.
std::string plistWithActions(std::string const& actions) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>actions</key><array>" +
           actions + "</array></dict></plist>\n";
}

class AssetDescriptorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VtEditorCocoaTest::qtApplication();
        ASSERT_TRUE(m_scratch.isValid());
        // The factory instance is shared by the whole process while m_factory belongs to one test,
        // so TearDown must clear it before the fixture is destroyed.
        VtEditor::EditorObjectFactory::setInstance(&m_factory);
        // Both lengths are set again for each test, because the preferences are shared by the
        // process and the drag tests change them.
        sharedPrefs().defaults().setObject("ActionDuration", 1.0);
        sharedPrefs().defaults().setObject("TransitionDuration", 1.0);
    }
    void TearDown() override { VtEditor::EditorObjectFactory::setInstance(nullptr); }

    std::string scratch(std::string const& name) const {
        return m_scratch.filePath(QString::fromStdString(name)).toStdString();
    }

    // A loader without plug-ins over the shipped resources, or over the given "actions.plist".
    std::unique_ptr<PluginLoader>
    loaded(QString const& actions = AssetBinUtil::pathToResourcesAppending("/actions.plist")) {
        // An empty folder path and an empty class name registry keep plug-ins out, so the lists
        // hold built-in and shipped assets only.
        auto loader = std::make_unique<PluginLoader>(std::filesystem::path(), actions, m_classNames);
        loader->loadPlugins();
        return loader;
    }

    // A project object of a new project at the edit rate.
    std::shared_ptr<VeltranoProject> projectAt(std::uint32_t numerator, std::uint32_t denominator) {
        // The fixture keeps each project until the test ends, so drag objects and bins taken from
        // it can be compared at any point. The two numbers form the edit rate in ticks per second:
        // 30000 and 1001 give about 29.97.
        m_projects.push_back(ZuMediaLib::InternalZuProject::create(numerator, denominator));
        return VeltranoProject::veltranoProjectForProject(m_projects.back());
    }

    QTemporaryDir m_scratch;
    VtEditorTest::TestEditorObjectFactory m_factory;
    ClassNameRegistry m_classNames{ClassNameRegistry::Contents::empty};
    std::vector<std::shared_ptr<ZuMediaLib::InternalZuProject>> m_projects;
};

// --- the lists -------------------------------------------------------------------------------------

TEST_F(AssetDescriptorsTest, TheAnimationsAreTheShippedFiveThenTheBuiltInOnesThenTheAutomaticZoomAndPan) {
    testing::internal::CaptureStderr();
    auto const loader = loaded();
    // Reading the capture also ends it. GoogleTest allows one capture of stderr at a time, so each
    // start needs this matching call. The empty text means that the shipped file loads without a
    // complaint.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(namesOf(loader->actionDescriptors()),
              (std::vector<std::string>{"Zoom In", "Zoom Out", "Spin", "Center", "Dim", "Restore", "Fade In",
                                        "Fade Out", "Autoframe", "Autoframe at Time"}));
    // Eight descriptors of type 2 are followed by the two automatic zoom-and-pan assets of type 9.
    EXPECT_EQ(typesOf(loader->actionDescriptors()), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 9, 9}));
    // Every shipped range reads as an expression: none is left out.
    std::vector<std::size_t> ranges;
    for (AssetPtr const& asset : loader->actionDescriptors())
        if (auto action = std::dynamic_pointer_cast<ActionDescriptor>(asset))
            ranges.push_back(action->actionDescription()->rangeDescriptions().size());
    // Eight counts for ten assets: the last two are no ActionDescriptor and fail the cast. The
    // first five belong to the shipped animations, and the last three to Restore with nine ranges
    // and the two fades with one each.
    EXPECT_EQ(ranges, (std::vector<std::size_t>{2, 2, 1, 2, 1, 9, 1, 1}));
    auto const zoomIn = std::dynamic_pointer_cast<ActionDescriptor>(loader->actionDescriptors()[0]);
    EXPECT_EQ(zoomIn->toolTip(), "Enlarge a clip or object to one and a half times its size.");
    EXPECT_EQ(zoomIn->previewPath(), AssetBinUtil::pathToResourcesAppending("/ZoomIn.mov"));
    EXPECT_EQ(zoomIn->previewType(), "video");
    // A video preview hands out the path itself, while an image preview hands out a loaded
    // picture.
    EXPECT_EQ(zoomIn->previewObject(), QVariant(AssetBinUtil::pathToResourcesAppending("/ZoomIn.mov")));
    EXPECT_TRUE(zoomIn->canBeAppliedToMultipleTimeLineObjects());
    EXPECT_EQ(zoomIn->description(), "ActionDescriptor< name:Zoom In type:2 >");

    // Index 8 is the first entry after the eight animations.
    AssetPtr const autoframe = loader->actionDescriptors()[8];
    EXPECT_EQ(autoframe->previewType(), "video");
    EXPECT_EQ(autoframe->previewObject(), QVariant(AssetBinUtil::pathToResourcesAppending("/Autoframe.mov")));
    EXPECT_TRUE(autoframe->canBeAppliedToMultipleTimeLineObjects());
    EXPECT_EQ(autoframe->description(), "GenericAssetDescriptor< name:Autoframe type:9 >");

    std::vector<std::string> internalNames;
    for (AssetPtr const& asset : loader->transitionDescriptors())
        internalNames.push_back(
            std::dynamic_pointer_cast<TransitionDescriptor>(asset)->internalName().toStdString());
    EXPECT_EQ(internalNames,
              (std::vector<std::string>{"fade", "slide", "zoom", "fly", "rotate", "fadeAudio"}));
    // The five picture transitions have type 11 and the closing audio one type 12. The drag test
    // sorts them into two bins in the same way.
    EXPECT_EQ(typesOf(loader->transitionDescriptors()), (std::vector<int>{11, 11, 11, 11, 11, 12}));
    EXPECT_EQ(namesOf(loader->transitionDescriptors())[5], "Audio Fade In/Out");
}

TEST_F(AssetDescriptorsTest, ABrokenActionsFileGivesOnlyTheBuiltInAnimations) {
    // A null text means that no file is written at all, so the path leads nowhere.
    struct Case {
        char const* what;
        char const* text;
    };
    Case const cases[] = {
        {"missing", nullptr},
        {"not a property list", "this is not a property list"},
        {"no actions",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>other</key><array/></dict></plist>"},
        {"actions not a list", "<?xml version=\"1.0\"?><plist "
                               "version=\"1.0\"><dict><key>actions</key><string>x</string></dict></plist>"},
    };
    for (Case const& c : cases) {
        // Each case has a file name of its own. With a shared name, a file left by one case could
        // be read by the next.
        std::string const path = scratch(std::string(c.what) + ".plist");
        if (c.text)
            writeText(path, c.text);
        auto const loader = loaded(QString::fromStdString(path));
        // Three built-in animations and the two automatic zoom-and-pan assets remain. An
        // unreadable file costs only its own entries and does not stop the loading.
        EXPECT_EQ(
            namesOf(loader->actionDescriptors()),
            (std::vector<std::string>{"Restore", "Fade In", "Fade Out", "Autoframe", "Autoframe at Time"}))
            << c.what;
    }
}

TEST_F(AssetDescriptorsTest, AnActionsEntryKeepsItsNameAsWrittenAndLeavesOutRangesNoActionCanTake) {
    std::string const path = scratch("actions.plist");
    // Of the three ranges in the first entry one survives. "sideways" is no known modifier and the
    // code for scale0 is empty, while scale1 has both a readable expression and a known modifier.
    // The second entry has nothing but a name.
    writeText(path,
              plistWithActions(
                  "<dict><key>name</key><string>Fade In</string><key>parameterRanges</key><array>"
                  "<dict><key>parameter</key><string>opacity</string><key>code</key><string>(* x 2)</string>"
                  "<key>modifier</key><string>sideways</string></dict>"
                  "<dict><key>parameter</key><string>scale0</string><key>code</key><string></string>"
                  "<key>modifier</key><string>origToModified</string></dict>"
                  "<dict><key>parameter</key><string>scale1</string><key>code</key><string>(* x 3)</string>"
                  "<key>modifier</key><string>modifiedToOrig</string></dict>"
                  "</array></dict><dict><key>name</key><string>Bare</string></dict>"));
    testing::internal::CaptureStderr();
    auto const loader = loaded(QString::fromStdString(path));
    std::string const log = testing::internal::GetCapturedStderr();
    // Two written entries, three built-in animations and two automatic zoom-and-pan assets make
    // seven. The check is an ASSERT because the entries are taken by index below.
    ASSERT_EQ(namesOf(loader->actionDescriptors()).size(), 7u);
    auto const written = std::dynamic_pointer_cast<ActionDescriptor>(loader->actionDescriptors()[0]);
    // The same name as a built-in one, shown as written.
    EXPECT_EQ(written->name(), "Fade In");
    ASSERT_EQ(written->actionDescription()->rangeDescriptions().size(), 1u);
    EXPECT_EQ(written->actionDescription()->rangeDescriptions().begin()->parameterName(), "scale1");
    // "m2o" is how the description writes modifiedToOrig, so this shows that the modifier was read
    // and not replaced by a default.
    EXPECT_NE(rangesText(*written->actionDescription()).find("(scale1 m2o"), std::string::npos)
        << rangesText(*written->actionDescription());
    // Each dropped range has to leave a trace in the log: the first by its unknown modifier, the
    // second by its parameter.
    EXPECT_NE(log.find("\"sideways\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"scale0\""), std::string::npos) << log;
    // Missing keys pass empty values on.
    auto const bare = std::dynamic_pointer_cast<ActionDescriptor>(loader->actionDescriptors()[1]);
    EXPECT_EQ(bare->name(), "Bare");
    EXPECT_TRUE(bare->image().isNull());
    EXPECT_TRUE(bare->actionDescription()->rangeDescriptions().empty());
    EXPECT_EQ(bare->previewPath(), AssetBinUtil::pathToResourcesAppending(""));
}

TEST_F(AssetDescriptorsTest, TheEffectListsHoldTheKnownEffectsOfTheLibraryWithClipSpeedInBoth) {
    auto const loader = loaded();
    std::vector<std::string> const known = PluginLoader::createKnownEffects();
    // The count and the two ends pin the list, so adding or removing a known effect has to be
    // followed here.
    ASSERT_EQ(known.size(), 33u);
    EXPECT_EQ(known.front(), "DropShadow");
    EXPECT_EQ(known.back(), "ClipSpeedEffectName");
    // The check runs one way only: whatever is listed must be known. A known effect that the
    // library does not offer is no failure.
    for (auto const* list : {&loader->videoEffectDescriptors(), &loader->audioEffectDescriptors(),
                             &loader->cursorEffectDescriptors()})
        for (AssetPtr const& asset : *list)
            if (auto effect = std::dynamic_pointer_cast<EffectsDescriptor>(asset))
                EXPECT_NE(std::find(known.begin(), known.end(), effect->mediaLibName()), known.end())
                    << effect->mediaLibName();

    // Clip speed closes the video effects and the audio effects, before the three sound actions.
    auto const& video = loader->videoEffectDescriptors();
    auto const& audio = loader->audioEffectDescriptors();
    // Four entries are the least that the index and the ranges counted from the end below need.
    ASSERT_GE(audio.size(), 4u);
    auto const videoSpeed = std::dynamic_pointer_cast<EffectsDescriptor>(video.back());
    // Counted from the end, the three sound actions take the last places and clip speed the one
    // before. In a list of ten that is index 6, with the actions at 7 to 9.
    auto const audioSpeed = std::dynamic_pointer_cast<EffectsDescriptor>(audio[audio.size() - 4]);
    // The two lists hold separate lookups of the same effect, so both are checked for the
    // identifier and for type 8, which sets clip speed apart from the other effects.
    for (auto const& speed : {videoSpeed, audioSpeed}) {
        ASSERT_TRUE(speed);
        EXPECT_EQ(speed->mediaLibName(), "ClipSpeedEffectName");
        EXPECT_EQ(speed->type(), 8);
    }
    std::vector<std::string> const audioNames = namesOf(audio);
    std::vector<int> const audioTypes = typesOf(audio);
    EXPECT_EQ(std::vector<std::string>(audioNames.end() - 3, audioNames.end()),
              (std::vector<std::string>{"Blank", "Lower Volume", "Raise Volume"}));
    EXPECT_EQ(std::vector<int>(audioTypes.end() - 3, audioTypes.end()), (std::vector<int>{1, 1, 1}));

    // A visual effect previews a movie, an audio effect a picture.
    auto const glow = effectNamed(video, "Glow");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->type(), 6);
    EXPECT_EQ(glow->previewType(), "video");
    EXPECT_EQ(glow->previewObject(), QVariant(AssetBinUtil::pathToResourcesAppending("/Glow.mov")));
    EXPECT_TRUE(glow->canBeAppliedToMultipleTimeLineObjects());
    auto const pitch = effectNamed(audio, "Pitch");
    ASSERT_TRUE(pitch);
    EXPECT_EQ(pitch->previewType(), "image");
    EXPECT_EQ(pitch->previewPath(), AssetBinUtil::pathToResourcesAppending("/Pitch_Preview.png"));
    // For an image preview the object is the loaded picture and not its path, which is why its
    // type is checked here instead of a string.
    EXPECT_EQ(pitch->previewObject().typeId(), QMetaType::QImage);

    // The cursor and click effects, told apart by their names.
    struct Cursor {
        char const* identifier;
        int type;
    };
    for (Cursor const c :
         {Cursor{"LeftClickRings", 4}, Cursor{"RightClickWarp", 5}, Cursor{"CursorMagnify", 3}}) {
        // The entries must be CursorDescriptor objects and not plain effects, since only they are
        // asked for a cursor type.
        auto const cursor = std::dynamic_pointer_cast<CursorDescriptor>(
            effectNamed(loader->cursorEffectDescriptors(), c.identifier));
        ASSERT_TRUE(cursor) << c.identifier;
        EXPECT_EQ(cursor->type(), c.type) << c.identifier;
        // The cursor type counts from zero where the asset type starts at 3: CursorMagnify gives
        // 0, LeftClickRings 1 and RightClickWarp 2.
        EXPECT_EQ(cursor->cursorType(), c.type - 3) << c.identifier;
        EXPECT_EQ(cursor->previewObject(),
                  QVariant(AssetBinUtil::previewMoviePathForEffectWithId(c.identifier)));
    }
    EXPECT_EQ(loader->cursorEffectDescriptors().size(), 13u);
}

TEST_F(AssetDescriptorsTest, OnlyKnownIdentifiersBecomeDescriptorsAndRebuildingReplacesOrAppends) {
    std::vector<AssetPtr> made;
    // Six identifiers give four descriptors. "NoSuchEffect" is unknown, and "glow" is dropped
    // because the comparison minds the case. The repeated "Glow" stays, so duplicates are not
    // filtered. The function passed in makes the empty descriptor, which lets the caller choose
    // the class.
    PluginLoader::addEffects({"Glow", "NoSuchEffect", "Glow", "glow", "ClipSpeedEffectName", "Captions"},
                             made, [] { return std::make_shared<EffectsDescriptor>(); });
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(typesOf(made), (std::vector<int>{6, 6, 8, 7}));
    auto const captions = std::dynamic_pointer_cast<EffectsDescriptor>(made[3]);
    EXPECT_EQ(captions->previewType(), "image");
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix and leaves the shown name open.
    EXPECT_EQ(captions->description().toStdString().rfind("EffectDescriptor< name:", 0), 0u);

    auto loader = loaded();
    std::size_t const actions = loader->actionDescriptors().size();
    std::size_t const video = loader->videoEffectDescriptors().size();
    // Building again treats the lists differently: the video effects are replaced and keep their
    // number, while actions and transitions are added to what is there. Ten actions become twenty
    // and six transitions become twelve, so those two builders should run once per loader.
    loader->buildVideoEffectDescriptorsArray();
    loader->buildAudioEffectDescriptorsArray();
    loader->buildActionDescriptorsArray();
    loader->buildTransitionDescriptorsArray();
    EXPECT_EQ(loader->videoEffectDescriptors().size(), video);
    EXPECT_EQ(loader->actionDescriptors().size(), 2 * actions);
    EXPECT_EQ(loader->transitionDescriptors().size(), 12u);
}

TEST_F(AssetDescriptorsTest, ACopiedEffectKeepsOnlyItsIdentifierAndAChangedIdentifierIsAnnounced) {
    CursorDescriptor rings;
    std::vector<std::string> heard;
    // The handle is the only way used here to take the handler off again. The handler refers to a
    // local vector, so it must not be called after that vector is gone.
    int const handle = rings.addChangeHandler([&](std::string const& key) { heard.push_back(key); });
    rings.handleName("LeftClickRings");
    // One call announces two keys in this order, because both names follow from the identifier.
    EXPECT_EQ(heard, (std::vector<std::string>{"name", "shortName"}));
    rings.removeChangeHandler(handle);
    rings.setMediaLibName("RightClickRings");
    // The count stays at 2 because the handler was removed before the identifier changed.
    EXPECT_EQ(heard.size(), 2u);

    auto const copy = rings.copy();
    // The copy is made as the same class, although it is handed out as a more general descriptor.
    EXPECT_TRUE(std::dynamic_pointer_cast<CursorDescriptor>(copy));
    EXPECT_EQ(copy->mediaLibName(), "RightClickRings");
    // The type is not carried over: the copy has 6, the type the visual effects have, even though
    // its identifier names a click effect. Code that copies a cursor effect cannot rely on its
    // type or preview path.
    EXPECT_EQ(copy->type(), 6);
    EXPECT_TRUE(copy->previewPath().isEmpty());
    EXPECT_EQ(CursorDescriptor(5).type(), 5);
}

TEST_F(AssetDescriptorsTest, TheSoundActionsAreTheBuiltInOnesAndPreviewAPictureReadAnewEachTime) {
    auto const audio = ActionDescriptor::builtInAudioActions();
    ASSERT_EQ(audio.size(), 3u);
    // Blank changes nothing, so it has no ranges. That makes its description usable below for an
    // action where only the preview matters.
    EXPECT_TRUE(audio[0]->actionDescription()->rangeDescriptions().empty());
    // Lower Volume scales the volume by two thirds as its expression writes it (six digits); Raise
    // Volume by 1.5, never above its ceiling.
    auto const& lower = *audio[1]->actionDescription()->rangeDescriptions().begin();
    EXPECT_EQ(lower.parameterName(), "volume");
    EXPECT_EQ(lower.modifier().ident(), ZuMediaLib::OrigToModified().ident());
    ZuMediaLib::ExpressionValues values;
    values.add("x", 1.0);
    EXPECT_EQ(lower.expression()->toCode(), "(* x 0.666667)");
    // An exact comparison is right here, since 1.0 times the written constant is that constant.
    // Two thirds in full precision would not be equal to it.
    EXPECT_EQ(lower.expression()->eval(values), 0.666667);
    auto const& raise = *audio[2]->actionDescription()->rangeDescriptions().begin();
    // Casting the address gives null for another modifier class, where casting the reference would
    // throw.
    auto const* ceiling = dynamic_cast<ZuMediaLib::OrigToModifiedWithCeiling const*>(&raise.modifier());
    ASSERT_NE(ceiling, nullptr);
    EXPECT_EQ(ceiling->ceiling(), 1.5);
    // Adding "x" again replaces the earlier value: 0.5 times 1.5 gives 0.75, while the old 1.0
    // would give 1.5.
    values.add("x", 0.5);
    EXPECT_EQ(raise.expression()->eval(values), 0.75);
    EXPECT_EQ(audio[0]->previewPath(), AssetBinUtil::pathToResourcesAppending("/Blank_Preview.png"));
    EXPECT_EQ(audio[0]->previewType(), "image");

    // The picture is read from the preview path at every request.
    QString const picture = QString::fromStdString(scratch("preview.png"));
    // The descriptor is made while the picture file does not exist yet, so nothing could have been
    // loaded at this point.
    auto const blank =
        ActionDescriptor::initAudioAction("Blank", "", QImage(), picture, audio[0]->actionDescription());
    QImage first(20, 10, QImage::Format_RGB32);
    first.fill(Qt::red);
    ASSERT_TRUE(first.save(picture));
    QImage shown = blank->previewObject().value<QImage>();
    EXPECT_EQ(shown.size(), QSize(20, 10));
    EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor(Qt::red));
    // The second picture differs in size and colour and goes to the same path, so a picture
    // remembered from the first request would be noticed.
    QImage second(8, 8, QImage::Format_RGB32);
    second.fill(Qt::blue);
    ASSERT_TRUE(second.save(picture));
    shown = blank->previewObject().value<QImage>();
    EXPECT_EQ(shown.size(), QSize(8, 8));
    EXPECT_EQ(QColor(shown.pixel(2, 2)), QColor(Qt::blue));

    auto const video = ActionDescriptor::builtInVideoActions();
    ASSERT_EQ(video.size(), 3u);
    // Index 1 is Fade In. The two spaces before "none" belong to the text the description writes.
    EXPECT_NE(rangesText(*video[1]->actionDescription()).find("(opacity fim  none 1)"), std::string::npos)
        << rangesText(*video[1]->actionDescription());
}

// Every built-in asset shows its icon: a tile in the colour of its kind.
TEST_F(AssetDescriptorsTest, EveryBuiltInAssetShowsAnIconInTheColourOfItsKind) {
    auto const loader = loaded();
    // The kinds' tile colours, as the icons show them near their top left corner, where no sign is drawn.
    enum class Hue { blue, purple, orange, teal, green, red };
    struct Kind {
        Hue hue;
        QColor colour;
    };
    std::vector<Kind> const kinds = {{Hue::blue, QColor::fromRgbF(0.20f, 0.45f, 0.85f)},
                                     {Hue::purple, QColor::fromRgbF(0.55f, 0.30f, 0.75f)},
                                     {Hue::orange, QColor::fromRgbF(0.90f, 0.50f, 0.15f)},
                                     {Hue::teal, QColor::fromRgbF(0.10f, 0.55f, 0.55f)},
                                     {Hue::green, QColor::fromRgbF(0.15f, 0.60f, 0.35f)},
                                     {Hue::red, QColor::fromRgbF(0.80f, 0.20f, 0.30f)}};
    // Names the kind whose expected colour lies nearest to one pixel of the icon. Each channel is
    // shaded as at that height of the tile, and the squared differences are added up. Taking the
    // nearest needs no tolerance, so small differences in drawing do not matter as long as the
    // kinds stay apart.
    auto const hueAt = [&](QImage const& icon) {
        QColor const seen = icon.pixelColor(5, 10);
        Hue nearest = Hue::blue;
        // Larger than any sum of three squared channel differences, so the first kind always takes
        // its place.
        double best = 1e9;
        for (Kind const& kind : kinds) {
            double distance = 0;
            for (auto [a, b] :
                 {std::pair{seen.redF(), kind.colour.redF()}, std::pair{seen.greenF(), kind.colour.greenF()},
                  std::pair{seen.blueF(), kind.colour.blueF()}}) {
                // The tile is lighter at the top: 0.25 lighter at its top edge, 0.8 times as bright at its
                // bottom.
                double const t = 8.0 / 52.0;
                // Blends the lighter top with the darker bottom at about 15 percent of the way
                // down. For blue, the red channel of 0.20 becomes 0.45 * 0.846 + 0.16 * 0.154,
                // about 0.41. The result is not limited to 1, so the red of orange comes to about
                // 1.08, which the nearest match tolerates.
                double const shaded = (b + 0.25) * (1 - t) + 0.8 * b * t;
                distance += (a - shaded) * (a - shaded);
            }
            if (distance < best) {
                best = distance;
                nearest = kind.hue;
            }
        }
        return nearest;
    };
    struct List {
        std::vector<AssetPtr> const* assets;
        Hue hue;
    };
    // These four lists have one colour throughout. Clip speed is orange among the video effects
    // too, so it needs no exception there. The audio list mixes kinds and is checked by type
    // below.
    for (List const list :
         {List{&loader->actionDescriptors(), Hue::blue}, List{&loader->transitionDescriptors(), Hue::purple},
          List{&loader->videoEffectDescriptors(), Hue::orange},
          List{&loader->cursorEffectDescriptors(), Hue::red}}) {
        for (AssetPtr const& asset : *list.assets) {
            QImage const icon = asset->image();
            // An ASSERT, since a null image has no pixel to look at in the checks that follow.
            ASSERT_FALSE(icon.isNull()) << asset->description().toStdString();
            EXPECT_EQ(icon.size(), QSize(56, 56)) << asset->description().toStdString();
            // Compared as integers, so that a failure prints readable numbers for the scoped
            // enumeration.
            EXPECT_EQ(int(hueAt(icon)), int(list.hue))
                << asset->description().toStdString() << " " << icon.pixelColor(5, 10).name().toStdString();
        }
    }
    for (AssetPtr const& asset : loader->audioEffectDescriptors()) {
        QImage const icon = asset->image();
        ASSERT_FALSE(icon.isNull()) << asset->description().toStdString();
        // Type 1 is a sound action and green, type 8 is clip speed and keeps the orange it has in
        // the video list, and the rest are audio effects in teal.
        Hue const expected = asset->type() == 1 ? Hue::green : asset->type() == 8 ? Hue::orange : Hue::teal;
        EXPECT_EQ(int(hueAt(icon)), int(expected))
            << asset->description().toStdString() << " " << icon.pixelColor(5, 10).name().toStdString();
    }
}

// --- the drag objects ------------------------------------------------------------------------------

TEST_F(AssetDescriptorsTest, AnActionDragsIntoItsBinForThePreferredLengthInWholeTicks) {
    // Index 1 is Fade In here and Lower Volume in the audio list, one action for each of the two
    // bins.
    auto const video = ActionDescriptor::builtInVideoActions()[1];
    auto const audio = ActionDescriptor::builtInAudioActions()[1];
    struct Case {
        std::uint32_t numerator;
        std::uint32_t denominator;
        double seconds;
        long long ticks;
    };
    // Partial ticks are cut off and not rounded: one second at 30000/1001 is 29.97 ticks and gives
    // 29, and half a second at 25 is 12.5 and gives 12.
    for (Case const c : {Case{30, 1, 1.0, 30}, Case{30000, 1001, 1.0, 29}, Case{25, 1, 0.5, 12}}) {
        // The length is changed after the descriptors were made, so they have to read the
        // preference when the drag object is made and not keep an earlier value.
        sharedPrefs().defaults().setObject("ActionDuration", c.seconds);
        auto const project = projectAt(c.numerator, c.denominator);
        auto const dragged = std::dynamic_pointer_cast<VtEditor::ActionDragObject>(
            video->dragObjectFromProject(project.get()));
        ASSERT_TRUE(dragged);
        EXPECT_EQ(dragged->duration(), c.ticks) << c.numerator << "/" << c.denominator;
        // The bin comes from the project that was passed in, so one descriptor can serve several
        // projects one after the other.
        EXPECT_EQ(dragged->actionBin(), project->project()->actionBin());
        EXPECT_EQ(dragged->actionDescription(), *video->actionDescription());
        auto const sound = std::dynamic_pointer_cast<VtEditor::ActionDragObject>(
            audio->dragObjectFromProject(project.get()));
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->actionBin(), project->project()->audioActionBin());
        EXPECT_EQ(sound->duration(), c.ticks);
    }
}

TEST_F(AssetDescriptorsTest, ATransitionDragsACopyOfItsDescriptionIntoItsEdgeTransitionBin) {
    sharedPrefs().defaults().setObject("TransitionDuration", 1.5);
    auto const project = projectAt(30, 1);
    auto const transitions = TransitionDescriptor::builtInTransitions();
    ASSERT_EQ(transitions.size(), 6u);
    std::vector<std::size_t> modifiers;
    for (auto const& transition : transitions) {
        auto const dragged = std::dynamic_pointer_cast<VtEditor::EdgeTransitionDragObject>(
            transition->dragObjectFromProject(project.get()));
        ASSERT_TRUE(dragged);
        // One and a half seconds at 30 ticks per second make 45. The value differs from the one
        // second set for actions, so mixing up the two preferences would show.
        EXPECT_EQ(dragged->duration(), 45);
        bool const audio = transition->internalName() == "fadeAudio";
        // Only "fadeAudio" goes into the audio bin. The preview type below splits the transitions
        // in the same way.
        EXPECT_EQ(dragged->edgeTransitionBin(), audio ? project->project()->audioEdgeTransitionBin()
                                                      : project->project()->videoEdgeTransitionBin());
        modifiers.push_back(dragged->transitionDescription().modifierDescriptions().size());
        // Unlike the animations and effects above, a transition refuses to be applied to several
        // objects at once.
        EXPECT_FALSE(transition->canBeAppliedToMultipleTimeLineObjects());
        EXPECT_EQ(transition->previewType(), audio ? "image" : "video");
    }
    // The counts follow the built-in order: fade, slide, zoom, fly, rotate and the audio fade.
    EXPECT_EQ(modifiers, (std::vector<std::size_t>{1, 1, 2, 3, 5, 1}));
    std::vector<std::string> rotate;
    for (auto const& modifier : transitions[4]->transitionDescription()->modifierDescriptions())
        rotate.push_back(modifier.parameterName());
    EXPECT_EQ(rotate,
              (std::vector<std::string>{"scale0", "scale1", "translation0", "translation1", "rotation2"}));
    // The description shows the display name "Fade In/Out", while the internal name of the same
    // transition is "fade".
    EXPECT_EQ(transitions[0]->description(), "TransitionDescriptor< name:Fade In/Out type:11 >");
}

TEST_F(AssetDescriptorsTest, AnEffectDragsATemplateEffectAndCaptionsAndClipSpeedTheirOwnDrags) {
    auto const project = projectAt(30, 1);
    std::vector<AssetPtr> effects;
    // All three come from the same function and so have the same class. The kind of drag therefore
    // depends on the identifier and not on the descriptor's class.
    PluginLoader::addEffects({"Glow", "Captions", "ClipSpeedEffectName"}, effects,
                             [] { return std::make_shared<EffectsDescriptor>(); });
    ASSERT_EQ(effects.size(), 3u);
    auto const glow = std::dynamic_pointer_cast<VtEditor::EffectDragObject>(
        effects[0]->dragObjectFromProject(project.get()));
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->effect()->name(), "Glow");
    auto const captions = effects[1]->dragObjectFromProject(project.get());
    EXPECT_TRUE(std::dynamic_pointer_cast<VtEditor::CaptionDragObject>(captions));
    // A caption drag is no effect drag, so code that looks for an EffectDragObject will not pick
    // it up and has to handle captions on their own.
    EXPECT_FALSE(std::dynamic_pointer_cast<VtEditor::EffectDragObject>(captions));
    EXPECT_TRUE(std::dynamic_pointer_cast<VtEditor::ClipSpeedDragObject>(
        effects[2]->dragObjectFromProject(project.get())));
    // Without a project there is nothing to drag into.
    EXPECT_THROW(effects[0]->dragObjectFromProject(nullptr), std::invalid_argument);
}

TEST_F(AssetDescriptorsTest, TheAutomaticZoomAndPanAssetsDragForTheCoreActionLength) {
    auto const project = projectAt(30000, 1001);
    auto const loader = loaded();
    auto const& actions = loader->actionDescriptors();
    // The last two actions are the automatic zoom-and-pan assets, Autoframe and then Autoframe at
    // Time. Each makes a drag object of a different class.
    auto const whole = std::dynamic_pointer_cast<VtEditor::AutoframeDragObject>(
        actions[actions.size() - 2]->dragObjectFromProject(project.get()));
    ASSERT_TRUE(whole);
    // One second at 30000/1001 is 29.97 ticks, cut to 29. The first class calls this length its
    // transition duration, the second simply its duration.
    EXPECT_EQ(whole->transitionDuration(), 29);
    auto const atTime = std::dynamic_pointer_cast<VtEditor::AutoframeActionDragObject>(
        actions.back()->dragObjectFromProject(project.get()));
    ASSERT_TRUE(atTime);
    EXPECT_EQ(atTime->duration(), 29);
    // These assets reject a null project with the same exception as the effects do.
    EXPECT_THROW(actions.back()->dragObjectFromProject(nullptr), std::invalid_argument);
}

TEST_F(AssetDescriptorsTest, EffectPicturesAndMoviesAreNamedAfterTheEffectWhateverItsCase) {
    QString const resources = QString::fromStdString(VtBase::platform::resourcesDirectory().string());
    // The lookup ignores case but gives the file name in its fixed spelling, which matters on file
    // systems that tell cases apart. The known-effects filter above does mind the case.
    EXPECT_EQ(AssetBinUtil::previewMoviePathForEffectWithId("dropshadow"), resources + "/DropShadow.mov");
    // Some files have another name than their effect: MatrixReverb uses "Reverb", ChromaKey
    // "RemoveAColor" and CursorMagnify "CursorFXMagnify". The path cannot be put together from the
    // identifier alone.
    EXPECT_EQ(AssetBinUtil::previewImagePathForEffectWithId("MatrixReverb"),
              resources + "/Reverb_Preview.png");
    EXPECT_EQ(AssetBinUtil::effectImageName("ChromaKey"), QString("RemoveAColor"));
    EXPECT_EQ(AssetBinUtil::effectImageName("ClipSpeedEffectName"), QString("ClipSpeed"));
    EXPECT_EQ(AssetBinUtil::previewMoviePathForEffectWithId("CursorMagnify"),
              resources + "/CursorFXMagnify.mov");
    EXPECT_FALSE(AssetBinUtil::effectImageName("NoSuchEffect"));
    // An unknown effect still gives a path, with no name before the extension. A caller cannot
    // tell it by an empty path and has to ask effectImageName, which reports that there is no
    // name.
    EXPECT_EQ(AssetBinUtil::previewMoviePathForEffectWithId("NoSuchEffect"), resources + "/.mov");
    EXPECT_TRUE(AssetBinUtil::iconImageForEffectWithId("NoSuchEffect").isNull());
    // The text is joined on as it is, without a separator, so callers start their names with a
    // slash.
    EXPECT_EQ(AssetBinUtil::pathToResourcesAppending("x"), resources + "x");
}

// --- the application delegate ---------------------------------------------------------------------

TEST_F(AssetDescriptorsTest, TheApplicationDelegateMakesAndLoadsTheLoaderAsItIsMade) {
    // Called for its effect only: the test's configuration folder must be in place before the
    // delegate is made.
    sharedPrefs();
    VtEditor::VeltranoZuAppDelegate delegate;
    ASSERT_NE(delegate.pluginLoader(), nullptr);
    // The delegate loads in its constructor, so the lists are full without a further call: eight
    // animations and the two automatic zoom-and-pan assets.
    EXPECT_EQ(namesOf(delegate.pluginLoader()->actionDescriptors()).size(), 10u);
    EXPECT_EQ(delegate.pluginLoader()->transitionDescriptors().size(), 6u);
    EXPECT_FALSE(delegate.pluginLoader()->videoEffectDescriptors().empty());

    // Loading through the services leaves the delegate without a loader of its own.
    int loads = 0;
    VtEditor::VeltranoZuAppDelegate::Services services;
    // The counter is held by reference and declared before the delegate, so it lives longer than
    // anything that may call this function.
    services.loadPlugins = [&] { ++loads; };
    VtEditor::VeltranoZuAppDelegate served(services);
    // The replacement runs once during construction, and the services have to be passed in here
    // because setting them later would come too late.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(served.pluginLoader(), nullptr);
}

} // namespace
