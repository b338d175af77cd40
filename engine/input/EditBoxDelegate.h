#pragma once

#include <string>

namespace eng {

class EditBox;

// Told of what the user does in an edit box: the text changed by typing, the return key pressed.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

} // namespace eng
