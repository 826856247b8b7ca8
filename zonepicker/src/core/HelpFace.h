// One face of the selection's help panel, drawn on the dark rounded heads-up fill: the expanded face
// lists the keys, the closed face says how to open it. A face may be shown scaled (the expanded one is
// shrunk on small screens); the scale applies to its natural size, never on top of an earlier one.
// Owned by the help panel once shown there; main thread only.
#pragma once

#include "zonecommon/hud/RoundedHUDView.h"

#include <QStringList>

namespace Zonepicker {

class HelpFace : public Zonecommon::RoundedHUDView {
public:
    static HelpFace* expanded(bool videoMode);
    static HelpFace* closed(bool videoMode);

    QSize naturalSize() const { return m_naturalSize; }
    void setNaturalSize(QSize size);
    double scale() const { return m_scale; }
    void setScale(double scale);

    // The word in the size-guide line: what the key "g" does next ("off" or "on").
    QString guideToggleText() const { return m_guideToggle; }
    void setGuideToggleText(QString text);
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HelpFace(QStringList lines, bool guideLine, QSize naturalSize);

    QStringList m_lines;
    bool m_guideLine;
    QString m_guideToggle = QStringLiteral("off");
    QSize m_naturalSize;
    double m_scale = 1.0;
};

} // namespace Zonepicker
