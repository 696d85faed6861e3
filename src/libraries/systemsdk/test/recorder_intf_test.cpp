// The recorder's control interface as filters and remote objects in other
// plug-ins see it: identifiers, versions, slot orders and the states.
#include <vexosystemsdk/recorder_intf.h>

#include <vexo_dava/testing/slot_of.h>

#include <vexo_dava/vexo_iid.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

namespace
{

using vexo::dava::ant::get_iid;
using vexo::dava::testing::slot_of;
namespace ant = vexo::services::ant;
namespace bat = vexo::services::bat;
namespace devil = vexo::services::devil;

// A client built separately asks for a version by this exact text, so a changed character breaks
// the lookup although everything still compiles. The three versions differ only in the second part
// of the identifier.
TEST(RecorderInterfaceTest, IdentifiersAreExact)
{
    EXPECT_EQ(std::string(get_iid<ant::IRecorder>()), "recorder.ant.services.vexo.iid");
    EXPECT_EQ(std::string(get_iid<bat::IRecorder>()), "recorder.bat.services.vexo.iid");
    EXPECT_EQ(std::string(get_iid<devil::IRecorder>()), "recorder.devil.services.vexo.iid");
}

TEST(RecorderInterfaceTest, EachVersionExtendsTheOneBefore)
{
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((std::is_base_of<vexo::dava::ant::IObject, ant::IRecorder>::value));
    EXPECT_TRUE((std::is_base_of<ant::IRecorder, bat::IRecorder>::value));
    EXPECT_TRUE((std::is_base_of<bat::IRecorder, devil::IRecorder>::value));
    // Checking the most derived version covers the whole chain, as a virtual destructor in a base
    // would make devil's virtual as well.
    EXPECT_FALSE(std::has_virtual_destructor<devil::IRecorder>::value);
    // devil adds no operation: its table is bat's.
    EXPECT_EQ(sizeof(devil::IRecorder), sizeof(void*));
}

TEST(RecorderInterfaceTest, TheOperationsFollowTheObjectOperations)
{
    // The numbers follow declaration order after IObject's slots 0 to 2. Inserting or reordering
    // an operation shifts the later ones, and a caller compiled against the old order would then
    // call the wrong function.
    EXPECT_EQ(slot_of(&ant::IRecorder::Start), 3);
    EXPECT_EQ(slot_of(&ant::IRecorder::Stop), 4);
    EXPECT_EQ(slot_of(&ant::IRecorder::Split), 5);
    EXPECT_EQ(slot_of(&ant::IRecorder::GetTimeRange), 6);
    EXPECT_EQ(slot_of(&ant::IRecorder::GetCurrentFileName), 7);
    EXPECT_EQ(slot_of(&ant::IRecorder::GetCurrentState), 8);
    // bat continues where ant ends: ant's last slot is 8, so AddMarker is 9 and DropHistory 10.
    EXPECT_EQ(slot_of(&bat::IRecorder::AddMarker), 9);
    EXPECT_EQ(slot_of(&bat::IRecorder::DropHistory), 10);
}

TEST(RecorderInterfaceTest, TheStatesAre32BitValues)
{
    // The width and the numbers are both fixed because a state crosses the plug-in border as a
    // plain value.
    EXPECT_EQ(sizeof(ant::IRecorder::tState), sizeof(std::uint32_t));
    EXPECT_EQ(ant::IRecorder::Closed, 0u);
    EXPECT_EQ(ant::IRecorder::Idle, 1u);
    EXPECT_EQ(ant::IRecorder::Queueing, 2u);
    EXPECT_EQ(ant::IRecorder::Recording, 3u);
}

} // namespace
