// Owners of objects that copy by cloning, so that a class holding them needs no copy constructor of its own.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "foundation/objects/object.h"

namespace murvel {

// A std::unique_ptr that can be copied. It may be null.
template <typename T>
class OwnedPtr : public std::unique_ptr<T> {
public:
    OwnedPtr() = default;
    OwnedPtr(std::nullptr_t) {}
    template <typename Derived>
    OwnedPtr(std::unique_ptr<Derived>&& object) : std::unique_ptr<T>(std::move(object)) {}
    OwnedPtr(const OwnedPtr& other) : std::unique_ptr<T>(CloneObject(other.get())) {}
    OwnedPtr(OwnedPtr&&) noexcept = default;
    OwnedPtr& operator=(const OwnedPtr& other) {
        *this = OwnedPtr(other);
        return *this;
    }
    OwnedPtr& operator=(OwnedPtr&&) noexcept = default;
    ~OwnedPtr() = default;
};

// A vector of owned objects; null elements stay null in a copy. CVersionArchive::ObjectArray stores it.
template <typename T = QIVObject>
class QIVObArray : public std::vector<std::unique_ptr<T>> {
public:
    QIVObArray() = default;
    QIVObArray(const QIVObArray& other) : std::vector<std::unique_ptr<T>>() {
        this->reserve(other.size());
        for (const auto& element : other) {
            this->push_back(CloneObject(element.get()));
        }
    }
    QIVObArray(QIVObArray&&) noexcept = default;
    QIVObArray& operator=(const QIVObArray& other) {
        if (this != &other) {
            *this = QIVObArray(other);
        }
        return *this;
    }
    QIVObArray& operator=(QIVObArray&&) noexcept = default;
    ~QIVObArray() = default;

    int Count() const { return static_cast<int>(this->size()); }

    // The element, or null for an index outside the array.
    T* Get(int index) const { return index >= 0 && index < Count() ? (*this)[index].get() : nullptr; }

    // The index of that very object, or -1.
    int IndexOf(const T* object) const {
        for (int index = 0; index < Count(); ++index) {
            if (Get(index) == object) {
                return index;
            }
        }
        return -1;
    }

    // Appends a new object and returns it.
    template <typename Derived = T, typename... Arguments>
    Derived& AddNew(Arguments&&... arguments) {
        this->push_back(std::make_unique<Derived>(std::forward<Arguments>(arguments)...));
        return static_cast<Derived&>(*this->back());
    }

    void InsertAt(int index, std::unique_ptr<T> object) {
        this->insert(this->begin() + index, std::move(object));
    }

    // Removes an element and hands it over.
    std::unique_ptr<T> TakeAt(int index) {
        std::unique_ptr<T> object = std::move(this->at(index));
        this->erase(this->begin() + index);
        return object;
    }
};

}  // namespace murvel
