// The four standard video sizes the region selection offers as presets, and their display labels
// ("1280 x 720, 16:9"). Stateless; any thread.
#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace Zonecommon {

class VideoHelpers {
public:
    // 320 x 240, 640 x 480, 1280 x 720, 1920 x 1080, in that order.
    static std::vector<QSizeF> dimensionsPresets();
    // "w x h" of the whole numbers toward zero, with ", 4:3" or ", 16:9" for a preset size.
    static QString dimensionLabelForSize(QSizeF size);
    static QStringList dimensionsLabels();
    // The labels of the presets that fit the screen in both width and height, in preset order.
    static QStringList dimensionsLabelsForScreenSize(QSizeF screenSize);
};

} // namespace Zonecommon
