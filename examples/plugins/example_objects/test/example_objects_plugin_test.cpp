// The example plug-in file as the runtime loads it: its classes by their
// identifiers, each with the interfaces a session asks of it.
#include "support/fake_runtime.h"
#include "support/result_code.h"

#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/object_list.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;

// Registers the plug-in, compares its class list, makes one object of each class, asks it for its
// interfaces and unregisters the plug-in at the end.
TEST(ExampleObjectsPlugin, LoadedByTheRuntimeItCreatesItsClasses)
{
    vexo_streaming_test::cFakeRuntime oRuntime;
    object_ptr<vexo::dava::ant::IPluginInfo> pInfo;
    // An ASSERT, since pInfo is used in the next step and would be null after a failed
    // registration.
    ASSERT_EQ(code(oRuntime.Runtime().RegisterPlugin(EXAMPLE_OBJECTS_PLUGIN, 1, pInfo, 0)), 0);
    EXPECT_STREQ(pInfo->GetPlugin()->GetLabel(), "VEXO Example Objects Plugin");

    object_enum<const IClassInfo> oClasses;
    ASSERT_EQ(code(oRuntime.Runtime().GetClasses(oClasses)), 0);
    std::vector<std::string> vecIds;
    for (const auto& pClass : oClasses)
    {
        vecIds.push_back(pClass->GetCID());
    }
    // The order counts: it is the order of the classes in the VEXO_PLUGIN line, so a class added
    // there needs its identifier at the same place here.
    EXPECT_EQ(vecIds, (std::vector<std::string>{
                          "greeter.service.example.vexo.cid", "counter.filter.example.vexo.cid",
                          "printer.filter.example.vexo.cid", "pass_through.filter.example.vexo.cid",
                          "sample_size_logger.filter.example.vexo.cid"}));

    const struct
    {
        // The identifier a class is made by, and the interfaces its object must give out under
        // their own identifiers.
        const char* strCid;
        std::vector<const char*> vecInterfaces;
    } aCases[] = {
        {"greeter.service.example.vexo.cid",
         {"service.ant.dava.vexo.iid", "configuration.ant.base.vexo.iid"}},
        {"counter.filter.example.vexo.cid",
         {"filter.ant.streaming.vexo.iid", "configuration.ant.base.vexo.iid"}},
        {"printer.filter.example.vexo.cid",
         {"filter.ant.streaming.vexo.iid", "configuration.ant.base.vexo.iid"}},
        {"pass_through.filter.example.vexo.cid",
         {"filter.ant.streaming.vexo.iid", "configuration.ant.base.vexo.iid"}},
        {"sample_size_logger.filter.example.vexo.cid",
         {"filter.ant.streaming.vexo.iid", "configuration.ant.base.vexo.iid"}},
    };
    for (const auto& sCase : aCases)
    {
        // The cases share the same checks, so the identifier is added to a failure's message to
        // tell which class it was.
        SCOPED_TRACE(sCase.strCid);
        // Declared within the loop, so this reference is given up before the next class is made
        // and before the plug-in, which holds the object's code, is unregistered.
        object_ptr<IObject> pObject;
        ASSERT_EQ(code(oRuntime.Runtime().CreateInstance(sCase.strCid, pObject, "x")), 0);
        ASSERT_TRUE(pObject);
        for (const char* strInterface : sCase.vecInterfaces)
        {
            void* pInterface = nullptr;
            // An EXPECT, so one absent interface does not hide the result of the next. The result
            // code is what is tested; the pointer is not used.
            EXPECT_EQ(code(pObject->GetInterface(strInterface, pInterface)), 0) << strInterface;
        }
    }
    EXPECT_EQ(code(oRuntime.Runtime().UnregisterPlugin(pInfo, 0)), 0);
}

} // namespace
