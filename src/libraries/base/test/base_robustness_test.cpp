// Bad input and misuse that the base library must survive: deep trees and
// long paths, visits that change what they visit, configurations detached
// under a registered variable, logging services released out of order.
#include <vexobase/configuration.h>
#include <vexobase/property.h>
#include <vexobase/property_path.h>
#include <vexobase/property_types.h>
#include <vexobase/property_variable.h>
#include <vexobase/property_visitor.h>
#include <vexobase/vexo_logging.h>
#include <vexobase/vexo_string.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/std/log.h>

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <thread>

// Freed memory is filled, so that a walk over freed map nodes shows.
extern "C" const char* __asan_default_options()
{
    return "max_free_fill_size=4096:free_fill_byte=255";
}

using namespace vexo::base;
using namespace vexo::base::ant;
using vexo::dava::ant::make_object_ptr;

namespace
{

/// IConfiguration over a flash::cConfiguration.
class cConfigurationAdapter : public IConfiguration
{
public:
    explicit cConfigurationAdapter(flash::cConfiguration& oConfiguration)
        : m_oConfiguration(oConfiguration)
    {
    }
    tResult GetProperties(iobject_ptr<const IProperties>& p) const override
    {
        return m_oConfiguration.GetProperties(p);
    }
    tResult GetProperties(iobject_ptr<IProperties>& p) override
    {
        return m_oConfiguration.GetProperties(p);
    }
    tResult AttachConfiguration(const tChar* n, IConfiguration& c) override
    {
        return m_oConfiguration.AttachConfiguration(n, c);
    }
    tResult DetachConfiguration(const tChar* n) override
    {
        return m_oConfiguration.DetachConfiguration(n);
    }

private:
    flash::cConfiguration& m_oConfiguration;
};

} // namespace

// the variable unregisters only from its own configuration's tree; once
// the attachment is gone the inner container keeps the dead observer.
TEST(BaseRobustness, VariableRegisteredThroughDetachedAttachment)
{
    flash::cConfiguration oInner;
    object_ptr<IProperties> pInner;
    oInner.GetProperties(pInner);
    ASSERT_TRUE(catwo::set_property_by_path<tInt32>(*pInner, "x", 1).IsOk());

    flash::cConfiguration oOuter;
    cConfigurationAdapter oInnerAsConfiguration(oInner);
    ASSERT_TRUE(oOuter.AttachConfiguration("inner", oInnerAsConfiguration).IsOk());
    {
        giant::property_variable<tInt32> oVariable(5);
        ASSERT_TRUE(oOuter.RegisterPropertyVariable("inner/x", oVariable).IsOk());
        ASSERT_TRUE(oOuter.DetachConfiguration("inner").IsOk());
    }
    // heap-use-after-free in cPropertyStore::NotifyObservers
    EXPECT_TRUE(catwo::set_property_by_path<tInt32>(*pInner, "x", 7).IsOk());
}

// each service puts back the hook it found; released out of order the
// hook ends up pointing at a destroyed service.
TEST(BaseRobustness, LoggingServicesReleasedOutOfOrder)
{
    auto pFirst = make_object_ptr<cLogging>(0, 0, 0, 0, 0, 0, 0);
    auto pSecond = make_object_ptr<cLogging>(0, 0, 0, 0, 0, 0, 0);
    pFirst = object_ptr<cLogging>();
    pSecond = object_ptr<cLogging>();
    // heap-use-after-free in the hook lambda of the first service
    vexo_util::log::add_entry(vexo_util::log::Info, "after both services", nullptr);
}

// the logging thread adds the period to the clock's time point.
TEST(BaseRobustness, LoggingQueuePeriodAtItsLimit)
{
    auto pLogging =
        make_object_ptr<cLogging>(std::numeric_limits<tInt64>::max(), 0, 0, 0, 0, 0, 0);
    // UBSan: signed integer overflow in chrono (9223372036854775807 * 1000)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// a path of some thousand levels overflows the stack (every level is one
// more recursion in SetPropertyByPath and in the destruction of the tree).
TEST(BaseRobustness, DeepTreeIsDestroyedWithoutRecursion)
{
    auto pRoot = make_object_ptr<cProperties>();
    cPropertiesBase* pLevel = pRoot.Get();
    for (tInt32 nLevel = 0; nLevel < 20000; ++nLevel)
    {
        pLevel = static_cast<cPropertiesBase*>(
            pLevel->CreateProperty("a", property_value<tInt32>(nLevel)));
        ASSERT_NE(nullptr, pLevel);
    }
    // stack-overflow while the tree is destroyed
    pRoot = object_ptr<cProperties>();
}

// a visit hands out the stored properties; a callback that removes the
// visited one leaves Get walking a freed map node.
TEST(BaseRobustness, VisitCallbackRemovesTheVisitedProperty)
{
    cProperties oProperties;
    for (const tChar* strName : {"a", "b", "c"})
    {
        ASSERT_TRUE(set_property<tInt32>(oProperties, strName, 1).IsOk());
    }
    tSize nCalls = 0;
    lucky::visit_properties(oProperties,
                            [&](const IProperty& oProperty)
                            {
                                ++nCalls;
                                vexo_util::cString strName;
                                oProperty.GetName(vexo_string<vexo_util::cString>(&strName));
                                oProperties.RemoveProperty(strName.GetPtr());
                            });
    EXPECT_EQ(3u, nCalls);
    EXPECT_EQ(0u, oProperties.GetSize());
}

// From a path: a 16 KB path of 8000 levels given to create_property_tree
// (as a registration or a configuration file would) is refused.
TEST(BaseRobustness, OverlongPathIsRefused)
{
    std::string strPath;
    for (tInt32 nLevel = 0; nLevel < 8000; ++nLevel)
    {
        strPath += "a/";
    }
    cProperties oProperties;
    EXPECT_EQ(ERR_INVALID_ARG, elasto::create_property_tree(oProperties, strPath.c_str()));
}
