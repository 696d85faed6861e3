// The signal registry interfaces as a registry outside the framework sees
// them: identifiers, slot orders and the layout of the two records.
#include <vexosystemsdk/signal_registry_intf.h>

#include <vexo_dava/testing/slot_of.h>

#include <vexo_dava/vexo_iid.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>

namespace
{

using vexo::dava::ant::get_iid;
using vexo::dava::testing::slot_of;
using vexo::services::flash::ISignalRegistry;
// Short names for the nested types. The second is taken from the ant registry on purpose: a check
// below shows that flash's provider uses that very type and not one of its own.
typedef ISignalRegistry::ISignalProvider ISignalProvider;
typedef vexo::services::ant::ISignalRegistry::ISignalProvider::IEnabledSignals IEnabledSignals;

TEST(SignalRegistryInterfacesTest, IdentifiersAreExact)
{
    // The provider's identifier is the registry's with its own name in front, as the type is
    // nested in the registry.
    EXPECT_EQ(std::string(get_iid<ISignalRegistry>()), "signal_registry.flash.services.vexo.iid");
    EXPECT_EQ(std::string(get_iid<ISignalProvider>()), "signal_provider.signal_registry.flash.services.vexo.iid");
}

TEST(SignalRegistryInterfacesTest, SlotsAndRecords)
{
    // Only chosen slots are pinned: RegisterProvider at 4 implies one more operation at 3, which
    // is not named here.
    EXPECT_EQ(slot_of(&ISignalRegistry::RegisterProvider), 4u);
    EXPECT_EQ(slot_of(&ISignalProvider::AnnounceSignal), 3u);
    EXPECT_EQ(slot_of(&ISignalProvider::PublishValue), 6u);
    // This interface does not derive from IObject, so no inherited operations come first and its
    // slots start at 0.
    EXPECT_EQ(slot_of(&IEnabledSignals::EnableSignal), 0u);
    EXPECT_EQ(slot_of(&IEnabledSignals::DisableSignal), 1u);
    EXPECT_TRUE((std::is_same<ISignalProvider::IEnabledSignals, IEnabledSignals>::value));
    EXPECT_FALSE((std::is_base_of<vexo::dava::ant::IObject, IEnabledSignals>::value));
    EXPECT_FALSE(std::has_virtual_destructor<IEnabledSignals>::value);

    // Six 8-byte units make 48 bytes. With the offset of strName fixed as well, a member added,
    // removed or widened before it is noticed.
    EXPECT_EQ(sizeof(ISignalRegistry::tSignalDescription), 6 * 8u);
    EXPECT_EQ(offsetof(ISignalRegistry::tSignalDescription, strName), 8u);
    EXPECT_EQ(sizeof(ISignalRegistry::tSignalUpdate), 3 * 8u);
    // The value starts at byte 8 of 24, so whatever comes before it takes up the first 8 bytes,
    // padding included.
    EXPECT_EQ(offsetof(ISignalRegistry::tSignalUpdate, f64Value), 8u);
    // A size check can't tell signed from unsigned, so the sign of the time is checked separately.
    EXPECT_TRUE(std::is_signed<decltype(ISignalRegistry::tSignalUpdate::tmTime)>::value);
}

} // namespace
