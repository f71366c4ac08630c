// A shell source that reaches into the page's exports, for the layer check to reject.
#include "page/json.h"
