// Edge function that spins a clip by whole turns through its edge (used on
// "rotation2", in radians): +1 turn for a clip's start, -1 for its end in the
// editor's preset. A value owned by its EdgeModification; execute may run on
// any reading thread.
#pragma once

#include "medialib/edgemods/AuxEdgeModInfo.h"
#include "medialib/edgemods/EdgeModFunc.h"

#include <cstdint>
#include <optional>

namespace VtMediaLib {

class RotateFunc : public EdgeModFunc {
public:
    explicit RotateFunc(std::int32_t numRotations);

    RotateFunc* clone() const override;
    // v plus numRotations full turns times the progress.
    double execute(SafeRational progress, double value) const override;
    std::string ident() const override;
    // Kept, though a rotation needs no context.
    void setAuxInfo(AuxEdgeModInfo const& info) override;

    std::int32_t numRotations() const { return m_numRotations; }

    void xmlAttributes(XMLOptions& options) const override;

private:
    std::optional<AuxEdgeModInfo> m_context;
    std::int32_t m_numRotations;
};

} // namespace VtMediaLib
