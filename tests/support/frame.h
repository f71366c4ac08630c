// A whole picture as the tests compare it: 0xRRGGBB, row by row from the top left, the same
// kind of picture the picture maker draws.
#pragma once

#include "image.h"

using Frame = Image;
