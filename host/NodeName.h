#pragma once

#include <string>

namespace eng {
class Node;
}

// The class name of a node as the transcript shows it ("TitleScene", "eng::Scene").
std::string NodeName(const eng::Node& node);
