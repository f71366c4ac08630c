// A view header that reaches up into the SDL drawing, for the layer check to reject.
#pragma once

#include "render/render.h"
