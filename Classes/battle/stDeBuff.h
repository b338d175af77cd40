#pragma once

#include "battle/stBuff.h"

// A debuff carries exactly a buff's record; units keep the two in separate maps.
using stDeBuff = stBuff;
