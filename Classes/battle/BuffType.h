#pragma once

// The type bits of a buff or debuff entry; one entry carries one bit.
enum _kBuffType : long {
    // Heal over time (buff) or damage over time (debuff).
    kBuffType_OverTime = 0x1,
    // The step of the walk is multiplied by the entry's value.
    kBuffType_Speed = 0x10000,
    // Debuff only: the unit floats in a bubble and does not move.
    kBuffType_Restraint = 0x100000,
};
