// The speed of the selected clips as their scalar (1 normal, 2 half speed), and their length on the
// timeline as minutes, seconds and frames. Changing either stretches the clips, never into the next
// clip of a track; a reset returns every clip to normal speed and makes room for it. Main thread.
#pragma once

#include "editor/qt/properties/CocoaParameterProperty.h"

namespace VtEditor {

class ClipSpeedProperty : public MediaProperty {
public:
    explicit ClipSpeedProperty(PropertyPanelController* panel);

    QVariant valueForMedia(MediaConstPtr const& clip) override;
    // Its writes do more than set the number it shows.
    bool clipHoldsValue(MediaConstPtr const&, QVariant const&) override { return false; }
    QVariant defaultValueForMedia(MediaConstPtr const&) override { return 1.0; }
    void updateDefaultValueForMedia(MediaConstPtr const&) override {}
    bool shouldStopPlaybackOnChange() const override { return true; }
    // Scalars stay within 0.001 and 1000; nothing is refused but an empty proposal.
    bool validateValue(QVariant& value) override;
    bool addCommandToList(ZuMediaLib::CommandListCmd& list, QVariant const& value,
                          MediaConstPtr const& clip) override;
    void resetValue() override;

    // Ticks per second for the length fields: the project's edit rate, rounded (30 at 30000/1001).
    long long ticksPerSecond() const;
    // The length of the longest selected clip.
    void grabDuration(long long& minutes, long long& seconds, long long& frames);
    void updateDuration(int minutes, int seconds, int frames);
};

} // namespace VtEditor
