/*
 * Turns a call into text: describe() extends name() with the arguments, as in "(2, true)", or "()"
 * when there are none.
 */
#include "java/JavaCall.h"

namespace eng {

std::string JavaCall::name() const { return className + "." + method + signature; }

std::string JavaCall::describe() const {
    std::string line = name() + " (";
    for (std::size_t i = 0; i < args.size(); ++i) {
        line += (i ? ", " : "") + args[i].describe();
    }
    return line + ")";
}

} // namespace eng
