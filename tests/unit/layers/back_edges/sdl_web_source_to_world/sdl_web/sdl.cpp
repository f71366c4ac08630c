// The page's SDL layer reaching into the program it runs, for the layer check to reject.
#include "world/world.h"
