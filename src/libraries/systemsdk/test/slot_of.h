// The slot of a virtual member function in its class's table, read from its
// pointer-to-member form (Itanium C++ ABI, with the Arm variant).
#ifndef VEXOSYSTEMSDK_TEST_SLOT_OF_H
#define VEXOSYSTEMSDK_TEST_SLOT_OF_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vexosystemsdk_test
{

template <typename MemberFunction>
std::size_t slot_of(MemberFunction pFunction)
{
    struct tRepresentation
    {
        std::uintptr_t nPointer;
        std::ptrdiff_t nAdjustment;
    } oRepresentation;
    static_assert(sizeof(pFunction) == sizeof(oRepresentation), "two-word member pointers");
    std::memcpy(&oRepresentation, &pFunction, sizeof(oRepresentation));
#if defined(__aarch64__) || defined(__arm__)
    EXPECT_EQ(oRepresentation.nAdjustment & 1, 1);
    return oRepresentation.nPointer / sizeof(void*);
#else
    EXPECT_EQ(oRepresentation.nPointer & 1, 1u);
    return (oRepresentation.nPointer - 1) / sizeof(void*);
#endif
}

} // namespace vexosystemsdk_test

#endif // VEXOSYSTEMSDK_TEST_SLOT_OF_H
