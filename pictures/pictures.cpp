/*
 * Expands picture-list.h twice, to declare each picture's bytes and size and to map its Id to
 * them, so the two stay in step.
 */
#include "pictures/pictures.h"

#include <cstddef>

namespace pictures {
namespace data {
#define PICTURE(id)                          \
    extern const unsigned char id[];         \
    extern const std::size_t id##_size;
#include "picture-list.h"
#undef PICTURE
}  // namespace data

std::span<const std::uint8_t> file(Id id)
{
    switch (id) {
#define PICTURE(name) \
    case Id::name: return {data::name, data::name##_size};
#include "picture-list.h"
#undef PICTURE
    }
    // An Id outside the list gives an empty span.
    return {};
}

}  // namespace pictures
