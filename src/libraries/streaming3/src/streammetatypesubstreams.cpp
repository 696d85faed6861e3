/*
 * Stores several named substreams in the configuration of one stream type and reads them back.
 * cSubStreamTypes collects names, ids, types and request properties, and its GetStreamType turns
 * them into a property tree below the substreams node. The functions of
 * stream_meta_type_substreams take such a type and look up paths in that tree, with small property
 * classes receiving what is found. Both sides have to agree on the layout: a substream's node
 * holds the id as its value and has a type child and, where needed, a request child. Most lookups
 * throw a tResult on failure, while IsCompatible returns it.
 */
#include <vexostreaming3/streammetatypesubstreams.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <vexobase/properties_helper.h>
#include <vexobase/property.h>
#include <vexobase/property_path.h>
#include <vexobase/property_value.h>
#include <vexobase/property_visitor.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>

#include <string>
#include <unordered_map>
#include <utility>

namespace vexo
{
namespace streaming
{
namespace hollow
{

using ant::IStreamMetaType;
using ant::IStreamType;
using base::ant::cProperties;
using base::ant::cPropertiesBase;
using base::ant::cPropertiesHelper;
using base::ant::IProperties;
using base::ant::IProperty;
using base::ant::IPropertyValue;
using base::ant::property;
using base::ant::property_value;
using base::ant::vexo_string;
using base::hollow::get_property_object_by_path;
using dava::ant::iobject_ptr;
using dava::ant::make_object_ptr;
using dava::ant::object_ptr;
using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;
using vexo_util::cString;

namespace
{

// Node names directly below a stream type's configuration. The first has one child per substream;
// the second holds the request properties that belong to the type as a whole.
constexpr const tChar* s_strSubStreams = "substreams";
constexpr const tChar* s_strSubStreamsRequest = "substreams_request_properties";

// Turns null into an empty name, because neither std::string nor a %s format may be given a null
// pointer.
const tChar* safe_name(const tChar* i_strName)
{
    return i_strName != nullptr ? i_strName : "";
}

// The line and function come from the caller, so that the error points to the place that found the
// problem and not to this helper.
tResult make_error(tResult i_oCode, const cString& i_strDescription, tInt32 i_nLine,
                   const tChar* i_strFunction)
{
    return tResult(i_oCode, i_strDescription.GetPtr(), i_nLine, __FILE__, i_strFunction);
}

// The vexo_string adapter lets GetName write into the local cString through the string interface.
cString name_of(const IProperty& i_oProperty)
{
    cString strName;
    i_oProperty.GetName(vexo_string<cString>(&strName));
    return strName;
}

/// Holds the sub-property container of the property it is set from, without
/// copying the stored property.
class cSubPropertiesOf : public property<tBool>
{
public:
    // Overriding Set is what saves the copy: the lookup passes the stored property in, and just
    // the pointer to its children is kept. The tBool value of this object is not updated and says
    // nothing about the property.
    tResult Set(const IProperty& i_oProperty) override
    {
        return i_oProperty.GetProperties(m_pProperties);
    }

    // Null until Set has filled it, so IsCompatible tests it before use.
    object_ptr<const IProperties> m_pProperties;
};

/// Takes over only the value of the property it is set from: reading an id
/// need not copy the substream's whole type below it.
class cValueOnly : public property<tUInt32>
{
public:
    tResult Set(const IProperty& i_oProperty) override
    {
        // A node without a value leaves the id at its default and still counts as success.
        const IPropertyValue* pValue = i_oProperty.GetValue();
        if (pValue != nullptr)
        {
            // As for property<T>: a value that cannot be taken over keeps
            // the old one.
            SetValue(*pValue);
        }
        return ERR_NOERROR;
    }
};

/// The configuration of @p i_oType; throws what keeps it from being read.
object_ptr<const IProperties> config_of(const IStreamType& i_oType, const tChar* i_strFunction)
{
    object_ptr<const IProperties> pConfig;
    const tResult oResult = i_oType.GetConfig(pConfig);
    // i_strFunction names the public function that asked, so the error does not point to this
    // helper.
    if (oResult.IsFailed())
    {
        throw annotate_result(oResult, __FILE__, __LINE__, i_strFunction, "");
    }
    // Success without a container is an error as well, which lets callers dereference the result
    // without a test of their own.
    if (!pConfig)
    {
        throw tResult(ERR_POINTER, "The stream type gives no configuration", __LINE__, __FILE__,
                      i_strFunction);
    }
    return pConfig;
}

/// Creates @p i_strName below @p o_oParent and answers its sub-properties.
IProperties& create_child(IProperties& o_oParent, const tChar* i_strName,
                          const IPropertyValue& i_oValue)
{
    // Every container below a cProperties is one of the same library.
    cPropertiesBase* pParent = dynamic_cast<cPropertiesBase*>(&o_oParent);
    // A parent of another kind and a refused creation both end in null and share the error below.
    // That error names GetStreamType, the one function that calls this helper.
    IProperties* pChild =
        pParent != nullptr ? pParent->CreateProperty(i_strName, i_oValue) : nullptr;
    if (pChild == nullptr)
    {
        throw make_error(ERR_FAILED, cString::Format("Cannot create the property '%s'", i_strName),
                         __LINE__, "GetStreamType");
    }
    return *pChild;
}

} // namespace

/// Rebuilds a stream type from a substream's "type" node.
class cSubStreamTypePropertiesVisitor : public property<tBool>
{
public:
    cSubStreamTypePropertiesVisitor() = default;

    // Called with the type node that the path lookup has found. The node's value is the name of
    // the meta type and its children are the configuration, so a new type is made from the name
    // first and the children are copied into it afterwards.
    tResult Set(const IProperty& i_oProperty) override
    {
        try
        {
            const IPropertyValue* pValue = i_oProperty.GetValue();
            if (pValue == nullptr)
            {
                return tResult(ERR_POINTER, "The type node has no value", __LINE__, __FILE__,
                               "Set");
            }
            property_value<cString> oName;
            tResult oResult = oName.Set(*pValue);
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "Set", "");
            }
            m_pStreamType = make_object_ptr<cRezuredeStreamType>(oName.GetValue().GetPtr());
            if (!m_pStreamType)
            {
                return ERR_MEMORY;
            }
            // The pointer to non-const selects the GetConfig overload that gives write access. The
            // copy at the end therefore lands in the new type itself. The result of the call is
            // covered by the null test further down.
            object_ptr<IProperties> pConfig;
            m_pStreamType->GetConfig(pConfig);

            object_ptr<const IProperties> pNodeProperties;
            oResult = i_oProperty.GetProperties(pNodeProperties);
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "Set", "");
            }
            if (!pNodeProperties || !pConfig)
            {
                return ERR_POINTER;
            }
            // Get copies from the node into its argument, the reverse of the Set call with which
            // cSubStreamTypes::GetStreamType filled the node.
            return pNodeProperties->Get(*pConfig);
        }
        catch (...)
        {
            // Errors leave this method as a tResult, so exceptions from building the string or the
            // type are converted here.
            return current_exception_to_result(__FILE__, __LINE__, "Set");
        }
    }

    // Null as long as Set has not come as far as creating the type.
    object_ptr<IStreamType> GetStreamType() { return m_pStreamType; }

private:
    object_ptr<IStreamType> m_pStreamType;
};

/// Fails for the first destination substream that the source lacks.
class cSubStreamChecker : public cPropertiesHelper
{
public:
    explicit cSubStreamChecker(const IProperties& i_oSourceSubStreams)
        : m_oSourceSubStreams(i_oSourceSubStreams)
    {
    }

    // Receives the destination's substreams one at a time from Get. Just the names are compared;
    // ids and types play no part. With a source that has "audio" and "video", a destination asking
    // for "video" passes, while one asking for "radar" gives ERR_INVALID_TYPE.
    tResult SetProperty(const IProperty& i_oProperty) override
    {
        try
        {
            const cString strName = name_of(i_oProperty);
            if (m_oSourceSubStreams.Exists(strName.GetPtr()))
            {
                return ERR_NOERROR;
            }
            return make_error(
                ERR_INVALID_TYPE,
                cString::Format("The source type does not contain a Substream with name '%s'",
                                strName.GetPtr()),
                __LINE__, "SetProperty");
        }
        catch (...)
        {
            return current_exception_to_result(__FILE__, __LINE__, "SetProperty");
        }
    }

private:
    // A reference without ownership: the source's container must outlive the checker, which
    // IsCompatible ensures by holding it in a local object.
    const IProperties& m_oSourceSubStreams;
};

// Marks a configuration as one with substreams by setting the node to true, the value that
// HasSubStreams reads. A null pointer is ignored.
tVoid stream_meta_type_substreams::SetProperties(const iobject_ptr<IProperties>& i_pProperties)
{
    if (i_pProperties.Get() != nullptr)
    {
        i_pProperties->SetProperty(property<tBool>(s_strSubStreams, true));
    }
}

// The id is the value of the substream's own node, so for the name "video" the path is
// "substreams/video". Throws if the configuration cannot be read or the lookup fails.
tUInt32 stream_meta_type_substreams::GetSubStreamId(const IStreamType& i_oType,
                                                    const tChar* i_strName)
{
    const object_ptr<const IProperties> pConfig = config_of(i_oType, "GetSubStreamId");
    // A name is one path element: "a/type" would read the substream's type
    // node and give id 0.
    if (std::string(safe_name(i_strName)).find('/') != std::string::npos)
    {
        throw tResult(ERR_NOT_FOUND,
                      cString::Format("There is no sub stream with name '%s'", safe_name(i_strName)).GetPtr(),
                      __LINE__, __FILE__, "GetSubStreamId");
    }
    cValueOnly oId;
    const tResult oResult = get_property_object_by_path(
        *pConfig, (std::string(s_strSubStreams) + "/" + safe_name(i_strName)).c_str(), oId);
    if (oResult.IsFailed())
    {
        // Keeps the result of the lookup and adds the requested name, which the lower level's
        // error may not show.
        throw annotate_result(
            oResult, __FILE__, __LINE__, "GetSubStreamId",
            cString::Format("There is no sub stream with name '%s'", safe_name(i_strName)).GetPtr());
    }
    return oId.GetValueT();
}

// Builds a new type from the stored node on each call, so the result is independent of i_oType.
// For the name "video" the path is "substreams/video/type", and the visitor does the rebuilding
// when the lookup reaches that node.
object_ptr<const IStreamType> stream_meta_type_substreams::GetSubStreamType(
    const IStreamType& i_oType, const tChar* i_strName)
{
    const object_ptr<const IProperties> pConfig = config_of(i_oType, "GetSubStreamType");
    cSubStreamTypePropertiesVisitor oVisitor;
    const tResult oResult = get_property_object_by_path(
        *pConfig, (std::string(s_strSubStreams) + "/" + safe_name(i_strName) + "/type").c_str(),
        oVisitor);
    if (oResult.IsFailed())
    {
        throw annotate_result(
            oResult, __FILE__, __LINE__, "GetSubStreamType",
            cString::Format("There is no sub stream with name '%s'", safe_name(i_strName)).GetPtr());
    }
    return oVisitor.GetStreamType();
}

// Copies the stored request properties into o_oRequestProperties, or leaves it untouched if there
// are none. A name selects the request node of that substream; null or an empty name selects the
// node for the whole type. A missing node is not an error here, unlike in the two lookups above.
tVoid stream_meta_type_substreams::GetRequestProperties(IProperties& o_oRequestProperties,
                                                        const IStreamType& i_oType,
                                                        const tChar* i_strName)
{
    const object_ptr<const IProperties> pConfig = config_of(i_oType, "GetRequestProperties");
    // Starting with false makes a failed lookup look the same as a request node that is false,
    // which is why the results of both lookups can be dropped.
    property<tBool> oRequest(false);
    if (i_strName != nullptr && *i_strName != '\0')
    {
        get_property_object_by_path(
            *pConfig, (std::string(s_strSubStreams) + "/" + i_strName + "/request").c_str(),
            oRequest);
    }
    else
    {
        pConfig->GetProperty(s_strSubStreamsRequest, oRequest);
    }
    // A request node that is false counts as none, whatever it holds.
    if (!oRequest.GetValueT())
    {
        return;
    }
    // property<tBool> takes over the children along with the value, unlike cValueOnly, so they can
    // be read from oRequest itself.
    object_ptr<const IProperties> pRequest;
    if (oRequest.GetProperties(pRequest).IsOk() && pRequest)
    {
        pRequest->Get(o_oRequestProperties);
    }
}

// Goes by the node's value and not by its mere presence: a missing node gives the default false,
// and so does one that holds false.
bool stream_meta_type_substreams::HasSubStreams(const IStreamType& i_oType)
{
    return ant::get_property<tBool>(i_oType, s_strSubStreams, false);
}

tVoid stream_meta_type_substreams::ListSubStreams(const IStreamType& i_oType,
                                                  std::function<void(const char*)> i_fnCallback)
{
    // Reuses the overload below with a callback that drops the id. Capturing by reference works
    // because i_fnCallback lives until the nested call has returned.
    ListSubStreams(i_oType, [&i_fnCallback](const char* i_strName, uint32_t) {
        i_fnCallback(i_strName);
    });
}

tVoid stream_meta_type_substreams::ListSubStreams(
    const IStreamType& i_oType, std::function<void(const char*, uint32_t)> i_fnCallback)
{
    const object_ptr<const IProperties> pConfig = config_of(i_oType, "ListSubStreams");
    // Tested up front so that a type without the node gets this error, and the callback is not
    // called at all.
    if (!pConfig->Exists(s_strSubStreams))
    {
        throw tResult(ERR_INVALID_TYPE, "The Stream Type does not contain Substreams.", __LINE__,
                      __FILE__, "ListSubStreams");
    }
    try
    {
        // tUInt32 is the type in which the value of each child is read, since that value is the
        // substream's id.
        base::lucky::visit_sub_properties<tUInt32>(*pConfig, s_strSubStreams,
                                                   std::move(i_fnCallback));
    }
    catch (const tResult& oResult)
    {
        // Just tResult is caught, to add this location. Exceptions of other types, for instance
        // from the callback, pass through unchanged.
        throw annotate_result(oResult, __FILE__, __LINE__, "ListSubStreams", "");
    }
}

// The source must have a substreams node; a destination without one, or with an empty one, then
// accepts it. The names are compared only when the destination lists at least one substream, so
// extra substreams in the source do no harm: a source with "a" and "b" suits a destination with
// "a", but not the other way round.
tResult stream_meta_type_substreams::IsCompatible(const IStreamType& i_oSourceType,
                                                  const IStreamType& i_oDestinationType)
{
    try
    {
        object_ptr<const IProperties> pSourceConfig;
        tResult oResult = i_oSourceType.GetConfig(pSourceConfig);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "IsCompatible", "");
        }
        cSubPropertiesOf oSourceSubStreams;
        // The source is examined before the destination, so a source without the node fails even
        // where the destination would ask for nothing.
        if (!pSourceConfig ||
            pSourceConfig->GetProperty(s_strSubStreams, oSourceSubStreams).IsFailed())
        {
            return tResult(ERR_INVALID_TYPE, "The stream type does not contain Substreams.",
                           __LINE__, __FILE__, "IsCompatible");
        }

        object_ptr<const IProperties> pDestinationConfig;
        oResult = i_oDestinationType.GetConfig(pDestinationConfig);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "IsCompatible", "");
        }
        cSubPropertiesOf oDestinationSubStreams;
        if (!pDestinationConfig ||
            pDestinationConfig->GetProperty(s_strSubStreams, oDestinationSubStreams).IsFailed())
        {
            return ERR_NOERROR;
        }
        // A destination that names no substream takes any source that has some.
        if (!oDestinationSubStreams.m_pProperties ||
            oDestinationSubStreams.m_pProperties->GetSize() == 0)
        {
            return ERR_NOERROR;
        }
        // From here on the destination is known to name at least one substream, which a source
        // without a container cannot provide. The test also guards the dereference below.
        if (!oSourceSubStreams.m_pProperties)
        {
            return tResult(ERR_POINTER, "The source type contains no substreams", __LINE__,
                           __FILE__, "IsCompatible");
        }

        cSubStreamChecker oChecker(*oSourceSubStreams.m_pProperties);
        oResult = oDestinationSubStreams.m_pProperties->Get(oChecker);
        if (oResult.IsFailed())
        {
            return annotate_result(oResult, __FILE__, __LINE__, "IsCompatible", "");
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "IsCompatible");
    }
}

// The collected parts of a stream type to be built. The setters of cSubStreamTypes fill it, and
// nothing is written to a property tree before GetStreamType runs.
class cSubStreamTypes::cImplementation
{
public:
    struct tSubStream
    {
        uint32_t m_nSubStreamId = 0;
        // Null in an entry that SetRequestProperties created ahead of its type; GetStreamType
        // refuses to build from such an entry.
        object_ptr<const IStreamType> m_pType;
        object_ptr<cProperties> m_pRequestProperties;
    };

    object_ptr<const IStreamMetaType> m_pMetaType;
    // Keyed by name, so setting a name twice leaves one entry. The map is unordered, so callers
    // cannot count on the order in which the substream nodes are created.
    std::unordered_map<std::string, tSubStream> m_oSubStreams;
    // Request properties for the type as a whole; null means that no node is written for them.
    object_ptr<cProperties> m_pRequestProperties;
};

cSubStreamTypes::cSubStreamTypes(const iobject_ptr<const IStreamMetaType>& i_pMetaType)
    : m_pImplementation(new cImplementation())
{
    // A null meta type is accepted at this point and reported later, by GetStreamType.
    m_pImplementation->m_pMetaType = object_ptr<const IStreamMetaType>(i_pMetaType);
}

// Stands after the definition of cImplementation because destroying an owned object needs its
// complete type.
cSubStreamTypes::~cSubStreamTypes() = default;

// All arguments are checked before the map is touched, so a call rejected by these checks leaves
// the earlier substreams as they were.
tVoid cSubStreamTypes::SetSubStream(const tChar* i_strName,
                                    uint32_t i_nSubStreamId,
                                    const iobject_ptr<const IStreamType>& i_pType)
{
    if (i_strName == nullptr)
    {
        throw tResult(ERR_INVALID_ARG, "No Substream name given", __LINE__, __FILE__,
                      "SetSubStream");
    }
    // Lookups join names with slashes, so a substream called "a/b" would be searched for as the
    // child "b" of "a".
    if (std::string(i_strName).find('/') != std::string::npos)
    {
        throw make_error(ERR_INVALID_ARG,
                         cString::Format("Substream names are not allowed to contain forward "
                                         "slashes (/), use dots (.) instead: %s",
                                         i_strName),
                         __LINE__, "SetSubStream");
    }
    if (i_pType.Get() == nullptr)
    {
        throw make_error(ERR_POINTER,
                         cString::Format("No stream type given for the Substream '%s'", i_strName),
                         __LINE__, "SetSubStream");
    }
    // Allows one level of substreams: a type that is marked as having some itself cannot become a
    // substream.
    if (ant::get_property<tBool>(*i_pType.Get(), s_strSubStreams, false))
    {
        throw make_error(
            ERR_NOT_SUPPORTED,
            cString::Format(
                "The Substream '%s' is composed of Substreams itselfs, this is not supported.",
                i_strName),
            __LINE__, "SetSubStream");
    }
    // The entry is replaced as a whole and not merged. Request properties set earlier under the
    // same name are dropped with the old entry, so call SetSubStream first and
    // SetRequestProperties afterwards.
    cImplementation::tSubStream sEntry;
    sEntry.m_nSubStreamId = i_nSubStreamId;
    sEntry.m_pType = object_ptr<const IStreamType>(i_pType);
    m_pImplementation->m_oSubStreams[i_strName] = std::move(sEntry);
}

tVoid cSubStreamTypes::SetRequestProperties(const IProperties& i_oRequestProperties,
                                            const tChar* i_strSubStreamName)
{
    // Works on a copy, so later changes to the caller's properties have no effect on the type
    // being built.
    object_ptr<cProperties> pCopy = make_object_ptr<cProperties>(i_oRequestProperties);
    if (!pCopy)
    {
        throw tResult(ERR_MEMORY);
    }
    if (i_strSubStreamName == nullptr || *i_strSubStreamName == '\0')
    {
        m_pImplementation->m_pRequestProperties = pCopy;
    }
    else
    {
        // Creates the entry if the name is new, with id 0 and no type. SetSubStream has to supply
        // the type before GetStreamType can succeed.
        m_pImplementation->m_oSubStreams[i_strSubStreamName].m_pRequestProperties = pCopy;
    }
}

object_ptr<const IStreamType> cSubStreamTypes::GetSubStreamType(const tChar* i_strName) const
{
    const auto itEntry = m_pImplementation->m_oSubStreams.find(safe_name(i_strName));
    if (itEntry == m_pImplementation->m_oSubStreams.end())
    {
        throw make_error(ERR_NOT_FOUND,
                         cString::Format("No Substream with name %s", safe_name(i_strName)),
                         __LINE__, "GetSubStreamType");
    }
    // Can be null without an error, when the entry holds nothing but request properties so far.
    return itEntry->second.m_pType;
}

// Builds a new type from the collected parts on each call. A substream "video" with id 3 becomes
// the node "substreams/video" with the value 3, a child "type" that holds the meta type name with
// the configuration below it, and, if request properties were set, a child "request" with the
// value true.
object_ptr<IStreamType> cSubStreamTypes::GetStreamType() const
{
    if (!m_pImplementation->m_pMetaType)
    {
        throw tResult(ERR_POINTER, "No meta type given for the stream type", __LINE__, __FILE__,
                      "GetStreamType");
    }
    object_ptr<cRezuredeStreamType> pType =
        make_object_ptr<cRezuredeStreamType>(m_pImplementation->m_pMetaType);
    if (!pType)
    {
        throw tResult(ERR_MEMORY);
    }
    // The nodes are created directly in the new type's own container. If a step throws, the
    // half-built type goes away with pType and the caller does not see it.
    cProperties& oConfig = pType->GetConfig();

    IProperties& oSubStreams = create_child(oConfig, s_strSubStreams, property_value<tBool>(true));
    for (const auto& oEntry : m_pImplementation->m_oSubStreams)
    {
        const tChar* strName = oEntry.first.c_str();
        const cImplementation::tSubStream& sSubStream = oEntry.second;
        if (!sSubStream.m_pType)
        {
            throw make_error(ERR_POINTER,
                             cString::Format("The Substream '%s' has no stream type", strName),
                             __LINE__, "GetStreamType");
        }
        IProperties& oSubStream =
            create_child(oSubStreams, strName, property_value<tUInt32>(sSubStream.m_nSubStreamId));

        cString strMetaTypeName;
        tResult oResult = sSubStream.m_pType->GetMetaTypeName(vexo_string<cString>(&strMetaTypeName));
        if (oResult.IsFailed())
        {
            throw annotate_result(oResult, __FILE__, __LINE__, "GetStreamType", "");
        }
        IProperties& oTypeNode =
            create_child(oSubStream, "type", property_value<cString>(strMetaTypeName));

        object_ptr<const IProperties> pSubStreamConfig;
        oResult = sSubStream.m_pType->GetConfig(pSubStreamConfig);
        // A call that succeeds without giving a container becomes an error here, so both cases end
        // in the one throw below.
        if (oResult.IsOk() && !pSubStreamConfig)
        {
            oResult = ERR_POINTER;
        }
        if (oResult.IsOk())
        {
            oResult = oTypeNode.Set(*pSubStreamConfig);
        }
        if (oResult.IsFailed())
        {
            throw annotate_result(oResult, __FILE__, __LINE__, "GetStreamType", "");
        }

        if (sSubStream.m_pRequestProperties)
        {
            // The value true matters: GetRequestProperties ignores what lies below a request node
            // that is false.
            create_child(oSubStream, "request", property_value<tBool>(true))
                .Set(*sSubStream.m_pRequestProperties);
        }
    }
    if (m_pImplementation->m_pRequestProperties)
    {
        create_child(oConfig, s_strSubStreamsRequest, property_value<tBool>(true))
            .Set(*m_pImplementation->m_pRequestProperties);
    }
    return pType;
}

} // namespace hollow
} // namespace streaming
} // namespace vexo
