#include "medialib/exceptions/VtMediaLibException.h"
