// The base of everything that is stored or sent: tree nodes, values, tables and messages.
//
//     class QIVRuler : public QIVObject {
//     public:
//         MURVEL_PERSISTENT("QIVRuler")
//         void Serialize(CVersionArchive& archive) override;
//     };
//
// A class that is read from an archive must also be registered (class_registry.h).
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

// States the name under which a class is stored, and clones it through its copy constructor. It belongs in
// the public section of every class that has instances. The name is file content and must never change.
#define MURVEL_PERSISTENT(storedName)                                         \
    static constexpr std::string_view kStoredName = storedName;               \
    std::string_view StoredName() const override {                            \
        return kStoredName;                                                   \
    }                                                                         \
    std::unique_ptr<::murvel::QIVObject> Clone() const override {             \
        return std::make_unique<std::remove_cvref_t<decltype(*this)>>(*this); \
    }

namespace murvel {

class CVersionArchive;

class QIVObject {
public:
    static constexpr std::string_view kStoredName = "QIVObject";

    QIVObject() = default;
    QIVObject(const QIVObject&) = default;
    QIVObject& operator=(const QIVObject&) = default;
    virtual ~QIVObject() = default;

    virtual std::string_view StoredName() const { return kStoredName; }

    // Writes or reads the object's own data. While storing it must leave the object as it is.
    virtual void Serialize(CVersionArchive& /*archive*/) {}

    // A deep copy. CloneObject gives it with its type.
    virtual std::unique_ptr<QIVObject> Clone() const { return std::make_unique<QIVObject>(); }

    // A copy without children.
    virtual std::unique_ptr<QIVObject> CloneEmpty() const { return Clone(); }
};

// Hands the object over as a T. When it is none, the result is null and `object` keeps it.
template <typename T, typename Base>
std::unique_ptr<T> DowncastObject(std::unique_ptr<Base>&& object) {
    if (dynamic_cast<T*>(object.get()) == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

template <typename T>
requires(!std::is_pointer_v<T>) std::unique_ptr<T> CloneObject(const T& object) {
    return std::unique_ptr<T>(static_cast<T*>(object.Clone().release()));
}

// Null gives null.
template <typename T>
std::unique_ptr<T> CloneObject(const T* object) {
    return object != nullptr ? CloneObject(*object) : nullptr;
}

template <typename T>
std::unique_ptr<T> CloneEmptyObject(const T& object) {
    return std::unique_ptr<T>(static_cast<T*>(object.CloneEmpty().release()));
}

}  // namespace murvel
