#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

/// A small number per C++ type, handed out the first time the type is asked for. Lookups by
/// type (`GetComponent<T>`, `GetService<T>`) compare these instead of casting every candidate.
using TypeId = std::uint32_t;

namespace detail {
TypeId NextTypeId();

// For each asked-for type T, whether an object of each dynamic type is a T: 0 not yet known,
// 1 yes, 2 no. The first question about a pair of types casts once; every later one reads a
// byte. Lookups run on the main thread only, as every component and service does.
template <class T>
std::vector<std::uint8_t>& KinshipOf() {
    static std::vector<std::uint8_t> known;
    return known;
}
}  // namespace detail

template <class T>
TypeId TypeIdOf() {
    static const TypeId id = detail::NextTypeId();
    return id;
}

/// `object` as a T, or nullptr, where `dynamicType` is the id of the type `object` was made as.
template <class T, class Base>
T* TypedCast(Base* object, TypeId dynamicType) {
    constexpr bool kBase = std::is_base_of_v<Base, T>;
    if constexpr (kBase) {
        if (dynamicType == TypeIdOf<T>()) return static_cast<T*>(object);
    }
    std::vector<std::uint8_t>& known = detail::KinshipOf<T>();
    if (dynamicType >= known.size()) known.resize(dynamicType + 1, 0);
    std::uint8_t& kin = known[dynamicType];
    if (kin == 0) kin = dynamic_cast<T*>(object) ? 1 : 2;
    if (kin == 2) return nullptr;
    // A base shared without `virtual` converts by a fixed offset; an interface that is not
    // such a base needs the full cast.
    if constexpr (kBase) {
        return static_cast<T*>(object);
    } else {
        return dynamic_cast<T*>(object);
    }
}

}  // namespace engine
