// The remote interface versions of a recorder: their RPC ids through both
// ways of asking, the default object name and the slot orders clients
// implement.
#include <vexoremotesdk/remote_recorder_intf.h>

#include <vexo_dava/testing/slot_of.h>

#include <vexo_dava/vexo_iid.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace
{

using vexo::dava::ant::get_iid;
using vexo::dava::testing::slot_of;
namespace ant = vexo::remote::ant;
namespace bat = vexo::remote::bat;

TEST(RemoteRecorderInterfaceTest, RpcIdsCarryNoIidEnding)
{
    EXPECT_EQ(std::string(get_iid<ant::IRecorder>()), "recorder.ant.remote.vexo");
    EXPECT_EQ(std::string(ant::IRecorder::RPCIID()), "recorder.ant.remote.vexo");
    EXPECT_EQ(std::string(get_iid<bat::IRecorder>()), "recorder.bat.remote.vexo");
    EXPECT_EQ(std::string(bat::IRecorder::RPCIID()), "recorder.bat.remote.vexo");
    EXPECT_EQ(std::string(bat::IRecorder::DEFAULT_NAME), "recorder");
}

TEST(RemoteRecorderInterfaceTest, PlainInterfacesInSlotOrder)
{
    EXPECT_TRUE((std::is_base_of<ant::IRecorder, bat::IRecorder>::value));
    EXPECT_FALSE(std::has_virtual_destructor<bat::IRecorder>::value);
    EXPECT_EQ(slot_of(&ant::IRecorder::GetCurrentFileName), 0);
    EXPECT_EQ(slot_of(&ant::IRecorder::Start), 1);
    EXPECT_EQ(slot_of(&ant::IRecorder::Stop), 2);
    EXPECT_EQ(slot_of(&ant::IRecorder::Split), 3);
    EXPECT_EQ(slot_of(&ant::IRecorder::GetCurrentState), 4);
    EXPECT_EQ(slot_of(&ant::IRecorder::GetFirstTime), 5);
    EXPECT_EQ(slot_of(&ant::IRecorder::GetLastTime), 6);
    EXPECT_EQ(slot_of(&bat::IRecorder::AddMarker), 7);
    EXPECT_EQ(slot_of(&bat::IRecorder::DropHistory), 8);
}

} // namespace
