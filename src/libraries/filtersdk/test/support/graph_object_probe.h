// Looking into a graph object from a test: its pins, runners, inner pipes
// and trigger configurations by name, and triggering a pin or runner.
//
//     EXPECT_EQ(pipes(oObject), (tPipes{{"generated_pipe", "in"}}));
//     EXPECT_EQ(sub_items(*find_pin(oObject, "in")), (tNames{"process_in"}));
//     trigger(find_item(oObject, "in"), 5000);
#ifndef VEXOFILTERSDK_TEST_SUPPORT_GRAPH_OBJECT_PROBE_H
#define VEXOFILTERSDK_TEST_SUPPORT_GRAPH_OBJECT_PROBE_H

#include <vexofiltersdk/graph_object.h>
#include <vexofiltersdk/trigger_configuration_intf.h>

#include "support/property_reading.h"

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/triggerpipe_intf.h>

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>

#include <string>
#include <utility>
#include <vector>

namespace vexo_filtersdk_test
{

// Reads the structure of a graph object through its public interfaces and turns it into plain
// strings and pairs that a test can compare in one expression. Lookups by name return an empty
// pointer when nothing is found, and the trigger functions accept such a pointer and answer with a
// marker or an error code. Lists keep the order in which the object hands them out. Nothing is
// cached, so a result describes the object at the time of the call.
typedef vexo::filter::flash::cGraphObject cGraphObject;
typedef std::vector<std::string> tNames;
typedef std::vector<std::pair<std::string, std::string>> tPipes;

// Works for anything with a GetName that takes a string adapter; the adapter writes through the
// pointer into the local string.
template <typename T>
std::string name_of(const T& oNamed)
{
    std::string strName;
    oNamed.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

inline std::string full_name(const vexo::streaming::ant::INamedGraphObject& oNamed)
{
    // The characters are copied into the returned string before the temporary full name goes away.
    return vexo::streaming::ant::get_named_graph_object_full_name(oNamed).GetPtr();
}

// The object's class needs what the filters and graph objects offer:
// FindPin, FindRunner, GetPins, GetRunners and GetInnerPipes.
template <typename T>
vexo::dava::ant::object_ptr<vexo::streaming::ant::IPin> find_pin(const T& oObject,
                                                                 const char* strName)
{
    vexo::dava::ant::object_ptr<vexo::streaming::ant::IPin> pPin;
    // The result code is dropped, so a caller has to test the pointer before using it.
    oObject.FindPin(strName, pPin);
    return pPin;
}

template <typename T>
vexo::dava::ant::object_ptr<vexo::streaming::ant::IRunner> find_runner(const T& oObject,
                                                                       const char* strName)
{
    vexo::dava::ant::object_ptr<vexo::streaming::ant::IRunner> pRunner;
    oObject.FindRunner(strName, pRunner);
    return pRunner;
}

/// The names of the objects in @p lstObjects, in order.
template <typename ENUMERATION>
tNames names_in(const ENUMERATION& lstObjects)
{
    tNames vecNames;
    for (auto itObject = lstObjects.cbegin(); itObject != lstObjects.cend(); ++itObject)
    {
        // The first dereference gives the list's pointer, the second the object, so the list must
        // not hold empty pointers.
        vecNames.push_back(name_of(**itObject));
    }
    return vecNames;
}

template <typename T>
tNames pin_names(const T& oObject)
{
    vexo::dava::ant::object_enum<vexo::streaming::ant::IPin> lstPins;
    oObject.GetPins(lstPins);
    return names_in(lstPins);
}

template <typename T>
tNames runner_names(const T& oObject)
{
    vexo::dava::ant::object_enum<vexo::streaming::ant::IRunner> lstRunners;
    oObject.GetRunners(lstRunners);
    return names_in(lstRunners);
}

/// The names of the items under @p oSource, in run order.
inline tNames sub_items(const vexo::streaming::ant::ITriggerPipeSource& oSource)
{
    vexo::dava::ant::object_enum<const vexo::streaming::ant::ITriggerPipeItem> lstItems;
    oSource.GetSubItems(lstItems);
    tNames vecNames;
    for (const auto& pItem : lstItems)
    {
        // The cast gives null for an item without a name interface. Such an item still gets a
        // placeholder, so positions and the number of items stay right.
        const auto* pNamed =
            vexo::dava::ant::dava_cast<const vexo::streaming::ant::INamedGraphObject*>(pItem.Get());
        vecNames.push_back(pNamed != nullptr ? name_of(*pNamed) : "<unnamed>");
    }
    return vecNames;
}

/// Every inner pipe by name with its first item.
template <typename T>
tPipes pipes(const T& oObject)
{
    vexo::dava::ant::object_enum<vexo::streaming::ant::ITriggerPipe> lstPipes;
    oObject.GetInnerPipes(lstPipes);
    tPipes vecPipes;
    for (const auto& pPipe : lstPipes)
    {
        std::string strPipe;
        pPipe->GetName(vexo::base::ant::vexo_string<std::string>(&strPipe));
        vexo::dava::ant::object_ptr<const vexo::streaming::ant::ITriggerPipeSource> pFirst;
        std::string strFirst = "<none>";
        // Success alone is not enough, as the pointer may still be empty; both have to hold before
        // it is used.
        if (pPipe->GetFirstItem(pFirst).IsOk() && pFirst)
        {
            const auto* pNamed =
                vexo::dava::ant::dava_cast<const vexo::streaming::ant::INamedGraphObject*>(
                    pFirst.Get());
            strFirst = pNamed != nullptr ? name_of(*pNamed) : "<unnamed>";
        }
        vecPipes.emplace_back(strPipe, strFirst);
    }
    return vecPipes;
}

// Null both for an empty runner pointer and for a runner that does not offer the interface. The
// returned pointer holds no reference, so the runner has to be kept alive elsewhere.
inline const vexo::filter::ant::ITriggerConfiguration*
trigger_configuration(const vexo::dava::ant::object_ptr<vexo::streaming::ant::IRunner>& pRunner)
{
    return pRunner ? vexo::dava::ant::dava_cast<const vexo::filter::ant::ITriggerConfiguration*>(
                         static_cast<const vexo::streaming::ant::IRunner*>(pRunner.Get()))
                   : nullptr;
}

/// A property of one trigger group of the runner @p strRunner.
template <typename T>
vexo_streaming_test::tStored
trigger_setting(const T& oObject, const char* strRunner,
                vexo::filter::ant::ITriggerConfiguration::tKindOfConfiguration eKind,
                const char* strName)
{
    // The pointer from find_runner ends with this statement; from here on the graph object has to
    // keep the runner alive.
    const auto* pConfiguration = trigger_configuration(find_runner(oObject, strRunner));
    // A missing runner, a runner without trigger configuration and a missing group all give the
    // same marker, which shows up readably in a failed comparison.
    if (pConfiguration == nullptr || pConfiguration->GetConfiguration(eKind) == nullptr)
    {
        return {"<no trigger configuration>", ""};
    }
    return vexo_streaming_test::stored(*pConfiguration->GetConfiguration(eKind), strName);
}

/// Runs @p pItem (a pin or runner) with RUN_TRIGGER at @p nTime nanoseconds.
template <typename T>
tResult trigger(const vexo::dava::ant::object_ptr<T>& pItem, tInt64 nTime)
{
    auto* pRunnable =
        pItem ? vexo::dava::ant::dava_cast<vexo::base::flash::IRunnable*>(pItem.Get()) : nullptr;
    // Covers an empty pointer as well as an item that cannot be run, so find_pin and find_runner
    // results can be passed on unchecked.
    if (pRunnable == nullptr)
    {
        return ERR_NO_INTERFACE;
    }
    // The time is passed as it is, so 5000 means 5000 nanoseconds, and the run gets no trigger
    // data.
    return pRunnable->Run(vexo::base::flash::tNanoSeconds(nTime),
                          vexo::base::ant::IRunnable::RUN_TRIGGER, nullptr, 0);
}

} // namespace vexo_filtersdk_test

#endif // VEXOFILTERSDK_TEST_SUPPORT_GRAPH_OBJECT_PROBE_H
