/*
 * Adapts callbacks of several shapes to one signature taking a node and a data pointer, and calls
 * the result on update. Member handlers come through createForMember, which insists on a target,
 * while plain functions pass a null holder.
 */
#include "actions/CallbackAction.h"

#include "base/Create.h"
#include "base/Log.h"

namespace eng {

CallbackAction* CallbackAction::create(std::function<void()> callback) {
    // The emptiness test has to come before wrapping, since a lambda around an empty function
    // counts as a valid Callback and would get past init.
    if (!callback) {
        return createWith(nullptr, Callback(), nullptr);
    }
    return createWith(
        nullptr, [callback = std::move(callback)](Node*, void*) { callback(); }, nullptr);
}

CallbackAction* CallbackAction::create(std::function<void(Node*)> callback) {
    if (!callback) {
        return createWith(nullptr, Callback(), nullptr);
    }
    return createWith(
        nullptr, [callback = std::move(callback)](Node* node, void*) { callback(node); }, nullptr);
}

CallbackAction* CallbackAction::create(std::function<void(Node*, void*)> callback, void* data) {
    return createWith(nullptr, std::move(callback), data);
}

CallbackAction* CallbackAction::createForMember(Ref* target, Callback callback, void* data) {
    if (!target) {
        Log::write("CallbackAction: member handler without a target");
        return nullptr;
    }
    return createWith(target, std::move(callback), data);
}

CallbackAction* CallbackAction::createWith(Ref* holder, Callback callback, void* data) {
    return createAutoreleased<CallbackAction>(holder, std::move(callback), data);
}

bool CallbackAction::init(Ref* holder, Callback callback, void* data) {
    if (!callback) {
        Log::write("CallbackAction: no call-back given");
        return false;
    }
    // The callback of a member handler captures only a raw pointer to its object; this reference
    // is what keeps that object alive.
    holder_ = holder;
    callback_ = std::move(callback);
    data_ = data;
    return true;
}

void CallbackAction::update(float) {
    callback_(target_, data_);
}

// The same holder is passed on, so the copied callback's raw pointer stays valid for the clone
// too.
CallbackAction* CallbackAction::clone() const {
    return createWith(holder_.get(), callback_, data_);
}

} // namespace eng
