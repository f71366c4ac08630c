// What the page sets in its SDL layer between two frames: the key table the program samples,
// and whether the program waits in its frame's delay; and what it learns there of each frame.
#pragma once

#include <cstdint>

// Sets the level of a key (an index of SDL_GetKeyState's table, 0..SDLK_LAST - 1; others are
// ignored): the next frame's sample sees it, whatever else the browser reports in between.
void set_page_key(int key, bool down);

// Holds the program between frames, in its frame's delay, or lets it go on.
void set_page_paused(bool paused);

// While paused, lets exactly one more frame through.
void step_page_frame();

// Has hook called with the key table (indexed by key symbol) each time the program samples
// it, at the start of a frame, before the program reads it; the hook may set its levels.
void on_key_sample(void (*hook)(std::uint8_t* keys));

// Milliseconds the program last asked SDL_Delay for.
std::uint32_t last_delay_ms();
