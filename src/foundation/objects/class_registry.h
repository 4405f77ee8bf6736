// The process-wide map from stored class names to constructors, through which archives re-create objects.
// Each layer has one function that registers its classes, and a program calls those before it reads anything.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "foundation/objects/object.h"

namespace murvel {

using ObjectFactory = std::unique_ptr<QIVObject> (*)();

// Replaces an earlier entry of that name. May be called again, and while other threads read.
void RegisterClass(std::string_view storedName, ObjectFactory factory);

template <typename... Classes>
void RegisterClasses() {
    (RegisterClass(Classes::kStoredName,
                   []() -> std::unique_ptr<QIVObject> { return std::make_unique<Classes>(); }),
     ...);
}

// A default-constructed object, or null when the name is not registered. "QIVObject" always is.
std::unique_ptr<QIVObject> CreateObject(std::string_view storedName);

// In ascending order. The views stay valid.
std::vector<std::string_view> RegisteredClassNames();

}  // namespace murvel
