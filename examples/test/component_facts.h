// What a plug-in offers, in one form for both sides of a comparison: read
// from the live plug-in (its class infos and, for each class it can make,
// the object's properties, pins, binding objects and runners) or from a
// plug-in description file.
#ifndef EXAMPLES_TEST_COMPONENT_FACTS_H
#define EXAMPLES_TEST_COMPONENT_FACTS_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexofiltersdk/trigger_configuration_intf.h>
#include <vexosystemsdk/kernel_intf.h>

#include <vexostreaming3/binding_object_intf.h>
#include <vexostreaming3/binding_proxy_intf.h>
#include <vexostreaming3/binding_type_intf.h>
#include <vexostreaming3/data_binding_intf.h>
#include <vexostreaming3/dynamic_data_binding_intf.h>
#include <vexostreaming3/dynamic_interface_binding_intf.h>
#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/interface_binding_intf.h>
#include <vexostreaming3/pin_intf.h>
#include <vexostreaming3/runner_intf.h>
#include <vexostreaming3/runtime_behaviour_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streaming_sink_intf.h>
#include <vexostreaming3/streaming_source_intf.h>
#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/anonymous_property.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/properties_helper.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property_path.h>
#include <vexobase/property_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace example_test
{

// One named version, used for the versions of a class as well as for those of the plug-in.
struct tVersionFacts
{
    std::string strName;
    unsigned int nMajor = 0;
    unsigned int nMinor = 0;
    unsigned int nPatch = 0;

    // Compares field by field through std::tie. A new field has to be added on both sides here, or
    // a difference in it goes unnoticed; the same holds for the other structs below.
    bool operator==(const tVersionFacts& o) const
    {
        return std::tie(strName, nMajor, nMinor, nPatch) ==
               std::tie(o.strName, o.nMajor, o.nMinor, o.nPatch);
    }
};

/// A text that may be absent.
struct tOptionalText
{
    // False means that there is no such text, which is not the same as an empty one: the first
    // prints as -, the second as ''.
    bool bPresent = false;
    std::string strText;

    bool operator==(const tOptionalText& o) const
    {
        return std::tie(bPresent, strText) == std::tie(o.bPresent, o.strText);
    }
};

/// A property's name (with its parents' names and "/"), type and default,
/// and what the property tells of itself: its value list and the texts.
struct tPropertyFacts
{
    // The whole path: a property "size" below "grid" is called "grid/size".
    std::string strName;
    std::string strType;
    std::string strValue;
    /// name and value of each entry
    std::vector<std::pair<std::string, std::string>> vecList = {};
    // The word "true" or "false", the reverse of the property's "restricted" mark; absent when the
    // property has no such mark.
    tOptionalText sListExtendable = {};
    tOptionalText sDisplayName = {};
    tOptionalText sDescriptionText = {};
    // The limits are kept as their values write them and compared as texts, so "1" and "1.0" are
    // different.
    tOptionalText sMinimum = {};
    tOptionalText sMaximum = {};
    tOptionalText sExtensionFilter = {};
    // False also when the property says nothing about it; the two cases cannot be told apart here.
    bool bWrite = false;

    bool operator==(const tPropertyFacts& o) const
    {
        return std::tie(strName, strType, strValue, vecList, sListExtendable, sDisplayName,
                        sDescriptionText, sMinimum, sMaximum, sExtensionFilter,
                        bWrite) == std::tie(o.strName, o.strType, o.strValue, o.vecList,
                                            o.sListExtendable, o.sDisplayName, o.sDescriptionText,
                                            o.sMinimum, o.sMaximum, o.sExtensionFilter, o.bWrite);
    }
};

// One pin of a filter or streaming service. Its vectors and texts are compared in full, the order
// of the properties included.
struct tPinFacts
{
    std::string strName;
    // Empty when the pin has no stream type.
    std::string strMetaType;
    /// 1 input, 2 output, 0 neither.
    int nDirection = 0;
    /// The properties of the pin's stream type.
    std::vector<tPropertyFacts> vecProperties = {};
    // Not filled by pin_facts but by object_facts, since the text lies in the properties of the
    // component that owns the pin.
    std::string strDescription = {};

    bool operator==(const tPinFacts& o) const
    {
        return std::tie(strName, strMetaType, nDirection, vecProperties, strDescription) ==
               std::tie(o.strName, o.strMetaType, o.nDirection, o.vecProperties, o.strDescription);
    }
};

// One binding object: the interface it stands for, the class of its proxy and its side.
struct tBindingFacts
{
    std::string strName;
    // This and the proxy stay empty when the object gives no binding type.
    std::string strIid;
    std::string strProxy;
    /// 1 server, 2 client, 0 neither.
    int nDirection = 0;
    std::string strDescription = {};

    bool operator==(const tBindingFacts& o) const
    {
        return std::tie(strName, strIid, strProxy, nDirection, strDescription) ==
               std::tie(o.strName, o.strIid, o.strProxy, o.nDirection, o.strDescription);
    }
};

// One runner with the triggers configured for it. The fields of a trigger keep their defaults
// unless that trigger is active.
struct tRunnerFacts
{
    std::string strName;
    // What the runner itself reports, replaced by 9, 6 or 1 when its data, thread or timer trigger
    // is active.
    int nActivationType = 0;
    bool bDataTriggered = false;
    std::string strDataInput;
    bool bThreadTriggered = false;
    bool bThreadCyclic = false;
    bool bTimerTriggered = false;
    // In microseconds, as the trigger's configuration holds it.
    int nTimerInterval = 0;
    std::string strDescription;

    bool operator==(const tRunnerFacts& o) const
    {
        return std::tie(strName, nActivationType, bDataTriggered, strDataInput, bThreadTriggered,
                        bThreadCyclic, bTimerTriggered, nTimerInterval, strDescription) ==
               std::tie(o.strName, o.nActivationType, o.bDataTriggered, o.strDataInput,
                        o.bThreadTriggered, o.bThreadCyclic, o.bTimerTriggered, o.nTimerInterval,
                        o.strDescription);
    }
};

// The kinds a component can be listed under. None also stands for a streaming service that is
// neither source nor sink.
enum class eKind
{
    None,
    Service,
    Filter,
    ActiveRunner,
    SampleStream,
    BindingProxy,
    StreamingSink,
    StreamingSource
};

inline const char* kind_name(eKind nKind)
{
    switch (nKind)
    {
    case eKind::Service:
        return "service";
    case eKind::Filter:
        return "filter";
    case eKind::ActiveRunner:
        return "active runner";
    case eKind::SampleStream:
        return "sample stream";
    case eKind::BindingProxy:
        return "binding proxy";
    case eKind::StreamingSink:
        return "streaming sink";
    case eKind::StreamingSource:
        return "streaming source";
    // None ends up here, and so would a kind added to the enum without a word of its own.
    default:
        return "none";
    }
}

// This operator and those that follow let GoogleTest print the facts of a failed comparison in
// words; without them it would show the bytes of the objects.
inline std::ostream& operator<<(std::ostream& oStream, eKind nKind)
{
    return oStream << kind_name(nKind);
}

inline std::ostream& operator<<(std::ostream& oStream, const tVersionFacts& s)
{
    return oStream << s.strName << ' ' << s.nMajor << '.' << s.nMinor << '.' << s.nPatch;
}

inline std::ostream& operator<<(std::ostream& oStream, const tOptionalText& s)
{
    // The quotes keep a present but empty text apart from an absent one.
    return s.bPresent ? oStream << "'" << s.strText << "'" : oStream << "-";
}

inline std::ostream& operator<<(std::ostream& oStream, const tPropertyFacts& s)
{
    oStream << s.strName << " (" << s.strType << ") = '" << s.strValue << "' [";
    // The entries are written as name=value;, so a list of two reads a=1;b=2; between the
    // brackets.
    for (const auto& oEntry : s.vecList)
    {
        oStream << oEntry.first << "=" << oEntry.second << ";";
    }
    return oStream << "] extendable " << s.sListExtendable << " display " << s.sDisplayName
                   << " text " << s.sDescriptionText << " range " << s.sMinimum << ".."
                   << s.sMaximum << " file " << s.sExtensionFilter << " write " << s.bWrite;
}

inline std::ostream& operator<<(std::ostream& oStream, const tPinFacts& s)
{
    oStream << s.strName << " [" << s.strMetaType << "] direction " << s.nDirection;
    // The properties stand between direction and description; a pin without any goes straight on
    // to its description.
    for (const tPropertyFacts& sProperty : s.vecProperties)
    {
        oStream << ", " << sProperty;
    }
    return oStream << " '" << s.strDescription << "'";
}

inline std::ostream& operator<<(std::ostream& oStream, const tBindingFacts& s)
{
    return oStream << s.strName << " " << s.strIid << " via " << s.strProxy << " direction "
                   << s.nDirection << " '" << s.strDescription << "'";
}

inline std::ostream& operator<<(std::ostream& oStream, const tRunnerFacts& s)
{
    return oStream << s.strName << " activation " << s.nActivationType << " data "
                   << s.bDataTriggered << " '" << s.strDataInput << "' thread "
                   << s.bThreadTriggered << " cyclic " << s.bThreadCyclic << " timer "
                   << s.bTimerTriggered << " " << s.nTimerInterval << " '" << s.strDescription
                   << "'";
}

/// The class info's part: what every class declares.
struct tClassFacts
{
    std::string strCid;
    std::string strLabel;
    // Compared element by element like the three lists after it, so the same entries in another
    // order count as a difference.
    std::vector<tVersionFacts> vecVersions;
    std::vector<std::string> vecProvided;
    std::vector<std::string> vecRequired;
    std::vector<std::string> vecOptional;

    bool operator==(const tClassFacts& o) const
    {
        return std::tie(strCid, strLabel, vecVersions, vecProvided, vecRequired, vecOptional) ==
               std::tie(o.strCid, o.strLabel, o.vecVersions, o.vecProvided, o.vecRequired,
                        o.vecOptional);
    }
};

/// The object's part: what an object of the class shows when it is made.
struct tObjectFacts
{
    // Decides which of the fields below are filled: the run level for a service, pins, bindings
    // and runners for filters and streaming services.
    eKind nKind = eKind::None;
    /// Whether the object has a configuration, where the texts below and
    /// the properties come from.
    bool bConfigured = false;
    tOptionalText sDescription;
    tOptionalText sHelpLink;
    /// Services: the run level's word.
    std::string strRunlevel;
    /// Filters, streaming services and active runners.
    int nCategory = 0;
    // In the order of the walk: a parent stands before its children.
    std::vector<tPropertyFacts> vecProperties;
    std::vector<tPinFacts> vecPins;
    std::vector<tBindingFacts> vecBindings;
    std::vector<tRunnerFacts> vecRunners;
    // The four flags are found by probing: object_facts asks for a pin or binding object that does
    // not exist and looks at how it is refused.
    bool bDynamicInputPins = false;
    bool bDynamicOutputPins = false;
    bool bDynamicInputBindingPins = false;
    bool bDynamicOutputBindingPins = false;
};

// The class infos hand out plain C strings that may be null, and a std::string must not be made
// from a null pointer.
inline std::string text_of(const char* strText)
{
    return strText != nullptr ? strText : "";
}

// Reads what a class declares from its class info alone; no object of the class is made for it.
inline tClassFacts class_facts(const vexo::dava::ant::IClassInfo& oInfo)
{
    using vexo::dava::ant::tDependencyDescription;
    tClassFacts sFacts;
    sFacts.strCid = text_of(oInfo.GetCID());
    sFacts.strLabel = text_of(oInfo.GetCLabel());
    for (const auto& sVersion : oInfo.GetCVersions())
    {
        sFacts.vecVersions.push_back(
            {text_of(sVersion.m_strName), sVersion.m_sVersion.m_ui32MajorVersion,
             sVersion.m_sVersion.m_ui32MinorVersion, sVersion.m_sVersion.m_ui32PatchVersion});
    }
    for (const auto& sDependency : oInfo.GetCDependencies())
    {
        // Sorts the interface identifiers by the kind of dependency, each list in the order of
        // declaration. A dependency of another kind matches no case and is left out.
        switch (sDependency.m_nType)
        {
        case tDependencyDescription::DT_PROVIDE:
            sFacts.vecProvided.push_back(text_of(sDependency.m_strIid));
            break;
        case tDependencyDescription::DT_REQUIRE:
            sFacts.vecRequired.push_back(text_of(sDependency.m_strIid));
            break;
        case tDependencyDescription::DT_REQUIRE_OPTIONAL:
            sFacts.vecOptional.push_back(text_of(sDependency.m_strIid));
            break;
        }
    }
    return sFacts;
}

// Brings the plug-in's versions into the same form as class_facts does for a class, so the same
// comparison and printing serve both.
inline std::vector<tVersionFacts> plugin_versions(const vexo::dava::ant::IPlugin& oPlugin)
{
    std::vector<tVersionFacts> vecVersions;
    for (const auto& sVersion : oPlugin.GetVersions())
    {
        vecVersions.push_back({text_of(sVersion.m_strName), sVersion.m_sVersion.m_ui32MajorVersion,
                               sVersion.m_sVersion.m_ui32MinorVersion,
                               sVersion.m_sVersion.m_ui32PatchVersion});
    }
    return vecVersions;
}

/// The text of the property @p strName of @p oProperties as its value
/// writes it, whatever its type; absent when there is none.
inline tOptionalText reserved_text(const vexo::base::ant::IProperties& oProperties,
                                   const char* strName)
{
    tOptionalText sText;
    if (!oProperties.Exists(strName))
    {
        return sText;
    }
    // Three empty texts to start with; GetProperty puts the real content in. A property of this
    // class takes a value of any type, which is why a number or a bool can be read as text here.
    vexo::base::ant::cAnonymousProperty oRead{vexo_util::cString(), vexo_util::cString(),
                                              vexo_util::cString()};
    // A read that fails and a property without a value both count as absent.
    if (oProperties.GetProperty(strName, oRead).IsOk() && oRead.GetValue() != nullptr)
    {
        sText.bPresent = true;
        oRead.GetValue()->ToString(vexo::base::ant::vexo_string<std::string>(&sText.strText));
    }
    return sText;
}

/// What a property tells of itself through its reserved sub-properties.
inline void read_reserved(const vexo::base::ant::IProperties& oReserved, tPropertyFacts& sProperty)
{
    using vexo::base::ant::get_property;
    // The entries are numbered from 0. A count of 2 reads the names and values with the endings _0
    // and _1; without a count it is 0 and the list stays empty.
    const tUInt32 nCount = get_property<tUInt32>(oReserved, "#__value_list_count", 0);
    for (tUInt32 nIndex = 0; nIndex < nCount; ++nIndex)
    {
        const std::string strIndex = std::to_string(nIndex);
        // An entry whose name or value is absent is kept with an empty text, so the entries after
        // it hold their places.
        sProperty.vecList.emplace_back(
            reserved_text(oReserved, ("#__value_list_name_" + strIndex).c_str()).strText,
            reserved_text(oReserved, ("#__value_list_value_" + strIndex).c_str()).strText);
    }
    // The property stores "restricted", the fact is "extendable", so the word is turned round: a
    // stored true gives "false". Without the mark the text stays absent instead of taking a
    // default.
    if (oReserved.Exists("#__value_list_restricted"))
    {
        sProperty.sListExtendable.bPresent = true;
        sProperty.sListExtendable.strText =
            get_property<bool>(oReserved, "#__value_list_restricted", false) ? "false" : "true";
    }
    sProperty.sDisplayName = reserved_text(oReserved, "#__display_name");
    sProperty.sDescriptionText = reserved_text(oReserved, "#__description");
    sProperty.sMinimum = reserved_text(oReserved, "#__range_min");
    sProperty.sMaximum = reserved_text(oReserved, "#__range_max");
    sProperty.sExtensionFilter = reserved_text(oReserved, "#__filename_extension_filter");
    sProperty.bWrite = get_property<bool>(oReserved, "#__filename_open_for_writing", false);
}

/// Collects a property tree as a description lists it: reserved names
/// ("#__...") and what lies below them left out, an attached configuration
/// only through its children, children after their parent.
class cPropertyCollector : public vexo::base::ant::cPropertiesHelper
{
public:
    // The target is held by reference and has to outlive the collector. The prefix is "" at the
    // top and ends in "/" below it.
    cPropertyCollector(std::vector<tPropertyFacts>& vecTarget, const std::string& strPrefix)
        : m_vecTarget(vecTarget), m_strPrefix(strPrefix)
    {
    }

    // Get calls this with one property after another; each call appends the property and then what
    // lies below it.
    tResult SetProperty(const vexo::base::ant::IProperty& oProperty) override
    {
        using vexo::base::ant::vexo_string;
        std::string strName;
        tResult oResult = oProperty.GetName(vexo_string<std::string>(&strName));
        if (oResult.IsFailed())
        {
            return oResult;
        }
        // Looks at the first three characters, so a name shorter than that is no match. Skipping
        // returns success because nothing went wrong; read_reserved picks up the reserved names it
        // needs on its own.
        if (strName.compare(0, 3, "#__") == 0)
        {
            return ERR_NOERROR;
        }
        const std::string strFull = m_strPrefix + strName;
        // May be null: a property can be there just to group others. Its type then stays empty and
        // it gets no entry of its own.
        const vexo::base::ant::IPropertyValue* pValue = oProperty.GetValue();
        std::string strType;
        if (pValue != nullptr)
        {
            oResult = pValue->GetType(vexo_string<std::string>(&strType));
            if (oResult.IsFailed())
            {
                return oResult;
            }
        }
        vexo::dava::ant::object_ptr<const vexo::base::ant::IProperties> pNested;
        // The order matters: the nested properties are asked for when there are some, and the
        // pointer is tested after the call that fills it.
        const bool bNested =
            oProperty.HasProperties() && oProperty.GetProperties(pNested).IsOk() && pNested;
        // An attached configuration gets no entry but its children do: "a" of that type with a
        // child "b" gives "a/b" alone.
        if (pValue != nullptr && strType != "attached_config")
        {
            std::string strValue;
            // A value that cannot be written as text does not drop the property; it is listed with
            // an empty value, without what a failed call may have left behind.
            if (pValue->ToString(vexo_string<std::string>(&strValue)).IsFailed())
            {
                strValue.clear();
            }
            tPropertyFacts sProperty{strFull, strType, strValue};
            if (bNested)
            {
                // Before push_back, since the vector takes a copy and later changes to sProperty
                // would not reach it.
                read_reserved(*pNested, sProperty);
            }
            m_vecTarget.push_back(sProperty);
        }
        if (bNested)
        {
            // A second collector writes to the same vector with a longer prefix, so the children
            // follow their parent directly. The result of its walk is not passed on: a failure
            // below one property does not end the walk over its neighbours.
            cPropertyCollector oNested(m_vecTarget, strFull + "/");
            pNested->Get(oNested);
        }
        return ERR_NOERROR;
    }

private:
    std::vector<tPropertyFacts>& m_vecTarget;
    const std::string m_strPrefix;
};

// Lists the properties of a configuration from the top, with no prefix. Without a property set the
// list is empty, which looks the same as a set with nothing in it.
inline std::vector<tPropertyFacts> property_facts(const vexo::base::ant::IConfiguration& oConfig)
{
    std::vector<tPropertyFacts> vecProperties;
    vexo::dava::ant::object_ptr<const vexo::base::ant::IProperties> pProperties;
    if (oConfig.GetProperties(pProperties).IsOk() && pProperties)
    {
        cPropertyCollector oCollector(vecProperties, "");
        pProperties->Get(oCollector);
    }
    return vecProperties;
}

/// The kind a description lists @p oObject under: the first of filter,
/// active runner, sample stream, binding proxy, streaming source or sink,
/// service that it is.
inline eKind kind_of(const vexo::dava::ant::IObject& oObject)
{
    namespace vs = vexo::streaming::ant;
    using vexo::dava::ant::dava_cast;
    // An object can offer several of these interfaces, so the order of the tests decides: one that
    // is filter and service at once is a filter.
    if (dava_cast<const vs::IFilter*>(&oObject) != nullptr)
    {
        return eKind::Filter;
    }
    if (dava_cast<const vs::IActiveRunner*>(&oObject) != nullptr)
    {
        return eKind::ActiveRunner;
    }
    if (dava_cast<const vs::ISampleStream*>(&oObject) != nullptr)
    {
        return eKind::SampleStream;
    }
    if (dava_cast<const vs::IBindingProxy*>(&oObject) != nullptr)
    {
        return eKind::BindingProxy;
    }
    // This branch always returns, so a streaming service never reaches the test for a plain
    // service below, even when it is neither source nor sink.
    if (dava_cast<const vs::IStreamingService*>(&oObject) != nullptr)
    {
        // Asked before the sink: an object that is both is listed as a source.
        if (dava_cast<const vs::IStreamingSource*>(&oObject) != nullptr)
        {
            return eKind::StreamingSource;
        }
        if (dava_cast<const vs::IStreamingSink*>(&oObject) != nullptr)
        {
            return eKind::StreamingSink;
        }
        return eKind::None;
    }
    if (dava_cast<const vexo::dava::ant::IService*>(&oObject) != nullptr)
    {
        return eKind::Service;
    }
    return eKind::None;
}

// Reads a pin through its interfaces alone. The description is left empty for the caller to add,
// as the pin's owner holds it.
inline tPinFacts pin_facts(const vexo::streaming::ant::IPin& oPin)
{
    namespace vs = vexo::streaming::ant;
    using vexo::base::ant::vexo_string;
    using vexo::dava::ant::dava_cast;
    tPinFacts sPin;
    oPin.GetName(vexo_string<std::string>(&sPin.strName));
    vexo::dava::ant::object_ptr<const vs::IStreamType> pType;
    // A pin without a type keeps its name and direction; meta type and properties stay empty.
    if (oPin.GetType(pType).IsOk() && pType)
    {
        pType->GetMetaTypeName(vexo_string<std::string>(&sPin.strMetaType));
        vexo::dava::ant::object_ptr<const vexo::base::ant::IProperties> pConfig;
        if (pType->GetConfig(pConfig).IsOk() && pConfig)
        {
            // The same collector as for a component's own properties, so the type's properties
            // follow the same rules on reserved names and paths.
            cPropertyCollector oCollector(sPin.vecProperties, "");
            pConfig->Get(oCollector);
        }
    }
    // Input is tested first, so 1 wins if a pin were both; a pin that is neither keeps 0.
    if (dava_cast<const vs::IInPin*>(&oPin) != nullptr)
    {
        sPin.nDirection = 1;
    }
    else if (dava_cast<const vs::IOutPin*>(&oPin) != nullptr)
    {
        sPin.nDirection = 2;
    }
    return sPin;
}

// Starts from what the runner reports itself and lets its trigger configuration, if it has one,
// refine that.
inline tRunnerFacts runner_facts(const vexo::streaming::ant::IRunner& oRunner)
{
    using vexo::base::ant::get_property;
    using vexo::base::ant::vexo_string;
    using vexo::dava::ant::dava_cast;
    using vexo::filter::ant::ITriggerConfiguration;
    tRunnerFacts sRunner;
    oRunner.GetName(vexo_string<std::string>(&sRunner.strName));
    sRunner.nActivationType = static_cast<int>(oRunner.GetActivationType());
    const auto* pTriggers = dava_cast<const ITriggerConfiguration*>(&oRunner);
    // Without the interface for triggers nothing more can be learnt; name and activation type are
    // all that is returned.
    if (pTriggers == nullptr)
    {
        return sRunner;
    }
    // Gives the properties of one kind of trigger, or a null pointer when the runner has no
    // configuration of that kind. The callers therefore test the pointer before they read from it.
    auto fnProperties = [&](ITriggerConfiguration::tKindOfConfiguration nKind)
    {
        vexo::dava::ant::object_ptr<const vexo::base::ant::IProperties> pProperties;
        const vexo::base::ant::IConfiguration* pConfig = pTriggers->GetConfiguration(nKind);
        if (pConfig != nullptr)
        {
            pConfig->GetProperties(pProperties);
        }
        return pProperties;
    };
    const auto pDataIn = fnProperties(ITriggerConfiguration::DataIn);
    // This and the two tests below are not exclusive. With data and timer both active both flags
    // are set, and the type is 1, since the later test overwrites the 9.
    if (pDataIn && get_property<bool>(*pDataIn, "is_active", false))
    {
        sRunner.nActivationType = 9;
        sRunner.bDataTriggered = true;
        // The name of the input whose data triggers the runner; empty when the configuration names
        // none.
        sRunner.strDataInput =
            get_property<vexo_util::cString>(*pDataIn, "data_in_triggered", "").GetPtr();
    }
    const auto pThread = fnProperties(ITriggerConfiguration::Thread);
    if (pThread && get_property<bool>(*pThread, "is_active", false))
    {
        sRunner.nActivationType = 6;
        // Set apart from the cyclic mark read next, so a thread that runs once can be told from
        // one that runs again and again.
        sRunner.bThreadTriggered = true;
        sRunner.bThreadCyclic = get_property<bool>(*pThread, "thread_is_cyclic", false);
    }
    const auto pTimer = fnProperties(ITriggerConfiguration::Timer);
    if (pTimer && get_property<bool>(*pTimer, "is_active", false))
    {
        sRunner.nActivationType = 1;
        sRunner.bTimerTriggered = true;
        // The period is held in 64 bits and brought down to 32 signed ones: 10000 stays 10000,
        // while 3000000000 comes out as -1294967296.
        sRunner.nTimerInterval = static_cast<int>(
            static_cast<std::int32_t>(get_property<tInt64>(*pTimer, "timer_period_micro_sec", 0)));
    }
    return sRunner;
}

/// The name of a probing request for dynamic pins.
constexpr const char* s_strProbe = "Check Not Supported";

/// The word of a run level; empty for a number that is none.
inline std::string runlevel_word(int nLevel)
{
    // The place in the table is the level: 0 is "shutdown", 2 is "session", 5 is "running". A word
    // added or moved also needs the bound in the next statement looked at.
    static const char* const s_aWords[] = {"shutdown",       "system",      "session",
                                           "streaminggraph", "filtergraph", "running"};
    return nLevel >= 0 && nLevel <= 5 ? s_aWords[nLevel] : "";
}

/// The description a component gives one of its pins, binding objects or
/// runners; empty when it gives none.
inline std::string
item_description(const vexo::dava::ant::object_ptr<const vexo::base::ant::IProperties>& pTop,
                 const std::string& strItem)
{
    // Null for a component without a configuration, as object_facts passes its own pointer on
    // unchanged.
    if (!pTop)
    {
        return "";
    }
    vexo::base::ant::cAnonymousProperty oRead{vexo_util::cString(), vexo_util::cString(),
                                              vexo_util::cString()};
    // For a pin "out" the path is "#__item_descriptions/out/#__description". The name is put in as
    // it is, so pins, binding objects and runners share one set of names.
    const std::string strPath = "#__item_descriptions/" + strItem + "/#__description";
    std::string strText;
    // A path that is not there is no error: the text stays empty and the component simply has no
    // description for that item.
    if (vexo::base::hollow::get_property_object_by_path(*pTop, strPath.c_str(), oRead).IsOk() &&
        oRead.GetValue() != nullptr)
    {
        oRead.GetValue()->ToString(vexo::base::ant::vexo_string<std::string>(&strText));
    }
    return strText;
}

/// The facts of a made object; filters and streaming services brought to
/// their constructed state first (and back afterwards), as a description
/// shows them.
inline tObjectFacts object_facts(vexo::dava::ant::IObject& oObject)
{
    namespace vs = vexo::streaming::ant;
    using vexo::base::ant::vexo_string;
    using vexo::dava::ant::dava_cast;
    using vexo::dava::ant::object_enum;
    tObjectFacts sFacts;
    // Settled once at the start; the run level and the active runner's category below depend on
    // it.
    sFacts.nKind = kind_of(oObject);
    auto* pFilter = dava_cast<vs::IFilter*>(&oObject);
    auto* pStreaming = dava_cast<vs::IStreamingService*>(&oObject);
    // A filter takes this branch even if it is a streaming service as well. The same test at the
    // end chooses the way back, so the two have to stay alike.
    if (pFilter != nullptr)
    {
        pFilter->SetState(vs::IFilter::tFilterState::State_Constructed);
    }
    else if (pStreaming != nullptr)
    {
        pStreaming->SetState(vs::IStreamingService::State_Constructed);
    }
    const auto* pConfig = dava_cast<const vexo::base::ant::IConfiguration*>(&oObject);
    vexo::dava::ant::object_ptr<const vexo::base::ant::IProperties> pTop;
    // pTop outlives this block: the descriptions of pins, bindings and runners are read from it
    // further down, and it stays null for an object without configuration.
    if (pConfig != nullptr && pConfig->GetProperties(pTop).IsOk() && pTop)
    {
        sFacts.bConfigured = true;
        sFacts.vecProperties = property_facts(*pConfig);
        // Taken from the top level directly, since property_facts leaves the reserved names out.
        sFacts.sDescription = reserved_text(*pTop, "#__description");
        sFacts.sHelpLink = reserved_text(*pTop, "#__help_link");
        if (sFacts.nKind == eKind::Service)
        {
            // A service that sets no default run level is given 1, so its word is "system".
            sFacts.strRunlevel = runlevel_word(
                vexo::base::ant::get_property<int>(*pTop, "#__service_default_runlevel", 1));
        }
    }
    if (sFacts.nKind == eKind::ActiveRunner)
    {
        const auto* pRunnable =
            dava_cast<const vexo::services::ant::IKernel::IKernelRunnable*>(&oObject);
        // An active runner's category is the activation type it reports to the kernel; 0 when it
        // lacks that interface.
        sFacts.nCategory =
            pRunnable != nullptr ? static_cast<int>(pRunnable->GetActivationType()) : 0;
    }
    if (pFilter != nullptr || pStreaming != nullptr)
    {
        // The same fixed number for filters and for streaming services; nothing is asked of the
        // object for it.
        sFacts.nCategory = 1;
        // Pins, binding objects, runners and dynamic pins each have an interface of their own. An
        // object that lacks one keeps the defaults of that part and the others are still read.
        if (const auto* pPins = dava_cast<const vs::IDataBinding*>(&oObject))
        {
            object_enum<vs::IPin> lstPins;
            pPins->GetPins(lstPins);
            for (auto it = lstPins.cbegin(); it != lstPins.cend(); ++it)
            {
                // The list may hold null entries; they are passed over, as nothing could be read
                // from them.
                if (*it)
                {
                    sFacts.vecPins.push_back(pin_facts(**it));
                    // back() is the entry just added, whose name pin_facts has read; the name
                    // leads to its description.
                    sFacts.vecPins.back().strDescription =
                        item_description(pTop, sFacts.vecPins.back().strName);
                }
            }
        }
        if (auto* pBindings = dava_cast<vs::IInterfaceBinding*>(&oObject))
        {
            object_enum<vs::IBindingObject> lstObjects;
            pBindings->GetBindingObjects(lstObjects);
            for (auto it = lstObjects.cbegin(); it != lstObjects.cend(); ++it)
            {
                if (!*it)
                {
                    continue;
                }
                tBindingFacts sBinding;
                (*it)->GetName(vexo_string<std::string>(&sBinding.strName));
                vexo::dava::ant::object_ptr<const vs::IBindingType> pType;
                if ((*it)->GetBindingType(pType).IsOk() && pType)
                {
                    pType->GetInterfaceID(vexo_string<std::string>(&sBinding.strIid));
                    pType->GetInterfaceProxyCID(vexo_string<std::string>(&sBinding.strProxy));
                }
                // The client is tested first, so an object that is both gets 2. The numbers run
                // opposite to the order of the tests: server 1, client 2.
                if (dava_cast<const vs::IBindingClient*>(it->Get()) != nullptr)
                {
                    sBinding.nDirection = 2;
                }
                else if (dava_cast<const vs::IBindingServer*>(it->Get()) != nullptr)
                {
                    sBinding.nDirection = 1;
                }
                // Looked up after the name has been read, and before the copy goes into the
                // vector.
                sBinding.strDescription = item_description(pTop, sBinding.strName);
                sFacts.vecBindings.push_back(sBinding);
            }
        }
        if (const auto* pRunners = dava_cast<const vs::IRuntimeBehaviour*>(&oObject))
        {
            object_enum<vs::IRunner> lstRunners;
            pRunners->GetRunners(lstRunners);
            for (auto it = lstRunners.cbegin(); it != lstRunners.cend(); ++it)
            {
                if (*it)
                {
                    // Same road as for the pins: the runner's own facts first, then the
                    // description by its name.
                    sFacts.vecRunners.push_back(runner_facts(**it));
                    sFacts.vecRunners.back().strDescription =
                        item_description(pTop, sFacts.vecRunners.back().strName);
                }
            }
        }
        // The dynamic pins: a request refused as not supported says there
        // are none.
        if (auto* pDynamic = dava_cast<vs::IDynamicDataBinding*>(&oObject))
        {
            vexo::dava::ant::object_ptr<vs::IOutPin> pOut;
            // Any answer but "not supported" counts as yes, another error too, since the request
            // carries no type. The pins have been listed before this, so one that is made for the
            // probe does not show up among them.
            sFacts.bDynamicOutputPins =
                pDynamic->RequestPin(s_strProbe,
                                     vexo::dava::ant::object_ptr<const vs::IStreamType>(),
                                     pOut) != ERR_NOT_SUPPORTED;
            vexo::dava::ant::object_ptr<vs::IInPin> pIn;
            sFacts.bDynamicInputPins =
                pDynamic->RequestPin(s_strProbe,
                                     vexo::dava::ant::object_ptr<const vs::IStreamType>(),
                                     pIn) != ERR_NOT_SUPPORTED;
        }
        if (auto* pDynamic = dava_cast<vs::IDynamicInterfaceBinding*>(&oObject))
        {
            vexo::dava::ant::object_ptr<vs::IBindingServer> pServer;
            // Server and output belong together here, client and input likewise; the two requests
            // differ just in the type of the last argument, which selects the overload.
            sFacts.bDynamicOutputBindingPins =
                pDynamic->RequestBindingObject(
                    s_strProbe, vexo::dava::ant::object_ptr<const vs::IBindingType>(), pServer) !=
                ERR_NOT_SUPPORTED;
            vexo::dava::ant::object_ptr<vs::IBindingClient> pClient;
            sFacts.bDynamicInputBindingPins =
                pDynamic->RequestBindingObject(
                    s_strProbe, vexo::dava::ant::object_ptr<const vs::IBindingType>(), pClient) !=
                ERR_NOT_SUPPORTED;
        }
    }
    if (pFilter != nullptr)
    {
        // Done last, when the facts are copied into sFacts and the lists and probed objects above
        // are out of scope, so the way down does not change what is returned.
        pFilter->SetState(vs::IFilter::tFilterState::State_Shutdown);
    }
    else if (pStreaming != nullptr)
    {
        pStreaming->SetState(vs::IStreamingService::State_Shutdown);
    }
    return sFacts;
}

} // namespace example_test

#endif
