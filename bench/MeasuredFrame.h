#pragma once

// One director frame, the step a frame benchmark times. Out of line (a file of its own), so that
// `valgrind --tool=callgrind --toggle-collect='MeasuredFrame()'` counts the measured frames alone.
void MeasuredFrame();
