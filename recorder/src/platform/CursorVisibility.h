// Whether the system shows the cursor now. The display layer answers; without one the cursor counts
// as shown. Any thread.
#pragma once

namespace KryCapture::platform {

bool cursorIsVisible();

} // namespace KryCapture::platform
