// The status and component texts of the remote object "system" over a
// stand-in kernel and stand-in plug-ins. The processor and memory figures
// come from the machine: they are compared with their digits masked.
#include <vexocore/rpc_system_status.h>

#include "support/rpc_system_test_support.h"

#include <vexo_dava/class_info.h>
#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_info.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::services::ant::cVEXORPCSystemImpl;
using vexo_core_test::cKernelOther;
using vexo_core_test::cKernelThread;
using vexo_core_test::cKernelTimer;
using vexo_core_test::cListingKernel;
using vexo_core_test::cPluginListRuntime;
using vexo_core_test::tKernel;

/// Every number (or "nan", "inf") standing alone between two tags as "#",
/// up to the kernel part.
std::string Masked(const std::string& strText)
{
    // The brackets on both sides belong to the match, so a number within a name or an attribute
    // stays as it is, and the replacement has to put the brackets back. Values such as -1, -nan
    // and 1.5e+01 all become a single #.
    static const std::regex s_oNumber(">-?(nan|inf|[0-9]+(\\.[0-9]+)?(e[-+][0-9]+)?)<");
    // The kernel part opens in one of two ways: an indented opening tag when there is content, an
    // empty element without indentation when there is none. The second is looked for when the
    // first is absent. If neither occurs, the whole text is masked.
    size_t nKernel = strText.find(" <kernel>");
    if (nKernel == std::string::npos)
    {
        nKernel = strText.find("<kernel/>");
    }
    const size_t nEnd = nKernel == std::string::npos ? strText.size() : nKernel;
    // The tail is appended untouched. Its priorities and processor numbers are set by the tests,
    // so masking them, turning a priority of 2.5 into #, would hide a wrong value.
    return std::regex_replace(strText.substr(0, nEnd), s_oNumber, ">#<") + strText.substr(nEnd);
}

// The masked text up to the kernel part, in the order the parts must appear. It leaves out the
// closing tag of the status, which the tests append after the kernel part they expect. A new
// figure in the status needs a # line here.
const char s_strMachineParts[] = "<system_status>\n"
                                 " <cpu>\n"
                                 "  <count>#</count>\n"
                                 "  <total>#</total>\n"
                                 "  <process>#</process>\n"
                                 " </cpu>\n"
                                 " <physical_memory>\n"
                                 "  <total>#</total>\n"
                                 "  <used>#</used>\n"
                                 "  <process>#</process>\n"
                                 " </physical_memory>\n"
                                 " <virtual_memory>\n"
                                 "  <total>#</total>\n"
                                 "  <used>#</used>\n"
                                 "  <process>#</process>\n"
                                 " </virtual_memory>\n"
                                 " <malloc>\n"
                                 "  <total>#</total>\n"
                                 "  <used>#</used>\n"
                                 "  <free>#</free>\n"
                                 " </malloc>\n";

/// Processors 0, 3 and 9 and nothing else.
tKernel::tSchedulingInfo Scheduling(tKernel::tSchedulingClass eClass, float fPriority)
{
    // Bits count from the lowest of the first byte: 0x09 is 8 + 1, so bits 3 and 0, and 0x02 in
    // the second byte is bit 1, so processor 8 + 1 = 9. The second byte shows that counting goes
    // on across bytes.
    const tUInt8 aMask[2] = {0x09, 0x02};
    return tKernel::tSchedulingInfo(eClass, fPriority, aMask, sizeof(aMask));
}

TEST(RpcSystemStatusTest, WithoutKernelTheKernelPartIsEmpty)
{
    cPluginListRuntime oRuntime;
    const std::string strStatus = vexo::services::ant::get_system_status();
    // With no listing, the closing tag of the status follows the empty element directly on the
    // same line; the line break comes after it.
    EXPECT_EQ(Masked(strStatus), std::string(s_strMachineParts) + "<kernel/></system_status>\n")
        << strStatus;
    // The second way to an empty kernel part: a kernel is there but refuses with an error. The
    // caller sees the same text as with no kernel at all.
    const object_ptr<cListingKernel> pKernel = make_object_ptr<cListingKernel>();
    pKernel->m_oRefusal = ERR_NOT_IMPL;
    // Asserted because a failed registration would leave the same empty element, and the check
    // below would then pass without having met the refusing kernel.
    ASSERT_TRUE(oRuntime.RegisterObject(pKernel, "kernel", 0, 0).IsOk());
    EXPECT_EQ(vexo::services::ant::get_kernel_status(), "<kernel/>");
}

TEST(RpcSystemStatusTest, KernelThreadsAndTimersWithTheirScheduling)
{
    cPluginListRuntime oRuntime;
    const object_ptr<cListingKernel> pKernel = make_object_ptr<cListingKernel>();
    // Five objects for five cases: a thread with full scheduling data and a name that needs
    // escaping, a timer, an object that is neither and must not show up, a thread whose scheduling
    // query fails, and a thread with a null affinity mask. The listing must keep their order.
    pKernel->m_vecObjects = {
        make_object_ptr<cKernelThread>("reader<1> & \"co\"", ERR_NOERROR,
                                       Scheduling(tKernel::tSchedulingClass::RealTime, 2.5f)),
        make_object_ptr<cKernelTimer>("tick"),
        make_object_ptr<cKernelOther>("neither"),
        make_object_ptr<cKernelThread>("unscheduled", ERR_NOT_SUPPORTED,
                                       Scheduling(tKernel::tSchedulingClass::Normal, 1.0f)),
        make_object_ptr<cKernelThread>("normal", ERR_NOERROR,
                                       tKernel::tSchedulingInfo(tKernel::tSchedulingClass::Normal,
                                                                -1.0f, nullptr, 0)),
    };
    ASSERT_TRUE(oRuntime.RegisterObject(pKernel, "kernel", 0, 0).IsOk());
    std::string strAllProcessors;
    // A null mask of size 0 does not give an empty affinity list: the thread is expected with
    // every processor from 0 to 1023, whatever the machine has.
    for (int nProcessor = 0; nProcessor < 1024; ++nProcessor)
    {
        strAllProcessors += "      <processor>" + std::to_string(nProcessor) + "</processor>\n";
    }
    // A failed scheduling query drops the scheduling block but keeps the thread, so the class and
    // priority given to the thread named unscheduled must not appear. The float priorities are
    // written in short form: 2.5f as 2.5 and -1.0f as -1. In names the quote is escaped too, since
    // they stand in an attribute.
    const std::string strKernel = " <kernel>\n"
                                  "  <objects>\n"
                                  "   <thread name=\"reader&lt;1&gt; &amp; &quot;co&quot;\">\n"
                                  "    <scheduling>\n"
                                  "     <scheduling_class>realtime</scheduling_class>\n"
                                  "     <priority>2.5</priority>\n"
                                  "     <processor_affinity>\n"
                                  "      <processor>0</processor>\n"
                                  "      <processor>3</processor>\n"
                                  "      <processor>9</processor>\n"
                                  "     </processor_affinity>\n"
                                  "    </scheduling>\n"
                                  "   </thread>\n"
                                  "   <timer name=\"tick\">\n"
                                  "   </timer>\n"
                                  "   <thread name=\"unscheduled\">\n"
                                  "   </thread>\n"
                                  "   <thread name=\"normal\">\n"
                                  "    <scheduling>\n"
                                  "     <scheduling_class>normal</scheduling_class>\n"
                                  "     <priority>-1</priority>\n"
                                  "     <processor_affinity>\n" +
                                  strAllProcessors +
                                  "     </processor_affinity>\n"
                                  "    </scheduling>\n"
                                  "   </thread>\n"
                                  "  </objects>\n"
                                  " </kernel>\n";
    EXPECT_EQ(vexo::services::ant::get_kernel_status(), strKernel);
    EXPECT_EQ(Masked(vexo::services::ant::get_system_status()),
              s_strMachineParts + strKernel + "</system_status>\n");
    // The same text through the remote object.
    const object_ptr<cVEXORPCSystemImpl> pSystem = make_object_ptr<cVEXORPCSystemImpl>("s");
    EXPECT_EQ(Masked(vexo_core_test::Result(*pSystem, "GetSystemStatus").asString()),
              s_strMachineParts + strKernel + "</system_status>\n");
}

TEST(RpcSystemStatusTest, ProcessorFiguresAreNumbers)
{
    const std::string strCpu = vexo::services::ant::get_cpu_status();
    // The masked comparison accepts any number, so the values are checked more closely here: the
    // count is at least 1 without a leading zero, while the total and the process figure may also
    // be -1 or nan. regex_match demands the whole text, not a part of it.
    const std::regex oCpu(" <cpu>\n  <count>[1-9][0-9]*</count>\n"
                          "  <total>(-1|-?nan|[0-9.e+]+)</total>\n"
                          "  <process>(-1|-?nan|[0-9.e+]+)</process>\n </cpu>\n");
    EXPECT_TRUE(std::regex_match(strCpu, oCpu)) << strCpu;
}

/// Classes of a stand-in plug-in; only their ids matter.
class cFirstClass : public vexo::dava::catwo::object<vexo::dava::ant::IObject>
{
public:
    VEXO_DAVA_CLASS_INFO(cFirstClass, "first.test.cid", "First");
};

class cOddClass : public vexo::dava::catwo::object<vexo::dava::ant::IObject>
{
public:
    VEXO_DAVA_CLASS_INFO(cOddClass, "odd<&>.test.cid", "Odd");
};

struct tTestVersions
{
    static vexo::dava::ant::iterator_adapter<const vexo::dava::ant::tNamedVersion,
                                             vexo::dava::ant::pointer_iterator>
    GetVersions()
    {
        // Static because the returned adapter points into the array after the function has
        // returned. 4294967295 is the largest 32-bit unsigned value; printed through a signed
        // 32-bit type it would come out as -1.
        static const vexo::dava::ant::tNamedVersion s_aVersions[] = {
            {"vexo", {3, 13, 2, 0}}, {"tools & <more>", {4294967295u, 0, 7, 1}}};
        return vexo::dava::ant::iterator_adapter<
            const vexo::dava::ant::tNamedVersion,
            vexo::dava::ant::pointer_iterator>::create(s_aVersions, s_aVersions + 2);
    }
};

/// A plug-in with classes and a build type of the test's choosing.
class cClassPlugin : public vexo::dava::ant::plugin_template<tTestVersions, cFirstClass, cOddClass>
{
public:
    cClassPlugin(const char* strLabel, tInt32 nBuildType)
        : plugin_template(strLabel), m_nBuildType(nBuildType)
    {
    }
    // The number that the component text turns into a word: 0 is expected as Release and 2 as
    // Debug.
    tInt32 GetBuildType() const override { return m_nBuildType; }

private:
    tInt32 m_nBuildType;
};

TEST(RpcSystemStatusTest, ComponentsListThePluginsInTheRuntimesOrder)
{
    cPluginListRuntime oRuntime;
    const object_ptr<cClassPlugin> pRelease = make_object_ptr<cClassPlugin>("Plug <in> & Co", 0);
    const object_ptr<cClassPlugin> pDebug = make_object_ptr<cClassPlugin>("debug", 2);
    // Without a class factory and without a URL.
    const object_ptr<vexo::dava::ant::cPlugin> pBare =
        make_object_ptr<vexo::dava::ant::cPlugin>("bare");
    // The two entries built with a URL are expected with a url and a build_type element; the
    // middle one, built without, shows neither and has no class ids. The ampersand in the first
    // URL must come out escaped.
    oRuntime.m_vecPlugins = {
        make_object_ptr<vexo::dava::hollow::cPluginInfo>(pRelease.Get(), "file:///p/a&b.vexoplugin"),
        make_object_ptr<vexo::dava::ant::cPluginInfo>(pBare.Get()),
        make_object_ptr<vexo::dava::hollow::cPluginInfo>(pDebug.Get(), "d.vexoplugin"),
    };
    const std::string strVersions = " <versions>\n"
                                    "\t<version>\n"
                                    "\t <name>vexo</name>\n"
                                    "\t <major>3</major>\n"
                                    "\t <minor>13</minor>\n"
                                    "\t <patch>2</patch>\n"
                                    "\t <tweak>0</tweak>\n"
                                    "\t</version>\n"
                                    "\t<version>\n"
                                    "\t <name>tools &amp; &lt;more&gt;</name>\n"
                                    "\t <major>4294967295</major>\n"
                                    "\t <minor>0</minor>\n"
                                    "\t <patch>7</patch>\n"
                                    "\t <tweak>1</tweak>\n"
                                    "\t</version>\n"
                                    " </versions>\n";
    // Both class plug-ins come from the same template arguments, so they share this block and the
    // one for the versions; the class ids follow the order of the template arguments.
    const std::string strClasses = " <class_ids>\n"
                                   "\t<class_id>first.test.cid</class_id>\n"
                                   "\t<class_id>odd&lt;&amp;&gt;.test.cid</class_id>\n"
                                   " </class_ids>\n";
    const std::string strExpected = "<components>\n"
                                    "<plugin>\n"
                                    " <name>Plug &lt;in&gt; &amp; Co</name>\n" +
                                    strClasses + strVersions +
                                    " <url>file:///p/a&amp;b.vexoplugin</url>\n"
                                    " <build_type>Release</build_type>\n"
                                    "</plugin>\n"
                                    "<plugin>\n"
                                    " <name>bare</name>\n"
                                    " <versions>\n"
                                    "\t<version>\n"
                                    "\t <name>vexo::dava</name>\n"
                                    "\t <major>3</major>\n"
                                    "\t <minor>1</minor>\n"
                                    "\t <patch>0</patch>\n"
                                    "\t <tweak>0</tweak>\n"
                                    "\t</version>\n"
                                    " </versions>\n"
                                    "</plugin>\n"
                                    "<plugin>\n"
                                    " <name>debug</name>\n" +
                                    strClasses + strVersions +
                                    " <url>d.vexoplugin</url>\n"
                                    " <build_type>Debug</build_type>\n"
                                    "</plugin>\n"
                                    "</components>\n";
    EXPECT_EQ(vexo::services::ant::get_components(), strExpected);
    const object_ptr<cVEXORPCSystemImpl> pSystem = make_object_ptr<cVEXORPCSystemImpl>("s");
    EXPECT_EQ(vexo_core_test::Result(*pSystem, "GetComponents").asString(), strExpected);

    // An empty plug-in list still gives the surrounding element, while a runtime that refuses
    // gives an empty string. A caller can thus tell an empty list from a failed query.
    oRuntime.m_vecPlugins.clear();
    EXPECT_EQ(vexo::services::ant::get_components(), "<components>\n</components>\n");
    oRuntime.m_oRefusal = ERR_FAILED;
    EXPECT_EQ(vexo::services::ant::get_components(), "");
}

} // namespace
