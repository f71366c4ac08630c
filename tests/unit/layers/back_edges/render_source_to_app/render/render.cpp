// A render source that reaches into the shell, for the layer check to reject.
#include "app/video.h"
