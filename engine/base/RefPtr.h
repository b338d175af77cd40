/*
 * Owns one reference to the object it holds: taken on construction or copy, handed over by a move,
 * given back on destruction. Null is allowed and counts nothing.
 */
#pragma once

#include <utility>

namespace eng {

// Holder that retains what it points at; the counting rules are those of Ref.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference beside the creator's, so a new object goes from 1 to 2 and the creator
    // still has its own to give back.
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { releaseObject(); }

    // The parameter holds the new object before the old one is released with it, so
    // self-assignment works.
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(object_, other.object_); }

private:
    void retainObject() {
        if (object_) {
            object_->retain();
        }
    }
    void releaseObject() {
        if (object_) {
            object_->release();
        }
    }

    T* object_ = nullptr;
};

template <class T> bool operator==(const RefPtr<T>& a, const T* b) { return a.get() == b; }
template <class T> bool operator!=(const RefPtr<T>& a, const T* b) { return a.get() != b; }

} // namespace eng
