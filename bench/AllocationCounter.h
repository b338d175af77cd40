#pragma once

// Counts the program's heap allocations (every form of global operator new), so that a benchmark can
// report how many one step of the code under test makes.
namespace AllocationCounter {

long Count();

} // namespace AllocationCounter
