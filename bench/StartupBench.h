#pragma once

// Starts the wizard, a bare Qt Widgets window and the same window showing one
// line of text `starts` times each, turn about, offscreen, and prints for
// each the median time from the start of the process to the end of its first
// paint, wall clock and processor time, and the wizard's figures as multiples
// of the two references'.
void benchStartup(int starts);
