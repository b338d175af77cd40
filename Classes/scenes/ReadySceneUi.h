#pragma once

#include <string>

namespace eng {
class Node;
class Sprite;
} // namespace eng
class GGGameData;
struct AccountInfo;

// Small steps the ready scene and its pages all take.
namespace ready_ui {

GGGameData* Data();
AccountInfo& Account();
// An interface sound (category 0) by its index.
void PlayUi(int index);
bool IsTutorialShowing();
// A frame name of one number ("item_thumb_%02d.png").
std::string Frame(const char* format, int number);
// Shows a loaded frame on the sprite; nothing without the sprite or the frame.
void SetFrame(eng::Sprite* sprite, const std::string& frame);
void SetChildVisible(eng::Node* parent, int tag, bool visible);

} // namespace ready_ui
