/*
 * Publishes the static elements of one substream's samples as signals of the signal registry. The
 * constructor registers a provider and announces one signal per element, with the element's index
 * as its id. EnableSignal and DisableSignal keep m_setEnabled and hold a sample request while it
 * has entries, and ProcessSample decodes a sample and publishes the enabled elements. m_oMutex
 * guards the set and the request. IsSameType tells whether a new stream type describes the same
 * data, and Retype adopts a type while the announced signals stay.
 */
#include <vexomediadescriptionservice/substream_signal_provider.h>

#include <vexomediadescriptionservice/sample_stream_signal_provider.h>

#include <vexomediadescription/media_description_type.h>

#include <vexostreaming3/sample.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/string.h>

#include <tuple>
#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

constexpr const tChar* s_strFile = "src/services/media_description/src/substream_signal_provider";
constexpr const tChar* s_strConstructor = "cSubStreamStreamSignalProvider";

tVoid throw_if_failed(const tResult& oResult, tInt32 nLine)
{
    if (oResult.IsFailed())
    {
        throw dava::kiwi::detail::annotate_result(oResult, s_strFile, nLine, s_strConstructor, "");
    }
}

} // namespace

cSubStreamStreamSignalProvider::cSubStreamStreamSignalProvider(
    const tChar* strSubStreamName,
    const tChar* strProviderName,
    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType,
    mediadescription::flash::cSampleCodecFactory oCodecFactory,
    cSampleStreamSignalProvider& oOwner)
    : m_oCodecFactory(std::move(oCodecFactory)),
      m_pType(pType),
      m_oOwner(oOwner),
      m_strSubStreamName(strSubStreamName != nullptr ? strSubStreamName : "")
{
    try
    {
        dava::ant::object_ptr<flash::ISignalRegistry> pRegistry;
        throw_if_failed(_runtime != nullptr ? _runtime->GetObject(pRegistry)
                                            : tResult(ERR_NOT_INITIALIZED, "No runtime to find the signal registry in",
                                                      __LINE__, s_strFile, s_strConstructor),
                        __LINE__);
        throw_if_failed(pRegistry->RegisterProvider(strProviderName, m_pRegistryProvider), __LINE__);
        if (!m_pRegistryProvider)
        {
            throw tResult(ERR_POINTER, "The signal registry handed out no provider.", __LINE__, s_strFile,
                          s_strConstructor);
        }
        const tSize nCount = m_oCodecFactory.GetStaticElementCount();
        for (tSize nIndex = 0; nIndex < nCount; ++nIndex)
        {
            const vexo_ddl::tStructElement* pElement = nullptr;
            throw_if_failed(m_oCodecFactory.GetStaticElement(nIndex, pElement), __LINE__);
            vexo_util::cString strSignal = pElement->strName;
            strSignal.Replace('.', '/', true);
            // An element pos.x, third in the description, is announced as pos/x with id 2.
            const flash::ISignalRegistry::tSignalDescription sSignal = {nIndex, strSignal.GetPtr(), {0, 0, 0, 0}};
            throw_if_failed(m_pRegistryProvider->AnnounceSignal(sSignal, *this), __LINE__);
        }
    }
    catch (...)
    {
        // The registration goes before anything the registry may still use.
        m_pRegistryProvider.Reset();
        {
            // The destructor does not run when the constructor throws, so the request is released
            // here. It may exist already if the registry enabled a signal right after its
            // announcement.
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_pSampleRequest.Reset();
        }
        throw dava::kiwi::detail::current_exception_to_result(s_strFile, __LINE__, s_strConstructor);
    }
}

cSubStreamStreamSignalProvider::~cSubStreamStreamSignalProvider()
{
    // Reset without m_oMutex held, because a registry call still under way may need it in
    // EnableSignal or DisableSignal to finish.
    m_pRegistryProvider.Reset();
    // A call of the registry that was under way ends before the rest goes.
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_pSampleRequest.Reset();
}

tResult cSubStreamStreamSignalProvider::ProcessSample(
    const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample)
{
    if (m_oCodecFactory.IsValid().IsFailed() || pSample.Get() == nullptr)
    {
        return ERR_NOERROR;
    }
    // Held through the loop, so the set cannot change while it is walked. The mutex is not
    // recursive, so PublishValue must not lead back into EnableSignal or DisableSignal on this
    // thread.
    std::lock_guard<std::mutex> oLock(m_oMutex);
    if (m_setEnabled.empty())
    {
        return ERR_NOERROR;
    }
    const mediadescription::ant::cStaticSampleDecoder oDecoder = m_oCodecFactory.MakeStaticDecoderFor(*pSample.Get());
    if (oDecoder.IsValid().IsFailed())
    {
        return ERR_NOERROR;
    }
    const tInt64 tmTime = streaming::flash::get_sample_time(pSample).nCount;
    for (const tUInt64 ui64Id : m_setEnabled)
    {
        // The id is the element index from the constructor: id 2 publishes the decoder's element 2
        // as a float, with the sample's time.
        const flash::ISignalRegistry::tSignalUpdate sUpdate = {
            tmTime, oDecoder.GetElementValue(static_cast<tSize>(ui64Id)).AsFloat(), 0};
        m_pRegistryProvider->PublishValue(ui64Id, sUpdate);
    }
    return ERR_NOERROR;
}

// Compares the first two parts of the description and leaves out the third, the data
// representation, which Retype deals with. A missing type or one that cannot be read counts as
// different.
tBool cSubStreamStreamSignalProvider::IsSameType(
    const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType) const
{
    if (pType.Get() == nullptr || !m_pType)
    {
        return false;
    }
    try
    {
        const auto sNew = mediadescription::hollow::get_media_description_from_stream_type(*pType.Get());
        const auto sOwn = mediadescription::hollow::get_media_description_from_stream_type(*m_pType.Get());
        return std::get<0>(sNew) == std::get<0>(sOwn) && std::get<1>(sNew) == std::get<1>(sOwn);
    }
    catch (...)
    {
        return false;
    }
}

// Nothing is announced again here, so the elements must still be those of the constructor for the
// ids to stay right.
tVoid cSubStreamStreamSignalProvider::Retype(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType)
{
    if (pType.Get() == nullptr)
    {
        return;
    }
    m_pType = pType;
    // Stays false if the description cannot be read, which leads to a new factory below.
    tBool bSameRepresentation = false;
    try
    {
        bSameRepresentation = std::get<2>(mediadescription::hollow::get_media_description_from_stream_type(
                                  *pType.Get())) == m_oCodecFactory.GetDefaultDataRepresentation();
    }
    catch (...)
    {
    }
    if (!bSameRepresentation)
    {
        // An invalid factory publishes nothing, rather than misread values.
        mediadescription::flash::cSampleCodecFactory oFactory;
        mediadescription::ant::get_codec_factory_from_stream_type(*pType.Get(), oFactory);
        m_oCodecFactory = std::move(oFactory);
    }
}

tResult cSubStreamStreamSignalProvider::EnableSignal(tUInt64 ui64SignalId)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // insert reports false for an id that is already enabled, so only the step from no signal to
    // one asks the owner for samples: enabling 0, 3 and 0 again makes one request.
    if (m_setEnabled.insert(ui64SignalId).second && m_setEnabled.size() == 1)
    {
        m_oOwner.RequestSubStream(m_strSubStreamName, m_pSampleRequest);
    }
    return ERR_NOERROR;
}

tResult cSubStreamStreamSignalProvider::DisableSignal(tUInt64 ui64SignalId)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_setEnabled.erase(ui64SignalId);
    // The request lasts while a signal is enabled: with 0 and 3 enabled, disabling 0 keeps it and
    // disabling 3 lets it go.
    if (m_setEnabled.empty())
    {
        m_pSampleRequest.Reset();
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace services
} // namespace vexo
