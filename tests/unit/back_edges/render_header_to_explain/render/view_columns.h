// A view header that reaches up into the explanations, for the layer check to reject.
#pragma once

#include "explain/ray_inspection.h"
