/*
 * Builds runners that carry a record of how they are meant to be triggered beside the function
 * they run. Each constructor goes through the one taking only a name, which sets up an inactive
 * property group for each kind of trigger, and then adds the runnable it was given. The Append and
 * Add calls first switch the activity flags and then store the setting of their kind. All writes
 * end in SetGroupProperty, which creates a group on first use and turns exceptions into results.
 * Pin lists are kept as one string, so appending a pin reads the string back, splits it and writes
 * it again whole.
 */
#include <vexofiltersdk/configurable_runner.h>

#include <vexobase/property.h>
#include <vexobase/property_path.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string_list.h>

#include <utility>

namespace vexo
{
namespace filter
{
namespace private_implementations
{

namespace
{

constexpr const tChar* s_strIsActive = "is_active";
constexpr const tChar* s_strDataIn = "data_in_triggered";
constexpr const tChar* s_strDataOut = "data_out_trigger";
constexpr const tChar* s_strTimerPeriod = "timer_period_micro_sec";
constexpr const tChar* s_strThreadCyclic = "thread_is_cyclic";

// The kinds are counted from 0 up to this one, so a kind added behind Thread has to move this
// bound, or the constructor sets up no group for it.
constexpr tUInt32 s_nLastKind = ant::ITriggerConfiguration::Thread;

} // namespace

cConfigurableRunner::cConfigurableRunner(const tChar* strName)
{
    // Writing the flag creates the group as a side effect. That is how GetConfiguration finds the
    // groups of kinds 0 to 3 before a trigger has been recorded.
    for (tUInt32 nKind = 0; nKind <= s_nLastKind; ++nKind)
    {
        SetActivity(nKind, false);
    }
    SetName(strName);
}

cConfigurableRunner::cConfigurableRunner(const tChar* strName, base::flash::IRunnable& oRunnable)
    : cConfigurableRunner(strName)
{
    SetRunnable(oRunnable);
}

cConfigurableRunner::cConfigurableRunner(const tChar* strName, base::ant::IRunnable& oRunnable)
    : cConfigurableRunner(strName)
{
    SetRunnable(oRunnable);
}

cConfigurableRunner::cConfigurableRunner(const tChar* strName,
                                         std::function<tResult(base::flash::tNanoSeconds)> fnRun)
    : cConfigurableRunner(strName)
{
    // Naming the function type settles which SetRunnable overload is meant; the tInt64 constructor
    // below does the same with its own type.
    SetRunnable(tRunFunctionNs(std::move(fnRun)));
}

cConfigurableRunner::cConfigurableRunner(const tChar* strName, std::function<tResult(tInt64)> fnRun)
    : cConfigurableRunner(strName)
{
    SetRunnable(base::ant::IRunnable::tRunFunction(std::move(fnRun)));
}

cConfigurableRunner::~cConfigurableRunner() = default;

const base::ant::IConfiguration*
cConfigurableRunner::GetConfiguration(tKindOfConfiguration eKind) const
{
    // Uses find, not the index operator, so that asking for an unknown kind gives null and leaves
    // no empty entry in the map.
    const auto itGroup = m_mapGroups.find(eKind);
    return itGroup != m_mapGroups.end() ? itGroup->second.Get() : nullptr;
}

// Hands out the stored group itself, so what is written through it is also seen through the const
// overload.
base::ant::IConfiguration* cConfigurableRunner::GetConfiguration(tKindOfConfiguration eKind)
{
    const auto itGroup = m_mapGroups.find(eKind);
    return itGroup != m_mapGroups.end() ? itGroup->second.Get() : nullptr;
}

// Switches the excluded kinds off before data-in goes on, so two of them are not marked active
// together. Only the flags change: after AddTimerConfig(1000) and AppendDataIn("a") the timer
// group still holds the period 1000, but with "is_active" false. Readers must therefore check the
// flag before they use a setting.
tResult cConfigurableRunner::AppendDataIn(const tChar* strPinName)
{
    SetActivity(Timer, false);
    SetActivity(Thread, false);
    SetActivity(DataIn, true);
    return AppendPin(DataIn, s_strDataIn, strPinName);
}

tResult cConfigurableRunner::AppendDataOut(const tChar* strPinName)
{
    // No other flag is touched, so data-out can be active beside data-in, a timer or a thread.
    SetActivity(DataOut, true);
    return AppendPin(DataOut, s_strDataOut, strPinName);
}

// The period is a single value that each call writes anew, whereas the pin lists grow with each
// call.
tResult cConfigurableRunner::AddTimerConfig(tInt64 nPeriodUs)
{
    SetActivity(DataIn, false);
    SetActivity(Thread, false);
    SetActivity(Timer, true);
    SetGroupProperty<tInt64>(Timer, s_strTimerPeriod, nPeriodUs);
    return ERR_NOERROR;
}

tResult cConfigurableRunner::AddThreadConfig(bool bCyclic)
{
    SetActivity(DataIn, false);
    SetActivity(Timer, false);
    SetActivity(Thread, true);
    SetGroupProperty<tBool>(Thread, s_strThreadCyclic, bCyclic);
    return ERR_NOERROR;
}

template <typename T>
tResult cConfigurableRunner::SetGroupProperty(tUInt32 nKind, const tChar* strName, T oValue)
{
    try
    {
        // The index operator enters an empty pointer for a new kind. Holding it by reference puts
        // the group made below straight into the map.
        dava::ant::object_ptr<tGroup>& pGroup = m_mapGroups[nKind];
        if (!pGroup)
        {
            pGroup = dava::ant::make_object_ptr<tGroup>();
            if (!pGroup)
            {
                return tResult(ERR_MEMORY, "unable to create the trigger configuration", __LINE__,
                               __FILE__, "SetGroupProperty");
            }
        }
        dava::ant::object_ptr<base::ant::IProperties> pProperties;
        const tResult oResult = pGroup->GetProperties(pProperties);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__,
                                                       "SetGroupProperty", "");
        }
        if (!pProperties)
        {
            return tResult(ERR_POINTER, "The trigger configuration has no property set", __LINE__,
                           __FILE__, "SetGroupProperty");
        }
        return pProperties->SetProperty(
            base::ant::property<T>(vexo_util::cString(strName), oValue));
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "SetGroupProperty");
    }
}

// A missing group, a missing property and a failure all give an empty string, so AppendPin can
// start from it without a case of its own. The caller cannot tell these cases from a stored empty
// list.
vexo_util::cString cConfigurableRunner::GetGroupString(tUInt32 nKind, const tChar* strName) const
{
    try
    {
        const auto itGroup = m_mapGroups.find(nKind);
        if (itGroup == m_mapGroups.end() || !itGroup->second)
        {
            return vexo_util::cString();
        }
        dava::ant::object_ptr<const base::ant::IProperties> pProperties;
        const tGroup& oGroup = *itGroup->second;
        if (oGroup.GetProperties(pProperties).IsFailed() || !pProperties)
        {
            return vexo_util::cString();
        }
        base::ant::property<vexo_util::cString> oProperty;
        if (pProperties->GetProperty(strName, oProperty).IsFailed())
        {
            return vexo_util::cString();
        }
        return oProperty.GetValueT();
    }
    catch (...)
    {
        return vexo_util::cString();
    }
}

// With "a, b" stored and "c" given, the split yields "a" and " b", "c" is added, and trimming and
// joining give "a, b, c". Without the trim the blank before "b" would grow by one on each append.
// A name given twice is listed twice, a null name becomes an empty entry, and a name must not
// contain ',' or ';' because the next append would split it.
tResult cConfigurableRunner::AppendPin(tUInt32 nKind, const tChar* strList, const tChar* strPinName)
{
    try
    {
        // Splitting at ',' and ';' keeps empty entries; each entry is
        // written again trimmed, behind ", ".
        vexo_util::cStringList lstPins(GetGroupString(nKind, strList));
        lstPins.Append(vexo_util::cString(strPinName != nullptr ? strPinName : ""));
        vexo_util::cString strJoined;
        for (tSize nPin = 0; nPin < lstPins.GetItemCount(); ++nPin)
        {
            if (nPin > 0)
            {
                strJoined.Append(vexo_util::cString(", "));
            }
            vexo_util::cString strPin = lstPins[nPin];
            strPin.Trim();
            strJoined.Append(strPin);
        }
        return SetGroupProperty<vexo_util::cString>(nKind, strList, strJoined);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "AppendPin");
    }
}

tVoid cConfigurableRunner::SetActivity(tUInt32 nKind, bool bActive)
{
    SetGroupProperty<tBool>(nKind, s_strIsActive, bActive);
}

} // namespace private_implementations
} // namespace filter
} // namespace vexo
