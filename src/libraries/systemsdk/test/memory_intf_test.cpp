// The memory allocator and cache status interfaces as other deliverables
// see them: identifiers and slot orders.
#include <vexosystemsdk/cache_status_intf.h>
#include <vexosystemsdk/memory_allocator_intf.h>

#include <vexo_dava/testing/slot_of.h>

#include <vexo_dava/vexo_iid.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace
{

using vexo::dava::ant::get_iid;
using vexo::services::ant::IMemoryAllocator;
using vexo::system::ant::ICacheStatus;
using vexo::dava::testing::slot_of;

// Wrapping get_iid's result in std::string makes EXPECT_EQ compare characters; two bare pointers
// would be compared by address.
TEST(MemoryInterfacesTest, IdentifiersAreExact)
{
    EXPECT_EQ(std::string(get_iid<IMemoryAllocator>()), "memory_allocator.ant.services.vexo.iid");
    EXPECT_EQ(std::string(get_iid<ICacheStatus>()), "cache_status.ant.system.vexo.iid");
}

TEST(MemoryInterfacesTest, SlotsFollowTheObjectOperations)
{
    // Slots 0 to 2 belong to IObject, so an interface's own operations start at 3. GetCacheUsage
    // is 3 too, because each interface has a table of its own.
    EXPECT_EQ(slot_of(&IMemoryAllocator::Alloc), 3u);
    EXPECT_EQ(slot_of(&IMemoryAllocator::Free), 4u);
    EXPECT_EQ(slot_of(&ICacheStatus::GetCacheUsage), 3u);
    // A virtual destructor would add entries to the table and move the slots of operations
    // declared after it.
    EXPECT_FALSE(std::has_virtual_destructor<IMemoryAllocator>::value);
    EXPECT_FALSE(std::has_virtual_destructor<ICacheStatus>::value);
}

} // namespace
