#include "datatypes/Observer.h"

#include "datatypes/NotifyDelay.h"

namespace VtMediaLib {

Observer::~Observer() {
    NotifyDelay::removeObserver(this);
}

} // namespace VtMediaLib
