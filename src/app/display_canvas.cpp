// The video driver on a web page, built there in place of display.cpp: there is one, the
// page's canvas, and it is always there.
#include "app/display.h"

const char* choose_video_driver()
{
    return nullptr;
}
