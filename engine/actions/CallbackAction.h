#pragma once

#include "actions/Action.h"
#include "base/RefPtr.h"

#include <functional>
#include <type_traits>

namespace eng {

// Calls back when reached: a plain function, one given the node the action runs on, or one
// given the node and a data pointer; or a member handler of the same three shapes on a target
// object, which the action retains for as long as it exists (clones retain it too), so the
// handler's object outlives any call made through it.
class CallbackAction : public ActionInstant {
public:
    using Callback = std::function<void(Node* node, void* data)>;

    static CallbackAction* create(std::function<void()> callback);
    static CallbackAction* create(std::function<void(Node*)> callback);
    static CallbackAction* create(std::function<void(Node*, void*)> callback, void* data);

    template <class T, class U> static CallbackAction* create(T* target, void (U::*handler)()) {
        U* self = checkedTarget<T, U>(target);
        return createForMember(
            target, [self, handler](Node*, void*) { (self->*handler)(); }, nullptr);
    }
    template <class T, class U> static CallbackAction* create(T* target, void (U::*handler)(Node*)) {
        U* self = checkedTarget<T, U>(target);
        return createForMember(
            target, [self, handler](Node* node, void*) { (self->*handler)(node); }, nullptr);
    }
    template <class T, class U>
    static CallbackAction* create(T* target, void (U::*handler)(Node*, void*), void* data) {
        U* self = checkedTarget<T, U>(target);
        return createForMember(
            target, [self, handler](Node* node, void* d) { (self->*handler)(node, d); }, data);
    }

    // `holder` (may be null) is retained; fails without a callback.
    bool init(Ref* holder, Callback callback, void* data);

    void update(float t) override;
    CallbackAction* clone() const override;
    // A call-back is the same played backwards.
    CallbackAction* reverse() const override { return clone(); }

    Ref* getHandlerTarget() const { return holder_.get(); }

private:
    template <class T, class U> static U* checkedTarget(T* target) {
        static_assert(std::is_base_of_v<Ref, T>, "the handler's target must be a Ref");
        static_assert(std::is_base_of_v<U, T>, "the handler must belong to the target's class");
        return target;
    }
    // Null (and a log line) for a null target.
    static CallbackAction* createForMember(Ref* target, Callback callback, void* data);
    static CallbackAction* createWith(Ref* holder, Callback callback, void* data);

    RefPtr<Ref> holder_;
    Callback callback_;
    void* data_ = nullptr;
};

} // namespace eng
