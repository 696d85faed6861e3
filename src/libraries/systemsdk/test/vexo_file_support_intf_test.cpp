// The file-support interface as other deliverables see it: its identifier
// and the slot of GetObjects, the second after IObject's three.
#include <vexosystemsdk/vexo_file_support_intf.h>

#include <vexo_dava/testing/slot_of.h>

#include <vexo_dava/vexo_iid.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

using vexo::dava::testing::slot_of;
using vexo::services::devil::IVEXOFileSupport;

TEST(VEXOFileSupportInterfaceTest, IdentifierAndSlotsAreExact)
{
    EXPECT_EQ(std::string(vexo::dava::ant::get_iid<IVEXOFileSupport>()),
              "vexo_file_objects.devil.services.vexo.iid");
    EXPECT_EQ(slot_of(&IVEXOFileSupport::GetFileLayerVersion), 3u);
    EXPECT_EQ(slot_of(&IVEXOFileSupport::GetObjects), 4u);
}

} // namespace
