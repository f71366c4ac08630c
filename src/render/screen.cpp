#include "render/screen.h"

SDL_Surface* screen = nullptr;
