// Edits the export tests make to real clips of a project: a fade in of the opacity over the clip's
// first ticks, and the picture scaled about its centre. Through the project's handler, as a user's.
#pragma once

#include "support/RealClipKinds.h"

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace VtRenderLibTest {

void setOpacityFadeIn(VtTest::RealKindsProject& project, std::shared_ptr<VtMediaLib::Media> const& media,
                      long long length);
void setScale(VtTest::RealKindsProject& project, std::shared_ptr<VtMediaLib::Media> const& media,
              double scale);

} // namespace VtRenderLibTest
