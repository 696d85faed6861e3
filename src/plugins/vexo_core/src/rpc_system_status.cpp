/*
 * Builds the system status as XML text from parts, each made by a function that queries the system
 * afresh and returns its own indented elements. get_system_status joins the processor, memory and
 * kernel parts under one root. The kernel part walks the kernel's object list and writes an
 * element for named threads and timers, with their scheduling where it can be read. The processor
 * meter is the one changing state shared between calls, and its mutex guards it.
 */
#include <vexocore/rpc_system_status.h>

#include "xml_text.h"

#include <vexosystemsdk/kernel_intf.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/sys/cpu_usage.h>
#include <vexo_util/sys/system.h>

#include <mutex>
#include <sstream>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

/// The process's one processor meter, from the plug-in's load on.
struct tProcessorMeter
{
    // Taken around the reading in get_cpu_status, because callers on different threads share the
    // one oUsage.
    std::mutex oMutex;
    vexo_util::cCPUUsage oUsage;
};

tProcessorMeter s_oProcessorMeter;

const char* scheduling_class_name(IKernel::tSchedulingClass i_eClass)
{
    switch (i_eClass)
    {
    case IKernel::tSchedulingClass::Normal:
        return "normal";
    case IKernel::tSchedulingClass::RealTime:
        return "realtime";
    // Any class other than the two above, Default included, is written as default.
    default:
        return "default";
    }
}

tVoid write_scheduling(const IKernel::tSchedulingInfo& i_sInfo, std::ostream& o_oText)
{
    o_oText << "    <scheduling>\n"
            << "     <scheduling_class>" << scheduling_class_name(i_sInfo.eSchedulingClass)
            << "</scheduling_class>\n"
            << "     <priority>" << i_sInfo.fPriority << "</priority>\n"
            << "     <processor_affinity>\n";
    for (int nProcessor = 0; nProcessor < 1024; ++nProcessor)
    {
        // One bit stands for one processor, lowest bit of byte 0 first: processor 10 is byte 1
        // with mask 1 << 2. The loop reads 128 bytes, so the array must have at least that many.
        if ((i_sInfo.aProcessorAffinity[nProcessor / 8] & (1u << (nProcessor % 8))) != 0)
        {
            o_oText << "      <processor>" << nProcessor << "</processor>\n";
        }
    }
    o_oText << "     </processor_affinity>\n"
            << "    </scheduling>\n";
}

/// The element of one thread or timer; nothing for other objects.
tVoid write_kernel_object(const dava::ant::IObject& i_oObject, std::ostream& o_oText)
{
    // An object without the name interface is left out, even if it is a thread or a timer.
    const devil::IKernel::INamedKernelObject* pNamed =
        dava::ant::dava_cast<const devil::IKernel::INamedKernelObject*>(&i_oObject);
    if (pNamed == nullptr)
    {
        return;
    }
    const char* strKind = nullptr;
    // Threads are asked for first, so an object offering both interfaces is written as a thread.
    if (dava::ant::dava_cast<const IKernel::IThread*>(&i_oObject) != nullptr)
    {
        strKind = "thread";
    }
    else if (dava::ant::dava_cast<const IKernel::ITimer*>(&i_oObject) != nullptr)
    {
        strKind = "timer";
    }
    else
    {
        return;
    }
    std::string strName;
    // If the call sets no name, the attribute is written empty. The name is escaped below because
    // a quote or an angle bracket in it would break the element.
    pNamed->GetName(base::ant::vexo_string<std::string>(&strName));
    o_oText << "   <" << strKind << " name=\"" << detail::xml_escape(strName) << "\">\n";
    const IKernel::IScheduling* pScheduling =
        dava::ant::dava_cast<const IKernel::IScheduling*>(&i_oObject);
    if (pScheduling != nullptr)
    {
        // Start values for GetScheduling to replace. They are not written when it fails; the
        // element then has no scheduling part.
        IKernel::tSchedulingInfo sInfo(IKernel::tSchedulingClass::Default, -1.0f, nullptr, 0);
        if (pScheduling->GetScheduling(sInfo).IsOk())
        {
            write_scheduling(sInfo, o_oText);
        }
    }
    o_oText << "   </" << strKind << ">\n";
}

} // namespace

std::string get_cpu_status()
{
    double fTotal = 0.0;
    double fProcess = 0.0;
    {
        // The lock covers the measurement only; the text is made afterwards from the two local
        // values.
        std::lock_guard<std::mutex> oLock(s_oProcessorMeter.oMutex);
        s_oProcessorMeter.oUsage.GetCurrent(fTotal, fProcess);
    }
    const int nCount = vexo_util::cSystem::GetProcessorCount();
    std::ostringstream oText;
    // The total is multiplied by the number of processors while the process value is written as it
    // was read: a total of 0.5 on 4 processors appears as 2.
    oText << " <cpu>\n"
          << "  <count>" << nCount << "</count>\n"
          << "  <total>" << static_cast<double>(nCount) * fTotal << "</total>\n"
          << "  <process>" << fProcess << "</process>\n"
          << " </cpu>\n";
    return oText.str();
}

std::string get_memory_status()
{
    tUInt64 nMallocTotal = 0;
    tUInt64 nMallocFree = 0;
    tUInt64 nMallocUsed = 0;
    // The call fills its arguments in the order total, free, used, while the text below lists used
    // before free. Keep the two orders apart when changing either.
    vexo_util::cSystem::GetMallocInfo(nMallocTotal, nMallocFree, nMallocUsed);
    std::ostringstream oText;
    oText << " <physical_memory>\n"
          << "  <total>" << vexo_util::cSystem::GetPhysicalMemoryTotal() << "</total>\n"
          << "  <used>" << vexo_util::cSystem::GetPhysicalMemoryUsed(false) << "</used>\n"
          << "  <process>" << vexo_util::cSystem::GetPhysicalMemoryUsedByMe() << "</process>\n"
          << " </physical_memory>\n"
          << " <virtual_memory>\n"
          << "  <total>" << vexo_util::cSystem::GetVirtualMemoryTotal() << "</total>\n"
          << "  <used>" << vexo_util::cSystem::GetVirtualMemoryUsed() << "</used>\n"
          << "  <process>" << vexo_util::cSystem::GetVirtualMemoryUsedByMe() << "</process>\n"
          << " </virtual_memory>\n"
          << " <malloc>\n"
          << "  <total>" << nMallocTotal << "</total>\n"
          << "  <used>" << nMallocUsed << "</used>\n"
          << "  <free>" << nMallocFree << "</free>\n"
          << " </malloc>\n";
    return oText.str();
}

std::string get_kernel_status()
{
    // The same empty element answers for a missing runtime, a missing kernel and a kernel that
    // does not list its objects.
    static const char s_strNoKernel[] = "<kernel/>";
    dava::ant::object_ptr<devil::IKernel> pKernel;
    if (_runtime == nullptr || _runtime->GetObject(pKernel).IsFailed() || !pKernel)
    {
        return s_strNoKernel;
    }
    dava::ant::object_enum<dava::ant::IObject> lstObjects;
    if (pKernel->GetObjects(lstObjects).IsFailed())
    {
        return s_strNoKernel;
    }
    // The text is begun only once the list is there, so a failure cannot leave a half-written
    // element.
    std::ostringstream oText;
    oText << " <kernel>\n"
          << "  <objects>\n";
    for (const dava::ant::object_ptr<dava::ant::IObject>& pObject : lstObjects)
    {
        if (pObject)
        {
            write_kernel_object(*pObject, oText);
        }
    }
    oText << "  </objects>\n"
          << " </kernel>\n";
    return oText.str();
}

std::string get_system_status()
{
    // The three calls may run in any order, though their texts are joined in the order written
    // here; none of them may rely on another having run.
    return "<system_status>\n" + get_cpu_status() + get_memory_status() + get_kernel_status() +
           "</system_status>\n";
}

} // namespace ant
} // namespace services
} // namespace vexo
