#pragma once

namespace eng {

// Intrusive reference count shared by every engine object.
// An object starts with one reference owned by its creator; `autorelease` hands that
// reference to the pool, which gives it back at the end of the current frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return references_; }

protected:
    Ref() = default;

private:
    unsigned references_ = 1;
};

} // namespace eng
