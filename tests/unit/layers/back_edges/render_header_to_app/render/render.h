// A render header that reaches into the layer just above, for the layer check to reject.
#pragma once

#include "app/controls.h"
