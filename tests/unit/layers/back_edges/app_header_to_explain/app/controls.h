// A shell header that reaches across into the explanations, which it does not stand on,
// for the layer check to reject.
#pragma once

#include "explain/plan_palette.h"
