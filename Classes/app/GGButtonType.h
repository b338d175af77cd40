#pragma once

// The number of a common button style: its pictures are the sprite frames
// "common_button_" + two digits of (type + 1) + "_n.png" / "_c.png" / "_d.png".
// Popups use 7; screens pick others from their own tables.
using GGButtonType = int;
