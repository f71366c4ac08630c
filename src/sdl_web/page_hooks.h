// What the page sets in its SDL layer between two frames: the key table the program samples,
// and what paces and holds the program in its frame's delay; and what it learns there of each frame.
#pragma once

#include <cstdint>

// Sets the level of a key (an index of SDL_GetKeyState's table, 0..SDLK_LAST - 1; others are
// ignored): the next frame's sample sees it, whatever else the browser reports in between.
void set_page_key(int key, bool down);

// Has ticks asked once in each frame's delay how many times the program sleeps the delay's own
// time there, 0 or more: the page's pace. Without it, once.
void on_pace(int (*ticks)());

// Has holds asked in each frame's delay, after the delay's own time, whether the program is
// to wait there; it waits, yielding to the browser, until holds answers false.
void on_delay(bool (*holds)());

// Has hook called with the key table (indexed by key symbol) each time the program samples
// it, at the start of a frame, before the program reads it; the hook may set its levels.
void on_key_sample(void (*hook)(std::uint8_t* keys));

// Milliseconds the program last asked SDL_Delay for.
std::uint32_t last_delay_ms();
