/*
 * Has NotifyDelay detach the dying observer from subjects awaiting delivery.
 */
#include "medialib/datatypes/Observer.h"

#include "medialib/datatypes/NotifyDelay.h"

namespace VtMediaLib {

Observer::~Observer() {
    NotifyDelay::removeObserver(this);
}

} // namespace VtMediaLib
