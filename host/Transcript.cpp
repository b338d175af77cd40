/*
 * Writes each event as one line headed by the current frame.
 */
#include "Transcript.h"

void Transcript::write(const std::string& event) {
    out_ << "frame " << frame_ << ": " << event << "\n";
}
