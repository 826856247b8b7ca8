// The clip widget's context menu: built once by init(), brought up to date just before it opens.
// Almost every action is the clip controller's.
#include "editor/core/dispatchers/AutoframeCandidateFinder.h"
#include "editor/core/timeline/ClipSpeedUtil.h"
#include "editor/core/timeline/EffectNameLocalizer.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/MediaControllerInterface.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/MenuItem.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceForMediaDispatcher.h"
#include "medialib/effects/Effect.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/SubTimeline.h"

#include <list>
#include <set>

namespace VtEditor {

namespace {

// The one string serves as both arguments, so this helper fits only titles whose two arguments are
// the same. "Add Marker at Playhead" passes two different strings and so calls Localizer directly.
std::string localized(std::string const& key) {
    return Localizer::localizeString(key, key);
}

// "Remove " is not translated; the effect's name is.
std::string removeTitle(VtMediaLib::Effect const& effect) {
    return "Remove " + EffectNameLocalizer::localizedEffectName(effect.name());
}

// The reference points into the given clip and owns nothing, so the clip must outlive it. A clip
// that is not a SubTimeline makes the reference cast throw std::bad_cast; there is no null result
// to test for.
VtMediaLib::Effectable const& effectsOf(VtMediaLib::Media const& media) {
    return dynamic_cast<VtMediaLib::SubTimeline const&>(media);
}

std::shared_ptr<VtMediaLib::CaptionableMedia const>
captionable(std::shared_ptr<VtMediaLib::Media const> const& media) {
    // Null has two causes: the clip cannot carry captions, or it is itself a Caption, which is
    // turned away even when the first cast succeeds.
    auto clip = std::dynamic_pointer_cast<VtMediaLib::CaptionableMedia const>(media);
    if (!clip || std::dynamic_pointer_cast<VtMediaLib::Caption const>(media))
        return {};
    return clip;
}

} // namespace

// The first three items must keep their places, because updateSplitItem() finds its insertion
// point by index 2. Items whose pointers are kept in members are retitled, used as anchors or
// removed later; the others stay as built here and rely on their condition callback, where they
// have one.
void MediaWidget::addMenuItems() {
    addMenuItem(localized("Delete"), [this] { deleteMedia(); }, {});
    addMenuItem(localized("Ripple Delete"), [this] { rippleDeleteMedia(); }, {});
    addMenuItem(
        Localizer::localizeString("Add Marker at Playhead", "Add TOC Entry at Playhead"),
        [this] { addTOCEntryToMedia(); }, [this] { return canAddTOCEntryToMedia(); });
    addMenuSeparator();
    m_propertiesMenuItem = addMenuItem(localized("Show Properties"), [this] { toggleMediaProperties(); }, {});
    addMenuItem(
        localized("Bring Media Online"), [this] { bringMediaOnline(); }, [this] { return isMediaOffline(); });
    // A derived kind's items land here, after the general clip items and before the autoframe,
    // clip speed and effect parts.
    addAdditionalMenuItems();

    // Whether the autoframe item exists is settled once, from what the finder reports for this
    // clip while the menu is built. Its callback only answers whether this widget is the sole one
    // selected.
    AutoframeCandidateFinder finder;
    finder.addQuery(m_media);
    if (!finder.getResults().empty()) {
        addMenuSeparator();
        addMenuItem(
            localized("Apply Autoframe"), [this] { applyAutoframe(); },
            [this] { return onlyWidgetSelected(); });
    }

    addMenuSeparator();
    m_clipSpeedMenuItem = addMenuItem(localized("Enable Clip Speed"), [this] { toggleClipSpeed(); }, {});
    // Replaces the title just given with "Add Clip Speed" or "Remove Clip Speed", according to the
    // clip's attribute.
    updateClipSpeedTitle();
    if (captionable(m_media)) {
        m_captionsMenuItem = addMenuItem(localized("Remove Captions"), [this] { modifyCaptions(); }, {});
        updateCaptionsTitle();
    }
    // Kept as the anchor for "Copy FX", which updateEffectSection() inserts right after it and so
    // above "Paste FX". Both this separator and "Paste FX" stay when the clip has no effects.
    m_pasteFxSeparator = addMenuSeparator();
    addMenuItem(
        localized("Paste FX"), [this] { pasteFilters(); }, [this] { return canPasteFilters(); });
}

void MediaWidget::updateMenuBeforeOpening(MouseEvent* /*event*/) {
    // Every step asks the controller; without one the menu stays as it is.
    if (!m_mediaController || !m_initialized)
        return;
    // Opening the menu on an unselected clip replaces the selection with that clip, while opening
    // it on a selected one leaves the other selected clips alone.
    if (!m_mediaController->isMediaSelected(m_media))
        m_mediaController->deselectAll();
    m_mediaController->selectMedia(m_media);

    updateCaptionsTitle();
    updateClipSpeedTitle();
    updateSplitItem();
    updateEffectSection();

    // Needs no null test, unlike the clip speed and captions items, since addMenuItems() creates
    // this item for every kind of clip.
    m_propertiesMenuItem->setTitle(
        localized(m_mediaController->isPropertiesVisible() ? "Hide Properties" : "Show Properties"));
    m_mediaController->updateMediaWidgetMenuBeforeOpening(this);
}

void MediaWidget::updateClipSpeedTitle() {
    if (!m_clipSpeedMenuItem)
        return;
    bool const hasClipSpeed = ClipSpeedUtil::clipSpeedAttributeForMedia(m_media)->value();
    m_clipSpeedMenuItem->setTitle(localized(hasClipSpeed ? "Remove Clip Speed" : "Add Clip Speed"));
}

void MediaWidget::updateCaptionsTitle() {
    if (!m_captionsMenuItem)
        return;
    auto const clip = captionable(m_media);
    if (!clip)
        return;
    // The number of key frames decides, so a captions object holding none still gives "Add
    // Captions".
    bool const hasCaptions = clip->captions()->numKeyFrames() > 0;
    m_captionsMenuItem->setTitle(localized(hasCaptions ? "Remove Captions" : "Add Captions"));
}

void MediaWidget::updateSplitItem() {
    long long const playhead = m_mediaController->playheadTime();
    auto const range = m_media->trackRange();
    // Both comparisons are strict, so the clip's edges do not count as inside. For a range from
    // 100 to 200, a playhead at 100 or 200 gives no split item, while 101 and 199 do.
    bool const inside = range.start() < playhead && playhead < range.end();
    // The pointer doubles as the record of whether the item is in the menu. Repeated openings with
    // the playhead inside therefore add it once, and clearing it on removal lets a later opening
    // add it again.
    if (!m_splitMenuItem && inside) {
        m_splitMenuItem = addMenuItemAfterMenuItem(menuItemAtIndex(2), localized("Split at Playhead"),
                                                   [this] {
                                                       if (m_mediaController)
                                                           m_mediaController->splitMedia(m_media);
                                                   },
                                                   {});
    } else if (m_splitMenuItem && !inside) {
        removeMenuItem(m_splitMenuItem);
        m_splitMenuItem = nullptr;
    }
}

// Brings the effect items in line with the clip by difference, not by rebuilding. m_fxSeparator
// stands for the whole group: it is set when the first effect appears and cleared when the last
// one is gone.
void MediaWidget::updateEffectSection() {
    auto const& effects = effectsOf(*m_media);
    bool const hasEffects = effects.numEffects() > 0;

    if (hasEffects && !m_fxSeparator) {
        m_copyFxMenuItem =
            addMenuItemAfterMenuItem(m_pasteFxSeparator, localized("Copy FX"), [this] { copyFilters(); }, {});
        m_fxSeparator = addMenuSeparator();
        m_removeAllFxMenuItem = addMenuItem(localized("Remove All FX"), [this] { removeAllFilters(); }, {});
    }

    bool const drawerOpen = m_mediaController->isEffectDrawerOpen(m_media);
    // The item is offered only while the drawer is closed, and needs the separator as its anchor.
    // If the last effect has just gone, the old separator is still there, so the item may be added
    // here and taken out again further down.
    if (!drawerOpen && !m_editFxMenuItem && m_fxSeparator) {
        m_editFxMenuItem =
            addMenuItemAfterMenuItem(m_fxSeparator, localized("Edit FX"),
                                     [this] {
                                         if (m_mediaController)
                                             m_mediaController->setIsEffectDrawerOpenForMedia(m_media, true);
                                     },
                                     {});
    } else if (drawerOpen && m_editFxMenuItem) {
        removeMenuItem(m_editFxMenuItem);
        m_editFxMenuItem = nullptr;
    }

    // Effects are compared by pointer, not by name. The map's shared pointers keep a listed effect
    // alive until its item is removed, so a new effect cannot turn up at the same address and be
    // taken for the old one.
    std::set<EffectPtr> present;
    for (int index = 0; index < effects.numEffects(); ++index) {
        EffectPtr const effect = effects.effectAtIndex(index);
        present.insert(effect);
        if (m_listedEffects.count(effect))
            continue;
        // New items go to the end of the menu, so their order is that of first sight. With A and B
        // listed, a C put in at index 0 of the clip still shows after B.
        m_listedEffects[effect] =
            addMenuItem(removeTitle(*effect), [this, effect] { removeFilter(effect); }, {});
    }

    if (!hasEffects && m_fxSeparator) {
        removeMenuItem(m_fxSeparator);
        // "Edit FX" is absent while the drawer is open; the other three items of the group are
        // created together and so are all present.
        if (m_editFxMenuItem)
            removeMenuItem(m_editFxMenuItem);
        removeMenuItem(m_removeAllFxMenuItem);
        removeMenuItem(m_copyFxMenuItem);
        m_fxSeparator = nullptr;
        m_editFxMenuItem = nullptr;
        m_removeAllFxMenuItem = nullptr;
        m_copyFxMenuItem = nullptr;
    }

    // Drops the items of effects no longer on the clip; with no effects left, that is every entry.
    // The menu item is removed before its entry because erase() invalidates the iterator that
    // leads to it, and erase() supplies the next position.
    for (auto listed = m_listedEffects.begin(); listed != m_listedEffects.end();) {
        if (present.count(listed->first)) {
            ++listed;
            continue;
        }
        removeMenuItem(listed->second);
        listed = m_listedEffects.erase(listed);
    }
}

// --- actions ---------------------------------------------------------------------------------

void MediaWidget::deleteMedia() {
    if (m_mediaController)
        m_mediaController->deleteMedia(m_media, false);
}

void MediaWidget::rippleDeleteMedia() {
    if (m_mediaController)
        m_mediaController->deleteMedia(m_media, true);
}

bool MediaWidget::canAddTOCEntryToMedia() const {
    return m_mediaController && m_mediaController->canAddTOCEntryToMedia(m_media);
}

void MediaWidget::addTOCEntryToMedia() {
    if (m_mediaController)
        m_mediaController->addTOCEntryToMedia(m_media);
}

void MediaWidget::toggleMediaProperties() {
    if (m_mediaController)
        m_mediaController->toggleMediaProperties(m_media);
}

// The clip hands its source to the dispatcher, and a clip that yields none makes this do nothing.
// The controller is not involved; the derived kind carries out the search.
void MediaWidget::bringMediaOnline() {
    VtMediaLib::SourceForMediaDispatcher sources;
    m_media->receiveDispatcher(&sources);
    if (auto source = sources.source())
        bringSourceOnline(std::move(source));
}

bool MediaWidget::onlyWidgetSelected() const {
    return m_mediaController && m_mediaController->isOnlyWidgetSelected(const_cast<MediaWidget*>(this));
}

void MediaWidget::applyAutoframe() {
    if (m_mediaController)
        m_mediaController->applyAutoframe(m_media);
}

void MediaWidget::toggleClipSpeed() {
    if (!m_mediaController)
        return;
    // The attribute is read after this call and so gives the new state: switching clip speed off
    // leaves the drawer as it was.
    m_mediaController->toggleClipSpeed(m_media);
    // Switching clip speed on opens the drawer, where its bar lives.
    if (ClipSpeedUtil::clipSpeedAttributeForMedia(m_media)->value())
        m_mediaController->setIsEffectDrawerOpenForMedia(m_media, true);
}

void MediaWidget::modifyCaptions() {
    if (m_mediaController)
        m_mediaController->modifyCaptions(m_media);
    // The same command adds and removes captions, so the title is worked out again from the clip.
    updateCaptionsTitle();
}

bool MediaWidget::canPasteFilters() const {
    return m_mediaController && m_mediaController->canPasteFilters(m_media);
}

void MediaWidget::pasteFilters() {
    if (m_mediaController)
        m_mediaController->pasteFilters();
}

// Copies one effect per name, the first in the clip's order. Effects named Blur, Glow, Blur give
// the first Blur and Glow, because insert() reports success only for a name not seen before.
void MediaWidget::copyFilters() {
    if (!m_mediaController)
        return;
    auto const& effects = effectsOf(*m_media);
    std::list<EffectPtr> firstOfEachName;
    std::set<std::string> names;
    for (int index = 0; index < effects.numEffects(); ++index) {
        EffectPtr const effect = effects.effectAtIndex(index);
        if (names.insert(effect->name()).second)
            firstOfEachName.push_back(effect);
    }
    m_mediaController->copyFilters(firstOfEachName);
}

// Names no clip to the controller, unlike removeFilter(), which passes both the effect and this
// clip.
void MediaWidget::removeAllFilters() {
    if (m_mediaController)
        m_mediaController->removeAllFilters();
}

void MediaWidget::removeFilter(EffectPtr const& effect) {
    if (m_mediaController)
        m_mediaController->removeFilterFromMedia(effect, m_media);
}

void MediaWidget::separateVideoAudio() {
    if (m_mediaController)
        m_mediaController->separateVideoAudio(m_media, m_media);
}

} // namespace VtEditor
