/*
 * Narrows a substreams type to the names that pass a prefix or regex filter, while samples pass
 * through untouched. The synchronous callback on the input leads to TypeAnnounced, which reduces
 * the type early, stores it and hands it to the request proxy; AcceptType later sends the stored
 * result down the output when it meets the same type object. The ids of the kept substreams stay
 * as they were, so neither samples nor requests need translating. A gate shared with the callback
 * stops announcements before the filter is destroyed.
 */
#include <vexostockcoreobjects/stock_filter_reader.h>
#include <vexostockcoreobjects/substream_reducer.h>

#include <vexofiltersdk/stream_type_helper.h>
#include <vexofiltersdk/substream_graph_object.h>

#include <vexostreaming3/streammetatypesubstreams.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <cstring>
#include <functional>
#include <regex>
#include <string>

namespace vexo
{
namespace stock_core_objects
{
namespace
{

constexpr const tChar* s_strFile = "src/plugins/stock_core_objects/substream_reducer";

typedef streaming::hollow::stream_meta_type_substreams tSubStreamsMeta;
/// The name a substream gets on the output, or false when it is dropped.
typedef std::function<bool(const std::string&, std::string&)> tRule;

// Turns the filter settings into one function that both decides on a name and writes its output
// name. The mode is examined and the expression compiled once per type, not once per substream.
// Throws a tResult for an expression that does not parse or a mode that is neither of the two.
tRule make_rule(const tChar* strFilter, cSubStreamReducer::tFilterMode eMode)
{
    // std::string must not be built from a null pointer, so a null filter counts as an empty text.
    const std::string strText = strFilter != nullptr ? strFilter : "";
    switch (eMode)
    {
    case cSubStreamReducer::Prefix:
        return [strText](const std::string& strName, std::string& strOut)
        {
            // A name equal to the prefix is dropped as well, as nothing would be left of it. With
            // the filter "cam." the name "cam.x" becomes "x", while "cam." and "lidar.x" are
            // dropped.
            if (strName.size() <= strText.size() || strName.compare(0, strText.size(), strText) != 0)
            {
                return false;
            }
            strOut = strName.substr(strText.size());
            return true;
        };
    case cSubStreamReducer::Regex:
    {
        std::regex oExpression;
        try
        {
            oExpression = std::regex(strText, std::regex::ECMAScript);
        }
        catch (...)
        {
            // Turns the library's exception into a tResult that quotes the expression, so the user
            // of the filter can see which text was refused.
            throw dava::kiwi::detail::annotate_result(
                dava::kiwi::detail::current_exception_to_result(s_strFile, __LINE__,
                                                                "build_stream_type"),
                s_strFile, __LINE__, "build_stream_type",
                vexo_util::cString::Format("Unable to parse regular expression '%s'",
                                           strText.c_str())
                    .GetPtr());
        }
        return [oExpression](const std::string& strName, std::string& strOut)
        {
            // regex_match has to cover the whole name: "cam" does not keep "camera", but "cam.*"
            // does. Unlike in prefix mode, the name goes out unchanged.
            if (!std::regex_match(strName, oExpression))
            {
                return false;
            }
            strOut = strName;
            return true;
        };
    }
    }
    // Reached when the mode is neither value, which is possible because Reduce casts a plain
    // number to the enum.
    throw tResult(ERR_INVALID_ARG,
                  vexo_util::cString::Format("Unknown filter mode %u", static_cast<tUInt>(eMode))
                      .GetPtr(),
                  __LINE__, s_strFile, "build_stream_type");
}

} // namespace

// Keeps the input ids while names may change. With prefix "cam." an input of cam.x = 3, cam.y = 7
// and lidar.x = 1 gives x = 3 and y = 7; samples with id 1 still pass, though the output type no
// longer names them.
dava::ant::object_ptr<streaming::ant::IStreamType>
build_stream_type(const tChar* strFilter, cSubStreamReducer::tFilterMode eMode,
                  const streaming::ant::IStreamType& oType)
{
    const tRule fnRule = make_rule(strFilter, eMode);
    filter::hollow::cSubStreamTypes oBuilder;
    tSubStreamsMeta::ListSubStreams(
        oType,
        [&](const char* strSubStream)
        {
            std::string strOutput;
            if (!fnRule(strSubStream, strOutput))
            {
                return;
            }
            oBuilder.SetSubStream(
                strOutput.c_str(), tSubStreamsMeta::GetSubStreamId(oType, strSubStream),
                filter::flash::cStreamTypeHelper(
                    tSubStreamsMeta::GetSubStreamType(oType, strSubStream)));
        });
    return oBuilder.GetStreamType();
}

// Link between the input callback and the filter. Both share ownership of it, so the callback can
// still lock the mutex after the filter is gone and then finds pReducer null.
struct cSubStreamReducer::tGate
{
    std::mutex oMutex;
    cSubStreamReducer* pReducer;
};

cSubStreamReducer::cSubStreamReducer()
{
    SetDescription("This filter outputs a subset of the Substreams from the input Sample Stream. "
                   "Please keep in mind that this filter will forward all samples and only "
                   "manipulate the Stream Type. So there may be samples transmitted that do not "
                   "match any of the Substream IDs in the output stream type.");
    m_nFilterMode.SetDescription("Chooses how the streams are filtered. In 'prefix' mode the "
                                 "prefix will be stripped from the stream name as well.");
    m_nFilterMode.SetValueList({{Prefix, "prefix"}, {Regex, "regex"}}, true);
    RegisterPropertyVariable("filter_mode", m_nFilterMode);
    m_strFilter.SetDescription(
        "Only substreams matching this string will be present in the output Substream subset.");
    RegisterPropertyVariable("filter", m_strFilter);
    SetHelpLink("$(VEXO_DIR)/doc/vexo_html/"
                "page_stock_core_objects_plugin.html#section_substream_reducer");
    tStockFilterReader* const pReader = CreateInputPin<tStockFilterReader>(
        "input", filter::flash::cStreamTypeHelper(tSubStreamsMeta()), true, true);
    SetDescription("input", "A Substreams input.");
    m_pProxy = dava::ant::make_object_ptr<cReducerRequestProxy>(*pReader);
    if (!m_pProxy)
    {
        throw tResult(ERR_MEMORY, "No memory for the request proxy", __LINE__, s_strFile,
                      "cSubStreamReducer");
    }
    m_pGate = std::make_shared<tGate>();
    m_pGate->pReducer = this;
    const std::shared_ptr<tGate> pGate = m_pGate;
    // Installed after the proxy and the gate are set, since an announcement runs through both. The
    // mutex stays locked during TypeAnnounced, which makes the destructor wait for an announcement
    // that is under way.
    pReader->SetSynchronousTypeUpdateCallback(
        [pGate](const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
        {
            const std::lock_guard<std::mutex> oLock(pGate->oMutex);
            return pGate->pReducer != nullptr ? pGate->pReducer->TypeAnnounced(pType)
                                              : tResult(ERR_NOERROR);
        });
    cRequestProxyWriter* const pWriter = CreateOutputPin<cRequestProxyWriter>(
        "output", filter::flash::cStreamTypeHelper(tSubStreamsMeta()));
    SetDescription("output", "Provides the subset of Substreams. Please keep in mind that there "
                             "may be samples transmitted that do not match any of the Substream "
                             "IDs in the output stream type.");
    pWriter->SetRequestsObject(
        dava::ant::object_ptr<streaming::hollow::IStreamingRequests>(m_pProxy));
    m_pOutputWriter = pWriter;
}

cSubStreamReducer::~cSubStreamReducer()
{
    {
        // The gate closes first, because TypeAnnounced reads the properties, the stored types and
        // the proxy of this object. Later announcements return success without reaching it.
        const std::lock_guard<std::mutex> oLock(m_pGate->oMutex);
        m_pGate->pReducer = nullptr;
    }
    EndProcessing();
    SetState(tFilterState::State_Shutdown);
    m_pProxy->Detach();
}

// Reads mode and filter at the moment of the call, so a changed property takes effect with the
// next type that is reduced and not on the one already sent.
dava::ant::object_ptr<streaming::ant::IStreamType>
cSubStreamReducer::Reduce(const streaming::ant::IStreamType& oType) const
{
    const tUInt8 nMode = m_nFilterMode;
    return build_stream_type(m_strFilter.GetReference().GetPtr(),
                             static_cast<tFilterMode>(nMode), oType);
}

// Runs ahead of AcceptType, so the proxy knows the reduced type before the output stream carries
// it. A null type is ignored and leaves the stored pair as it is.
tResult cSubStreamReducer::TypeAnnounced(
    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    if (pType.Get() == nullptr)
    {
        return ERR_NOERROR;
    }
    // A type that cannot be reduced stores nothing: AcceptType must not
    // take it for one already reduced.
    const dava::ant::object_ptr<const streaming::ant::IStreamType> pReduced(Reduce(*pType.Get()));
    {
        // Both pointers change under one lock, so AcceptType cannot pair a new input type with an
        // old result. The lock is released before the proxy is called, which keeps other code from
        // running under it.
        const std::lock_guard<std::mutex> oLock(m_oTypesLock);
        m_pLastInputType = pType;
        m_pOutputType = pReduced;
    }
    m_pProxy->TypeUpdate(pReduced);
    return ERR_NOERROR;
}

tResult cSubStreamReducer::AcceptType(
    ISampleReader* pReader, const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    const tResult oResult = filter::hollow::cFilter::AcceptType(pReader, pType);
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, s_strFile, __LINE__, "AcceptType", "");
    }
    dava::ant::object_ptr<const streaming::ant::IStreamType> pOutput;
    {
        const std::lock_guard<std::mutex> oLock(m_oTypesLock);
        // Compares the objects and not their contents: the stored result belongs to that very type
        // object. A type that was not the last one announced is reduced here instead.
        if (m_pLastInputType && m_pLastInputType.Get() == pType.Get())
        {
            pOutput = m_pOutputType;
        }
    }
    if (!pOutput)
    {
        try
        {
            pOutput = Reduce(*pType.Get());
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(s_strFile, __LINE__,
                                                                   "AcceptType");
        }
    }
    m_pOutputWriter->ChangeType(pOutput);
    return ERR_NOERROR;
}

tResult cSubStreamReducer::ProcessInput(
    ISampleReader*, const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample)
{
    m_pOutputWriter->Write(pSample);
    return ERR_NOERROR;
}

} // namespace stock_core_objects
} // namespace vexo
