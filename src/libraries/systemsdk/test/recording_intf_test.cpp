// The recording signal and recording file interfaces as the handlers in
// other plug-ins see them: identifiers and slot orders.
#include <vexosystemsdk/recording_file_intf.h>
#include <vexosystemsdk/recording_signal_intf.h>

#include <vexo_dava/testing/slot_of.h>

#include <vexo_dava/vexo_iid.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace
{

using vexo::dava::ant::get_iid;
using vexo::dava::testing::slot_of;
using vexo::services::ant::IKernel;
namespace ant = vexo::services::ant;
namespace bat = vexo::services::bat;

// The identifiers say "system" although the interfaces live in vexo::services, so they can't be
// derived from the namespace and are compared in full.
TEST(RecordingInterfacesTest, IdentifiersAreExact)
{
    EXPECT_EQ(std::string(get_iid<ant::IRecordingSignal>()),
              "recording_signal.ant.system.vexo.iid");
    EXPECT_EQ(std::string(get_iid<bat::IRecordingSignal>()),
              "recording_signal.bat.system.vexo.iid");
    EXPECT_EQ(std::string(get_iid<ant::IRecordingFile>()), "recording_file.ant.system.vexo.iid");
    EXPECT_EQ(std::string(get_iid<bat::IRecordingFile>()), "recording_file.bat.system.vexo.iid");
}

TEST(RecordingInterfacesTest, TheSignalExtendsTheKernelsSignal)
{
    // This inheritance lets a recording signal be passed wherever a kernel signal is expected; a
    // handler can then ask it for the more specific interface.
    EXPECT_TRUE((std::is_base_of<IKernel::ISignal, ant::IRecordingSignal>::value));
    EXPECT_TRUE((std::is_base_of<ant::IRecordingSignal, bat::IRecordingSignal>::value));
    // Slots 0 to 2 are IObject's, 3 to 5 the kernel signal's.
    EXPECT_EQ(slot_of(&bat::IRecordingSignal::GetClass), 3u);
    // Naming the inherited operations through bat shows that they keep their kernel slots in the
    // most derived table.
    EXPECT_EQ(slot_of(&bat::IRecordingSignal::GetCode), 4u);
    EXPECT_EQ(slot_of(&bat::IRecordingSignal::GetObject), 5u);
    // Each version adds one operation at the end: ant's GetFileName takes slot 6, the first after
    // the kernel signal's, and bat's GetRecorderName takes 7.
    EXPECT_EQ(slot_of(&ant::IRecordingSignal::GetFileName), 6u);
    EXPECT_EQ(slot_of(&bat::IRecordingSignal::GetRecorderName), 7u);
    EXPECT_FALSE(std::has_virtual_destructor<bat::IRecordingSignal>::value);
}

TEST(RecordingInterfacesTest, TheFileOperationsFollowTheObjectOperations)
{
    // Unlike the signal, the file interface derives from IObject without the kernel signal in
    // between, so its own operations begin at 3 instead of 6.
    EXPECT_TRUE((std::is_base_of<vexo::dava::ant::IObject, ant::IRecordingFile>::value));
    EXPECT_TRUE((std::is_base_of<ant::IRecordingFile, bat::IRecordingFile>::value));
    EXPECT_EQ(slot_of(&ant::IRecordingFile::SetDescription), 3u);
    EXPECT_EQ(slot_of(&ant::IRecordingFile::SetTargetFileName), 4u);
    EXPECT_EQ(slot_of(&ant::IRecordingFile::AddExtension), 5u);
    EXPECT_EQ(slot_of(&ant::IRecordingFile::GetExtensionStream), 6u);
    // ant's four operations fill slots 3 to 6, which leaves 7 for the first one bat adds.
    EXPECT_EQ(slot_of(&bat::IRecordingFile::GetTimeRange), 7u);
    EXPECT_FALSE(std::has_virtual_destructor<bat::IRecordingFile>::value);
}

} // namespace
