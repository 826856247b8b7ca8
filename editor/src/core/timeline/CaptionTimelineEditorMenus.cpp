// The caption strip's menus: the drop-down button in the header column (captions on and off, remove
// all, non-compliant durations, the caption language, the caption settings) and the range widgets'
// split and merge items.
#include "actionlib/ZuProject.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/ClearCaptionsOnMixerCmd.h"
#include "editor/core/commands/MergeCaptionCmd.h"
#include "editor/core/commands/SplitCaptionCmd.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/CaptionLanguageWrapper.h"
#include "editor/core/factories/Dialogs.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/CaptionTimelineEditor.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "editor/core/widgets/MediaCaptionRangeWidget.h"
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

using namespace VtMediaLib;

namespace {

std::string localized(std::string const& text) {
    return Localizer::localizeString(text, text);
}

std::string nameForCaptionEnableMenu(bool enabled) {
    return enabled ? localized("Disable Captions") : localized("Enable Captions");
}

// Timeline metadata entry holding the compliance choice as the text "YES" or "NO"; a value other
// than "YES" reads as off.
constexpr char kComplianceKey[] = "ShowsCompliance";

} // namespace

// Fills the menu top to bottom, and returns with nothing made when the factory gives no button.
// The track widget must exist by now, since captionsEnabledChanged reads its geometry when
// captions are off. The language submenu is left empty here; updateCaptionLanguageList fills it.
void CaptionTimelineEditor::createDropDownButtonWidget(int headerWidth) {
    m_dropDown = m_factory->createPopUpButtonWidget(Rect(1, 1, headerWidth - 1, 20), m_editorWidget);
    if (!m_dropDown)
        return;
    m_dropDown->setImage("CaptionControlDropDown");
    m_dropDown->setAltImage("CaptionControlDropDownPressed");
    m_dropDown->setIsPullDown(true);
    // A blank entry without an action takes the first place, so the real choices start at the
    // second.
    m_dropDown->addItem(std::string(), nullptr, nullptr);
    bool const enabled = m_captionsEnabled && m_captionsEnabled->value();
    m_enableItem = m_dropDown->addItem(
        nameForCaptionEnableMenu(enabled), [this](MenuItem*) { toggleCaptions(); }, nullptr);
    // The last callback searches the mixer each time it is called, so its answer follows later
    // edits rather than the state at creation.
    m_dropDown->addItem(
        localized("Remove Captions"), [this](MenuItem*) { clearCaptions(); },
        [this] { return hasCaptions(); });
    m_dropDown->addSeparator();
    auto const compliance = m_dropDown->addItem(
        localized("Show non-compliant duration"), [this](MenuItem* item) { toggleNonCompliance(item); },
        nullptr);
    compliance->setState(showsCompliance() ? MenuItem::On : MenuItem::Off);
    // Called for the shield, which has to match the attribute from the start. It also sets the
    // title of m_enableItem, so that item must already be stored.
    captionsEnabledChanged();
    m_dropDown->addSeparator();
    m_languageMenu = m_dropDown->addSubMenu(localized("Set Caption Language"));
    m_dropDown->addSeparator();
    m_dropDown->addItem(
        Localizer::localizeString("Caption Settings...", "Caption Settings"),
        [this](MenuItem*) { captionSettings(); }, nullptr);
}

// Keeps one rule: the shield over the track exists while captions are disabled and is gone while
// they are enabled. A missing attribute counts as disabled. Repeated calls with the same value
// neither stack a second shield nor delete one twice, because each branch also tests
// m_disabledShield.
void CaptionTimelineEditor::captionsEnabledChanged() {
    bool const enabled = m_captionsEnabled && m_captionsEnabled->value();
    if (enabled && m_disabledShield) {
        // The pointer can outlast its widget, so only a live one is deleted. It is cleared in both
        // cases, or the next disabling would take the old shield for a present one and make none.
        if (Widget::isLiveWidget(m_disabledShield))
            Widget::deleteWidget(m_disabledShield);
        m_disabledShield = nullptr;
    } else if (!enabled && !m_disabledShield) {
        m_disabledShield = m_factory->createDisabledShieldWidget(m_trackWidget->geometry(), m_editorWidget);
    }
    if (m_enableItem)
        m_enableItem->setTitle(nameForCaptionEnableMenu(enabled));
}

// Changes only the attribute, through a command. The menu title and the shield are brought into
// line by captionsEnabledChanged, not here.
void CaptionTimelineEditor::toggleCaptions() {
    auto const attribute = m_project->timeline()->captionAttributes()->enabledAttr();
    m_project->execute(SetAttributeValueCmd<bool>::create(attribute, !attribute->value()));
}

void CaptionTimelineEditor::clearCaptions() {
    std::unique_ptr<ChoiceDialog> const dialog(m_factory->createChoiceDialog());
    if (!dialog)
        return;
    int const answer =
        dialog->choose(localized("Remove Captions"), localized("Do you want to remove all captions?"),
                       localized("OK"), localized("Cancel"), std::string());
    // Answer 0 is the OK choice; with any other answer the captions and the selection stay as they
    // were.
    if (answer != 0)
        return;
    // Deselect before the command runs, so that the selection does not go on naming a caption that
    // is being removed.
    if (m_selection)
        m_selection->deselectCaption();
    m_project->execute(ClearCaptionsOnMixerCmd::create(Veltrano::unifiedMixer(m_project)));
}

// Stops at the first clip that carries a caption track with at least one key frame; an emptied
// caption track does not count. Without a mixer the loop bound is 0 and the answer is false.
bool CaptionTimelineEditor::hasCaptions() const {
    auto const mixer = Veltrano::unifiedMixer(m_project);
    for (int i = 0, n = mixer ? mixer->numTracks() : 0; i < n; ++i) {
        for (auto const& clip : mixer->trackAtIndex(static_cast<unsigned>(i))->allMedias()) {
            auto const captionable = std::dynamic_pointer_cast<CaptionableMedia const>(clip);
            // Clips that are themselves captions are passed over: the question is asked of the
            // media that own captions.
            if (captionable && !std::dynamic_pointer_cast<Caption const>(clip) &&
                captionable->hasCaptions() && captionable->captions()->numKeyFrames() != 0)
                return true;
        }
    }
    return false;
}

// The item's own state decides the new one: an item that is On gives on = false, stores "NO" and
// tells each range widget in m_widgets false. The choice is written straight to the timeline's
// metadata, not through a command as the caption attributes are.
void CaptionTimelineEditor::toggleNonCompliance(MenuItem* item) {
    bool const on = item->state() != MenuItem::On;
    item->setState(on ? MenuItem::On : MenuItem::Off);
    m_project->timeline()->addMetaData(kComplianceKey, on ? "YES" : "NO");
    for (auto const& [clip, widgets] : m_widgets)
        for (MediaCaptionRangeWidget* widget : widgets)
            widget->setShowsCompliance(on);
}

bool CaptionTimelineEditor::showsCompliance() const {
    return m_project->timeline()->metaDataValue(kComplianceKey) == "YES";
}

// ----- the caption language --------------------------------------------------------------------------------

void CaptionTimelineEditor::updateCaptionLanguageList() {
    // Needs the submenu from createDropDownButtonWidget. Names are appended and nothing is
    // cleared, so the submenu is expected to be empty.
    if (!m_languageWrapper || !m_languageMenu)
        return;
    for (std::string const& name : m_languageWrapper->GetSystemLanguageList())
        m_languageMenu->addItem(
            name, [this](MenuItem* item) { setCaptionLanguage(item); }, nullptr);
    updateCaptionLanguageUI();
}

// Moves the check mark from the language shown so far, m_currentLanguage, to the one in the
// attribute. Items are found by title, so the wrapper's names must match those the list was filled
// with.
void CaptionTimelineEditor::updateCaptionLanguageUI() {
    if (!m_languageWrapper || !m_languageMenu)
        return;
    Language const chosen = m_project->timeline()->captionAttributes()->languageAttr()->value();
    std::string const oldName = m_languageWrapper->NameForLanguageCode(m_currentLanguage);
    std::string const newName = m_languageWrapper->NameForLanguageCode(chosen);
    // Off comes before On: when both languages are the same, as on a refresh, the item ends up
    // checked, while the reverse order would leave it unchecked.
    if (!oldName.empty())
        if (MenuItem* item = m_languageMenu->itemWithTitle(oldName))
            item->setState(MenuItem::Off);
    // A language without a name checks no item and leaves m_currentLanguage at the old code, so
    // captionLanguageChanged will not take the new one as already shown.
    if (!newName.empty()) {
        if (MenuItem* item = m_languageMenu->itemWithTitle(newName))
            item->setState(MenuItem::On);
        m_currentLanguage = chosen;
    }
}

void CaptionTimelineEditor::captionLanguageChanged() {
    if (m_project->timeline()->captionAttributes()->languageAttr()->value() == m_currentLanguage)
        return;
    updateCaptionLanguageUI();
}

// Turns the item's title back into a language code and sets the attribute by command. The check
// mark is not touched here; it moves in updateCaptionLanguageUI.
void CaptionTimelineEditor::setCaptionLanguage(MenuItem* item) {
    if (!m_languageWrapper || !item)
        return;
    m_project->execute(
        SetAttributeValueCmd<Language>::create(m_project->timeline()->captionAttributes()->languageAttr(),
                                               m_languageWrapper->LanguageCodeForName(item->title())));
}

void CaptionTimelineEditor::captionSettings() {
    if (m_settingsPresenter)
        m_settingsPresenter->presentCaptionSettings();
}

// ----- split and merge -------------------------------------------------------------------------------------

bool CaptionTimelineEditor::canSplitCaption() const {
    return SplitCaptionCmd::canSplit(m_selectedClip, m_selectedKeyFrame);
}

// Makes no test of its own; canSplitCaption answers for the same clip and key frame.
void CaptionTimelineEditor::splitCaption() {
    m_project->execute(SplitCaptionCmd::create(m_selectedClip, m_selectedKeyFrame));
}

bool CaptionTimelineEditor::canMergeCaptions() const {
    return MergeCaptionCmd::canMergeCaptions(m_selectedClip, m_selectedKeyFrame, m_rangeFinder);
}

void CaptionTimelineEditor::mergeCaptions() {
    // Guards only against an empty selection. Whether the caption can be merged is for
    // canMergeCaptions, which also consults the range finder.
    if (m_selectedClip && m_selectedKeyFrame)
        m_project->execute(MergeCaptionCmd::create(m_selectedClip, m_selectedKeyFrame));
}

} // namespace VtEditor
