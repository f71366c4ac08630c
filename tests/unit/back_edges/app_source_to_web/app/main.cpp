// A shell source that reaches into the page's layer, for the layer check to reject.
#include "web/exports.h"
