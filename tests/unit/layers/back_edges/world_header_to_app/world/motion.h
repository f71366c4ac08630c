// A world header that reaches into the shell, for the layer check to reject.
#pragma once

#include "app/controls.h"
