#include "exceptions/VtMediaLibException.h"
