/*
 * Runs a stored callback with the current target and a data pointer. The create forms wrap their
 * function into that one signature and meet in createWith, and init turns down an empty callback.
 */
#include "actions/CallFunc.h"

#include "base/Create.h"
#include "base/Log.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> callback) {
    // Wrapping an empty function in the lambda would give a non-empty Callback that passes the
    // check in init and throws when called, so an empty one is passed on instead.
    if (!callback) {
        return createWith(nullptr, Callback(), nullptr);
    }
    return createWith(
        nullptr, [callback = std::move(callback)](Node*, void*) { callback(); }, nullptr);
}

CallFunc* CallFunc::create(std::function<void(Node*)> callback) {
    if (!callback) {
        return createWith(nullptr, Callback(), nullptr);
    }
    return createWith(
        nullptr, [callback = std::move(callback)](Node* node, void*) { callback(node); }, nullptr);
}

CallFunc* CallFunc::create(std::function<void(Node*, void*)> callback, void* data) {
    return createWith(nullptr, std::move(callback), data);
}

CallFunc* CallFunc::createForMember(Ref* target, Callback callback, void* data) {
    if (!target) {
        Log::write("CallFunc: member handler without a target");
        return nullptr;
    }
    return createWith(target, std::move(callback), data);
}

CallFunc* CallFunc::createWith(Ref* holder, Callback callback, void* data) {
    return createAutoreleased<CallFunc>(holder, std::move(callback), data);
}

bool CallFunc::init(Ref* holder, Callback callback, void* data) {
    if (!callback) {
        Log::write("CallFunc: no call-back given");
        return false;
    }
    holder_ = holder;
    callback_ = std::move(callback);
    data_ = data;
    return true;
}

void CallFunc::update(float) {
    callback_(target_, data_);
}

// The clone gets its own copy of the callback but shares the holder and whatever data_ points to.
CallFunc* CallFunc::clone() const {
    return createWith(holder_.get(), callback_, data_);
}

} // namespace eng
