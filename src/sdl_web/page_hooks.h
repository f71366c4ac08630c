// Where the page's module meets its SDL layer: four hooks the module sets once, before the
// program's first frame, and the key levels it sets through them. In each frame the SDL layer
// calls them in the program's own order:
//   1. SDL_GetKeyState, as read_controls samples the keys: the key-sample hook, with the key
//      table, sets the arrows' levels the frame is to take; the program then reads them.
//   2. SDL_UpdateRect, the present: the frame-source hook is asked what the frame was drawn
//      from, as a count; a frame drawn from what the one before was is that frame again, and is
//      neither compared nor copied.
//   3. SDL_Delay, the frame loop's sleep: the pace hook is asked once how many times to sleep
//      the delay's own time, then the hold hook after each, whether to wait on, yielding to the
//      browser, until it answers false.
// Between frames nothing is called: the page's key presses are the module's to keep until the
// next sample.
#pragma once

#include <cstdint>

// Sets the level of a key (an index of SDL_GetKeyState's table, 0..SDLK_LAST - 1; others are
// ignored), as the key-sample hook does: the frame's sample reads it.
void set_page_key(int key, bool down);

// The key-sample hook, called with the key table (indexed by key symbol) each time the program
// samples it, before the program reads it.
void on_key_sample(void (*hook)(std::uint8_t* keys));

// The pace hook: how many times the program sleeps the delay's own time, 0 or more. Without
// it, once.
void on_pace(int (*ticks)());

// The frame-source hook: a count that changes whenever what the frame is drawn from changes.
// Without it, every frame is compared with the one before.
void on_frame_source(long (*count)());

// The hold hook: whether the program is to wait in its frame's delay.
void on_delay(bool (*holds)());

// Milliseconds the program last asked SDL_Delay for.
std::uint32_t last_delay_ms();
