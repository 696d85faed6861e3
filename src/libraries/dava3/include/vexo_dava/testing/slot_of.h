// The slot of a virtual member function in its class's table, read from
// the pointer-to-member form of the Itanium ABI. Slot orders are called
// across deliverables, so tests pin them:
//
//     EXPECT_EQ(slot_of(&IGraph::GetNamedGraphObjects), 4u);
//
// Overloads are picked with a cast to the member function type. The slot
// counts within the table of the class that declares the function.
#ifndef VEXO_DAVA_TESTING_SLOT_OF_H
#define VEXO_DAVA_TESTING_SLOT_OF_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vexo
{
namespace dava
{
namespace testing
{

/// The slot index, or -1 where the function is not virtual.
template <typename MemberFunction>
std::ptrdiff_t slot_of(MemberFunction pFunction)
{
    struct tRepresentation
    {
        std::uintptr_t nPointer;
        std::ptrdiff_t nAdjustment;
    } oRepresentation;
    static_assert(sizeof(pFunction) == sizeof(oRepresentation), "two-word member pointers");
    std::memcpy(&oRepresentation, &pFunction, sizeof(oRepresentation));
#if defined(__aarch64__) || defined(__arm__)
    // The ARM variant marks a virtual function in the adjustment.
    if ((oRepresentation.nAdjustment & 1) == 0)
    {
        return -1;
    }
    return static_cast<std::ptrdiff_t>(oRepresentation.nPointer / sizeof(void*));
#else
    if ((oRepresentation.nPointer & 1) == 0)
    {
        return -1;
    }
    return static_cast<std::ptrdiff_t>((oRepresentation.nPointer - 1) / sizeof(void*));
#endif
}

} // namespace testing
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_TESTING_SLOT_OF_H
