#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

// Base of every reference-counted engine object. Objects start with a count of zero and are
// owned by RefPtr handles; the last handle to go deletes the object. Not thread-safe: engine
// objects live on the engine thread.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    [[nodiscard]] std::uint32_t referenceCount() const { return m_references; }

protected:
    Ref() = default;
    virtual ~Ref() { assert(m_references == 0 && "a referenced object was deleted"); }

private:
    template <typename T>
    friend class RefPtr;

    void retain() { ++m_references; }
    void release() {
        assert(m_references > 0);
        if (--m_references == 0) delete this;
    }

    std::uint32_t m_references = 0;
};

// An owning handle to a Ref. Copying shares ownership; the object lives while any handle does.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Takes a share of `object` (which may be held by other handles already).
    explicit RefPtr(T* object) : m_object(object) { retainObject(); }
    RefPtr(const RefPtr& other) : m_object(other.m_object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : m_object(other.get()) { retainObject(); }
    template <typename U>
    RefPtr(RefPtr<U>&& other) noexcept : m_object(other.detach()) {}
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    [[nodiscard]] T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset() { RefPtr().swapWith(*this); }

    // Gives up this handle's share without releasing it; for moving between handle types.
    T* detach() { return std::exchange(m_object, nullptr); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.m_object == b.m_object; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.m_object == b; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.m_object == nullptr; }

private:
    void swapWith(RefPtr& other) { std::swap(m_object, other.m_object); }
    void retainObject() {
        if (m_object) static_cast<Ref*>(m_object)->retain();
    }
    void releaseObject() {
        if (m_object) static_cast<Ref*>(m_object)->release();
    }

    T* m_object = nullptr;
};

// Creates a T owned by the returned handle.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

// A handle of a derived type, or null when `p` is not a U.
template <typename U, typename T>
RefPtr<U> refCast(const RefPtr<T>& p) {
    return RefPtr<U>(dynamic_cast<U*>(p.get()));
}

}  // namespace engine
