/*
 * Builds the display labels of the preset video sizes; both list functions walk the same preset
 * table, so their labels keep its order.
 */
#include "zonecommon/video/VideoHelpers.h"

#include <cmath>

namespace Zonecommon {

std::vector<QSizeF> VideoHelpers::dimensionsPresets() {
    return {{320, 240}, {640, 480}, {1280, 720}, {1920, 1080}};
}

QString VideoHelpers::dimensionLabelForSize(QSizeF size) {
    auto const width = static_cast<long long>(std::trunc(size.width()));
    auto const height = static_cast<long long>(std::trunc(size.height()));
    QString label = QStringLiteral("%1 x %2").arg(width).arg(height);
    // The ratio goes by the size as given, not by the truncated numbers: 640.5 x 480 reads "640 x
    // 480" with no ratio.
    if (size == QSizeF(320, 240) || size == QSizeF(640, 480))
        label += QStringLiteral(", 4:3");
    else if (size == QSizeF(1280, 720) || size == QSizeF(1920, 1080))
        label += QStringLiteral(", 16:9");
    // The texts are their own English keys; there is no translation table to look them up in.
    return label;
}

QStringList VideoHelpers::dimensionsLabels() {
    QStringList labels;
    for (QSizeF size : dimensionsPresets())
        labels << dimensionLabelForSize(size);
    return labels;
}

QStringList VideoHelpers::dimensionsLabelsForScreenSize(QSizeF screenSize) {
    QStringList labels;
    for (QSizeF size : dimensionsPresets())
        if (size.width() <= screenSize.width() && size.height() <= screenSize.height())
            labels << dimensionLabelForSize(size);
    return labels;
}

} // namespace Zonecommon
