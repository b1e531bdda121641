#pragma once
// Specialise with MF_ENUM (at global scope) to make an enum usable as a field; its values must run
// from 0 in the order of the names.
#include <string_view>

namespace mf {
template <typename E>
struct EnumNames;
}  // namespace mf

#define MF_ENUM(E, ...)                                        \
  template <>                                                  \
  struct mf::EnumNames<E> {                                    \
    static constexpr std::string_view names[] = {__VA_ARGS__}; \
  }
