// The plug-in's own glue: its object, versions and class factory, in the
// static library and as the loaded plug-in file.
#include <vexostockcoreobjects/stock_core_objects_classes.h>

#include "support/fake_runtime.h"
#include "support/property_reading.h"
#include "support/result_code.h"

#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/samplestream.h>

#include <vexobase/configuration_intf.h>

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IPlugin;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
namespace stock = vexo::stock_core_objects;

// The order is part of what is tested: GetClasses has to list the ids in this sequence, both from
// the static library and through the runtime. The loaded plug-in file also has to create an object
// for each id in this list.
const std::vector<std::string> s_vecClassIds = {"default_sample_stream.streaming.vexo.cid",
                                                "default_thread_runner.streaming.vexo.cid",
                                                "default_timer_runner.streaming.vexo.cid",
                                                "default_binding_proxy.streaming.vexo.cid",
                                                "sample_stream_merger.streaming.vexo.cid",
                                                "substream_selector.streaming.vexo.cid",
                                                "substream_assembler.streaming.vexo.cid",
                                                "substream_merger.streaming.vexo.cid",
                                                "substream_dissector.streaming.vexo.cid",
                                                "substream_reducer.streaming.vexo.cid",
                                                "thread_mapper.streaming.vexo.cid",
                                                "thread_invoker.streaming.vexo.cid",
                                                "thread_reducer.streaming.vexo.cid",
                                                "thread_dispatcher.streaming.vexo.cid"};
// Runs parallel to s_vecClassIds, position by position: "Timer Runner" is third here as its id is
// third there. A class added or moved in one list has to be added or moved in the other.
const std::vector<std::string> s_vecLabels = {"Sample Stream",        "Thread Runner",
                                              "Timer Runner",         "Binding Proxy",
                                              "Sample Stream Merger", "Substream Selector",
                                              "Substream Assembler",  "Substream Merger",
                                              "Substream Dissector",  "Substream Reducer",
                                              "Thread Mapper",        "Thread Invoker",
                                              "Thread Reducer",       "Thread Dispatcher"};

/// The runners name what they need of the system; the other classes nothing.
std::vector<std::string> dependencies_of(const std::string& strCid)
{
    // Each text is the dependency's type number, a blank and the interface id, the form the class
    // test builds from GetCDependencies. The vectors are compared in order, so the clock has to
    // come before the kernel.
    if (strCid == "default_thread_runner.streaming.vexo.cid")
    {
        return {"0 reference_clock.giant.streaming.vexo.iid", "0 kernel.devil.services.vexo.iid"};
    }
    if (strCid == "default_timer_runner.streaming.vexo.cid")
    {
        return {"0 kernel.devil.services.vexo.iid"};
    }
    // An empty list is an expectation too: a class outside the two runners that declares a
    // dependency fails the comparison.
    return {};
}

// The check inside is an EXPECT because the ASSERT macros return without a value and so can't be
// used in a function that returns one.
object_ptr<const IClassFactory> factory_of(const IPlugin& oPlugin)
{
    object_ptr<const IClassFactory> pFactory;
    EXPECT_EQ(code(ERR_NOERROR), code(oPlugin.GetClassFactory(pFactory)));
    return pFactory;
}

std::string version_text(const vexo_util::tVersion& sVersion)
{
    return std::to_string(sVersion.m_ui32MajorVersion) + "." +
           std::to_string(sVersion.m_ui32MinorVersion) + "." +
           std::to_string(sVersion.m_ui32PatchVersion) + "." +
           std::to_string(sVersion.m_ui32TweakVersion);
}

class StockPlugin : public ::testing::Test
{
protected:
    StockPlugin()
    {
        // An ASSERT can't be used in a constructor, so a failure here is recorded without ending
        // the constructor.
        EXPECT_EQ(code(ERR_NOERROR), code(stock::create_stock_core_objects_plugin(m_pPlugin)));
        m_pFactory = factory_of(*m_pPlugin);
    }

    object_ptr<IPlugin> m_pPlugin;
    // Every test of the fixture gets a plug-in object and a factory of its own. The factory is
    // declared last and so is released before the plug-in.
    object_ptr<const IClassFactory> m_pFactory;
};

TEST_F(StockPlugin, LabelVersionsAndANewObjectPerEntryCall)
{
    EXPECT_STREQ(m_pPlugin->GetLabel(), "VEXO Stock Core Objects Plugin");
    std::vector<std::string> vecVersions;
    for (const auto& sVersion : m_pPlugin->GetVersions())
    {
        // Name and number are joined into one text, so a mismatch prints readably. The order of
        // the entries counts as well, and a version step of either library means changing the
        // expected texts.
        vecVersions.push_back(std::string(sVersion.m_strName) + " " +
                              version_text(sVersion.m_sVersion));
    }
    EXPECT_EQ(vecVersions, (std::vector<std::string>{"vexo 3.13.2.0", "vexo::dava 3.1.0.0"}));

    object_ptr<IPlugin> pSecond;
    ASSERT_EQ(code(ERR_NOERROR), code(stock::create_stock_core_objects_plugin(pSecond)));
    // The first plug-in is still held by the fixture, so a different address proves that the entry
    // function made a second object instead of handing out a shared one.
    EXPECT_NE(pSecond.Get(), m_pPlugin.Get());
    EXPECT_NE(factory_of(*pSecond).Get(), m_pFactory.Get());
    // Asking the same plug-in again returns the factory the constructor got, while the line above
    // shows that another plug-in has another factory.
    EXPECT_EQ(factory_of(*m_pPlugin).Get(), m_pFactory.Get()) << "one factory per plug-in object";
}

TEST_F(StockPlugin, ClassesInRegistrationOrder)
{
    object_enum<const IClassInfo> oClasses;
    ASSERT_EQ(code(ERR_NOERROR), code(m_pFactory->GetClasses(oClasses)));
    std::vector<std::string> vecIds;
    std::vector<std::string> vecLabels;
    for (const auto& pClass : oClasses)
    {
        vecIds.push_back(pClass->GetCID());
        vecLabels.push_back(pClass->GetCLabel());
        std::vector<std::string> vecDependencies;
        for (const auto& sDependency : pClass->GetCDependencies())
        {
            vecDependencies.push_back(std::to_string(sDependency.m_nType) + " " +
                                      sDependency.m_strIid);
        }
        // The class id is added to the message because this check runs once per class and the
        // values alone wouldn't tell which class failed.
        EXPECT_EQ(vecDependencies, dependencies_of(pClass->GetCID())) << pClass->GetCID();
        std::vector<std::string> vecVersions;
        for (const auto& sVersion : pClass->GetCVersions())
        {
            vecVersions.push_back(std::string(sVersion.m_strName) + " " +
                                  version_text(sVersion.m_sVersion));
        }
        // A class names just the vexo::dava version, unlike the plug-in object, which lists "vexo"
        // as well.
        EXPECT_EQ(vecVersions, (std::vector<std::string>{"vexo::dava 3.1.0.0"}))
            << pClass->GetCID();
    }
    EXPECT_EQ(vecIds, s_vecClassIds);
    EXPECT_EQ(vecLabels, s_vecLabels);

    // Each listing hands out new copies of the one description per class.
    object_enum<const IClassInfo> oAgain;
    m_pFactory->GetClasses(oAgain);
    // Both listings are alive at this point, so different addresses mean different objects. The
    // next line checks that the copy still describes the same class.
    EXPECT_NE(oAgain.begin()->Get(), oClasses.begin()->Get());
    EXPECT_EQ(std::string(oAgain.begin()->Get()->GetCID()), s_vecClassIds[0]);
}

// The first rows show how ids are judged: null gives ERR_POINTER, empty gives ERR_INVALID_ARG, and
// an id that differs by a capital letter or a trailing blank gives ERR_NO_CLASS, so matching is
// exact. The other rows create each class and ask for an interface that fits it.
TEST_F(StockPlugin, CreateInstance)
{
    const struct
    {
        const char* strCase;
        const char* strCid;
        // Compared for every row, also for those that create an object.
        tInt32 nCode;
        const char* strInterface; // answered by the new object
    } aCases[] = {
        {"null", nullptr, code(ERR_POINTER), nullptr},
        {"empty", "", code(ERR_INVALID_ARG), nullptr},
        {"capital first letter", "Default_sample_stream.streaming.vexo.cid", code(ERR_NO_CLASS),
         nullptr},
        {"trailing blank", "default_sample_stream.streaming.vexo.cid ", code(ERR_NO_CLASS),
         nullptr},
        {"dissector", "substream_dissector.streaming.vexo.cid", code(ERR_NOERROR),
         "dynamic_data_binding.ant.streaming.vexo.iid"},
        {"thread dispatcher", "thread_dispatcher.streaming.vexo.cid", code(ERR_NOERROR),
         "filter.ant.streaming.vexo.iid"},
        {"substream reducer", "substream_reducer.streaming.vexo.cid", code(ERR_NOERROR),
         "filter.ant.streaming.vexo.iid"},
        {"thread mapper", "thread_mapper.streaming.vexo.cid", code(ERR_NOERROR),
         "filter.ant.streaming.vexo.iid"},
        {"thread invoker", "thread_invoker.streaming.vexo.cid", code(ERR_NOERROR),
         "filter.ant.streaming.vexo.iid"},
        {"thread reducer", "thread_reducer.streaming.vexo.cid", code(ERR_NOERROR),
         "dynamic_data_binding.ant.streaming.vexo.iid"},
        {"stream", "default_sample_stream.streaming.vexo.cid", code(ERR_NOERROR),
         "samplestream.ant.streaming.vexo.iid"},
        {"proxy", "default_binding_proxy.streaming.vexo.cid", code(ERR_NOERROR),
         "bindingproxy.ant.streaming.vexo.iid"},
        {"selector", "substream_selector.streaming.vexo.cid", code(ERR_NOERROR),
         "samplestream.ant.streaming.vexo.iid"},
        {"thread runner", "default_thread_runner.streaming.vexo.cid", code(ERR_NOERROR),
         "active_runner.ant.streaming.vexo.iid"},
        {"timer runner", "default_timer_runner.streaming.vexo.cid", code(ERR_NOERROR),
         "runnable.ant.base.vexo.iid"},
        {"merger", "sample_stream_merger.streaming.vexo.cid", code(ERR_NOERROR),
         "filter.ant.streaming.vexo.iid"},
        {"assembler", "substream_assembler.streaming.vexo.cid", code(ERR_NOERROR),
         "filter.ant.streaming.vexo.iid"},
        {"substream merger", "substream_merger.streaming.vexo.cid", code(ERR_NOERROR),
         "dynamic_data_binding.ant.streaming.vexo.iid"},
    };
    for (const auto& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        object_ptr<IObject> pObject;
        // The third argument has no influence on success: this loop passes a text, the next one
        // passes null, and both create their objects.
        const tResult oResult = m_pFactory->CreateInstance(sCase.strCid, pObject, "ignored");
        EXPECT_EQ(code(oResult), sCase.nCode);
        // The description is compared for the empty id alone; the other refusals are told apart by
        // their codes.
        if (sCase.nCode == code(ERR_INVALID_ARG))
        {
            EXPECT_STREQ(oResult.GetDescription(), "CID is empty");
        }
        // A null interface marks the rows that must be refused. They have to leave the pointer
        // empty, and the loop moves on before the object would be used.
        if (sCase.strInterface == nullptr)
        {
            EXPECT_FALSE(pObject);
            continue;
        }
        // Stops the test here, since the lines below call through the pointer.
        ASSERT_TRUE(pObject);
        void* pInterface = nullptr;
        // The same variable is filled twice because only the result codes count. The second
        // question is put to each class: all of them have to offer the configuration interface.
        EXPECT_EQ(code(ERR_NOERROR), code(pObject->GetInterface(sCase.strInterface, pInterface)));
        EXPECT_EQ(code(ERR_NOERROR),
                  code(pObject->GetInterface("configuration.ant.base.vexo.iid", pInterface)));
    }

    // The stream of the factory forwards every trigger; the selector's not.
    for (const auto& sCase : {std::make_pair("default_sample_stream.streaming.vexo.cid", "true"),
                              std::make_pair("substream_selector.streaming.vexo.cid", "false")})
    {
        object_ptr<IObject> pObject;
        ASSERT_EQ(code(ERR_NOERROR),
                  code(m_pFactory->CreateInstance(sCase.first, pObject, nullptr)));
        void* pInterface = nullptr;
        // GetInterface returns an untyped pointer, so the id asked for here and the type in the
        // cast below have to belong together; the compiler can't check that.
        ASSERT_EQ(code(ERR_NOERROR),
                  code(pObject->GetInterface("configuration.ant.base.vexo.iid", pInterface)));
        const auto* pConfiguration =
            static_cast<const vexo::base::ant::IConfiguration*>(pInterface);
        // The property is compared with its type and its value as text, so "true" stored as a
        // string would not pass for a tBool.
        EXPECT_EQ(vexo_streaming_test::stored(*pConfiguration, "forward_all_triggers"),
                  (vexo_streaming_test::tStored{"tBool", sCase.second}))
            << sCase.first;
    }
}

// The plug-in as the runtime loads it, in a module of its own.
TEST(StockPluginFile, LoadedByTheRuntimeItCreatesItsClasses)
{
    // Unlike the fixture above, this test goes through a runtime and the plug-in file, so the
    // loading itself is covered along with the classes.
    vexo_streaming_test::cFakeRuntime oRuntime;
    object_ptr<vexo::dava::ant::IPluginInfo> pInfo;
    ASSERT_EQ(code(ERR_NOERROR),
              code(oRuntime.Runtime().RegisterPlugin(STOCK_CORE_OBJECTS_PLUGIN, 1, pInfo, 0)));
    for (const std::string& strCid : s_vecClassIds)
    {
        // Declared inside the loop, so the reference to each object is dropped before the next is
        // created and well before the plug-in is unregistered.
        object_ptr<IObject> pObject;
        EXPECT_EQ(code(ERR_NOERROR),
                  code(oRuntime.Runtime().CreateInstance(strCid.c_str(), pObject, "x")))
            << strCid;
        EXPECT_TRUE(pObject) << strCid;
    }
    object_enum<const IClassInfo> oClasses;
    ASSERT_EQ(code(ERR_NOERROR), code(oRuntime.Runtime().GetClasses(oClasses)));
    std::vector<std::string> vecIds;
    for (const auto& pClass : oClasses)
    {
        vecIds.push_back(pClass->GetCID());
    }
    // Equality also means that the runtime lists nothing beyond the plug-in's classes and keeps
    // the order in which they were registered.
    EXPECT_EQ(vecIds, s_vecClassIds);
    EXPECT_EQ(code(ERR_NOERROR), code(oRuntime.Runtime().UnregisterPlugin(pInfo, 0)));
}

TEST(StockPluginFile, ExportsOnlyTheEntryPoints)
{
    // The options limit the output to dynamic symbols that the file itself defines, leaving out
    // those it merely imports. The single quotes keep a path with blanks together as one argument
    // for the shell.
    const std::string strCommand =
        std::string("nm -D --defined-only '") + STOCK_CORE_OBJECTS_PLUGIN + "'";
    FILE* pPipe = popen(strCommand.c_str(), "r");
    ASSERT_NE(pPipe, nullptr);
    // A set makes the comparison independent of the order in which nm prints the symbols.
    std::set<std::string> setSymbols;
    char aLine[1024];
    while (fgets(aLine, sizeof(aLine), pPipe) != nullptr)
    {
        std::string strLine(aLine);
        // The name is the last column. A line such as "0000000000001139 T DAVA_LoadPlugin3" is cut
        // after its last blank. Without any blank the search gives npos, and npos + 1 wraps to 0,
        // so the whole line is kept.
        const std::size_t nSpace = strLine.find_last_of(' ');
        strLine = strLine.substr(nSpace + 1);
        // fgets leaves the line break at the end; without this step no name would equal the
        // expected one.
        strLine.erase(strLine.find_last_not_of("\n") + 1);
        setSymbols.insert(strLine);
    }
    // popen starts a shell and so succeeds even if nm is missing; the exit status collected here
    // is what reveals it. Checking it first reports the missing tool instead of a puzzling empty
    // set.
    ASSERT_EQ(pclose(pPipe), 0) << "nm is needed for this test";
    // The sets have to be equal, so one additional exported symbol fails the test just as a
    // missing entry point does.
    EXPECT_EQ(setSymbols,
              (std::set<std::string>{"DAVA_GetVersion3", "DAVA_LoadPlugin3", "DAVA_UnloadPlugin3",
                                     "vexoEasySetProfilerInstance"}));
}

} // namespace
