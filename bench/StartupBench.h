#pragma once

// Starts the wizard and a bare Qt Widgets window `starts` times each, turn
// about, offscreen, and prints the median time from the start of the process
// to the end of its first paint, wall clock and processor time, and the
// wizard's figures as multiples of the bare window's.
void benchStartup(int starts);
