// A world source that reaches into the layer just above, for the layer check to reject.
#include "view/cast_ray.h"
