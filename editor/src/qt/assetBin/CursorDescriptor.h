// A cursor or click effect of the asset bin: its type tells the cursor effects (3), the left-click
// (4) and the right-click effects (5) apart, and the cursor category filters on the cursor type
// (type minus 3). Main thread only.
#pragma once

#include "editor/qt/assetBin/EffectsDescriptor.h"

namespace VtEditor {

class CursorDescriptor : public EffectsDescriptor {
public:
    CursorDescriptor() = default;
    explicit CursorDescriptor(std::int32_t type) { setType(type); }

    // 4 when the identifier contains "Left", else 5 when it contains "Right", else 3.
    static std::int32_t typeForName(std::string const& effectIdentifier);
    std::int32_t cursorType() const { return type() - AssetType::cursorEffect; }

    // The identifier, its preview movie, its icon and the type for its name.
    bool handleName(std::string const& effectIdentifier) override;
    std::shared_ptr<EffectsDescriptor> copy() const override;

    QImage binBackgroundTile() const override;
    QString description() const override;
};

} // namespace VtEditor
