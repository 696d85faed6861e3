/*
 * Fetches the sample stream traces of a running system and writes them into the trace models of
 * the linked streams. Link gives each stream a trace model, created once per object path and kept
 * in a map. Run asks the remote side and stores the parsed answer; UpdateModel later copies that
 * answer and applies it, so fetching and model changes can happen on different threads. The stored
 * answer is guarded by m_oValueMutex and the map by m_oUpdateMutex, and the two are not held
 * together here. A null answer means there is nothing to show and clears the traces.
 */
#include <vexomodelremoteconnect/sampletrace/sampletrace_subrepository.h>

#include <vexomodel/model_essentials/modelutil.h>
#include <vexomodel/model_templates/model_property_list.h>

#include <vexo_dava/exceptions.h>

#include "../first_path_element.h"

#include <json/reader.h>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace vexo
{
namespace model
{
namespace remote
{

cRemoteSampleTraceSubRepository::cRemoteSampleTraceSubRepository() = default;

cRemoteSampleTraceSubRepository::~cRemoteSampleTraceSubRepository() = default;

tResult cRemoteSampleTraceSubRepository::Init(
    const std::weak_ptr<cModelRemoteRepository>& pModelRemoteRepository)
{
    m_pModelRemoteRepository = pModelRemoteRepository;
    m_pRootSampleStreamTraces =
        std::make_shared<cSampleStreamTracesModel>("remote_sample_traces", nullptr);
    const std::shared_ptr<cModelRemoteRepository> pRepository = pModelRemoteRepository.lock();
    // When the repository has already gone, the root is still built, only without a repository,
    // and Init succeeds.
    if (pRepository)
    {
        m_pRootSampleStreamTraces->SetRepository(
            std::weak_ptr<IModelRepository>(std::static_pointer_cast<IModelRepository>(pRepository)));
    }
    m_pRootSampleStreamTraces->SetTraces(
        std::make_shared<ant::cModelPropertyList<ISampleStreamTraceModel>>(
            "traces", m_pRootSampleStreamTraces.get()));
    return ERR_NOERROR;
}

std::string cRemoteSampleTraceSubRepository::GetName()
{
    return "remote_sample_trace";
}

// Looks at the first path element only and ignores the rest. An unknown name is no failure: the
// result is success with a null object, so callers have to test the pointer. If the path yields no
// element, pResultObject stays untouched.
tResult cRemoteSampleTraceSubRepository::FindObject(const ant::cModelPath& oObjectPath,
                                                    std::shared_ptr<IModel>& pResultObject)
{
    ant::cModelPath oRest;
    std::string strName;
    const tResult oElement = detail::TakeFirstPathElement(oObjectPath, oRest, strName);
    if (oElement.IsFailed())
    {
        return oElement;
    }
    std::lock_guard<std::recursive_mutex> oLock(m_oUpdateMutex);
    const auto it = m_mapSampleStreamTrace.find(strName);
    pResultObject = it != m_mapSampleStreamTrace.end() ? it->second : nullptr;
    return ERR_NOERROR;
}

tBool cRemoteSampleTraceSubRepository::Support(const std::shared_ptr<IModel>& pModel)
{
    return std::dynamic_pointer_cast<ISampleStreamModel>(pModel) != nullptr;
}

tResult cRemoteSampleTraceSubRepository::Link(const std::shared_ptr<IModel>& pReferenceModel)
{
    const auto pStream = std::dynamic_pointer_cast<ISampleStreamModel>(pReferenceModel);
    if (pStream)
    {
        // Linking the same stream again is harmless to its values, as Create hands back the trace
        // already stored for that path.
        pStream->SetSampleStreamTrace(Create(pStream));
    }
    return ERR_NOERROR;
}

// Leaves the map, the list and the stream as they are, so a later Link of the same path finds the
// same trace.
tResult cRemoteSampleTraceSubRepository::Unlink(const std::shared_ptr<IModel>&)
{
    return ERR_NOERROR;
}

// Turns the object path into a single path element, because FindObject looks a trace up by one
// element: F/graphs/main/sample_streams/S becomes F_graphs_main_sample_streams_S.
std::string cRemoteSampleTraceSubRepository::TraceName(IModel& oModel)
{
    std::string strName = ant::cModelUtil::GetObjectPath(oModel).ToString();
    std::replace(strName.begin(), strName.end(), '/', '_');
    return strName;
}

std::shared_ptr<ISampleStreamTraceModel>
cRemoteSampleTraceSubRepository::Create(const std::shared_ptr<ISampleStreamModel>& pSampleStream)
{
    const std::string strName = TraceName(*pSampleStream);
    // Held from the lookup to the insertion, so two threads linking the same stream cannot both
    // create a trace for it.
    std::lock_guard<std::recursive_mutex> oLock(m_oUpdateMutex);
    const auto it = m_mapSampleStreamTrace.find(strName);
    if (it != m_mapSampleStreamTrace.end())
    {
        return it->second;
    }
    const auto pTrace = std::make_shared<cSampleStreamTraceModelConnection>();
    pTrace->SetName(strName);
    if (m_pRootSampleStreamTraces && m_pRootSampleStreamTraces->GetTraces())
    {
        m_pRootSampleStreamTraces->GetTraces()->Add(pTrace);
    }
    m_mapSampleStreamTrace[strName] = pTrace;
    return pTrace;
}

// Returns a copy of the map, so the caller can iterate without the lock; the trace models
// themselves are shared.
std::map<std::string, std::shared_ptr<ISampleStreamTraceModel>>
cRemoteSampleTraceSubRepository::GetSampleStreamTraces()
{
    std::lock_guard<std::recursive_mutex> oLock(m_oUpdateMutex);
    return m_mapSampleStreamTrace;
}

// Three outcomes: an answer that is no string resets the stored value to null, text that does not
// parse to an array keeps the previous value, and an array replaces it. The text "[]" is stored as
// an empty array, which is not null, so UpdateModel then clears nothing.
tVoid cRemoteSampleTraceSubRepository::TakeAnswer(const Json::Value& oAnswer)
{
    if (!oAnswer.isString())
    {
        std::lock_guard<std::mutex> oLock(m_oValueMutex);
        m_oTraceViewResultValue = Json::Value();
        return;
    }
    const std::string strText = oAnswer.asString();
    Json::CharReaderBuilder oBuilder;
    oBuilder["allowComments"] = true;
    Json::Value oParsed;
    std::string strErrors;
    std::istringstream oInput(strText);
    if (!Json::parseFromStream(oBuilder, oInput, &oParsed, &strErrors))
    {
        std::cout << strErrors << std::endl;
        return;
    }
    if (!oParsed.isArray())
    {
        std::cout << "Json is not an array" << std::endl;
        return;
    }
    // Taken only after parsing, so UpdateModel waits for no more than the assignment.
    std::lock_guard<std::mutex> oLock(m_oValueMutex);
    m_oTraceViewResultValue = oParsed;
}

// Reports success in every case; a missing connection or a failed call shows only as a null stored
// value. If the repository has gone, the stored value stays as it was.
tResult cRemoteSampleTraceSubRepository::Run()
{
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pModelRemoteRepository.lock();
    if (!pRepository)
    {
        return ERR_NOERROR;
    }
    try
    {
        const std::shared_ptr<cModelRemoteConnector> pConnection =
            pRepository->GetRemoteConnection(std::string());
        if (!pConnection)
        {
            std::lock_guard<std::mutex> oLock(m_oValueMutex);
            m_oTraceViewResultValue = Json::Value();
            return ERR_NOERROR;
        }
        TakeAnswer(pConnection->CreateRemoteCall("samplestreamtrace", "GetJson")->Call());
    }
    catch (...)
    {
        // a failed call, an object reply, an answer that is no text
        std::lock_guard<std::mutex> oLock(m_oValueMutex);
        m_oTraceViewResultValue = Json::Value();
    }
    return ERR_NOERROR;
}

tResult cRemoteSampleTraceSubRepository::UpdateModel(std::vector<std::shared_ptr<IModel>>& vecChanged)
{
    // Works on a copy so that Run can store a new answer while the models are being changed.
    Json::Value oTraces;
    {
        std::lock_guard<std::mutex> oLock(m_oValueMutex);
        oTraces = m_oTraceViewResultValue;
    }
    // Also true before the first answer arrives. Every known trace is cleared and reported as
    // changed, on each update for as long as the value stays null.
    if (oTraces.isNull())
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oUpdateMutex);
        for (const auto& oEntry : m_mapSampleStreamTrace)
        {
            oEntry.second->Clear();
            vecChanged.push_back(oEntry.second);
        }
        return ERR_NOERROR;
    }
    const std::shared_ptr<cModelRemoteRepository> pRepository = m_pModelRemoteRepository.lock();
    const std::shared_ptr<cModelSessionObjectMapper> pMapper =
        pRepository ? pRepository->GetSessionObjectMapper() : nullptr;
    if (!pMapper)
    {
        return ERR_NOERROR;
    }
    for (const Json::Value& oElement : oTraces)
    {
        std::string strName;
        try
        {
            // Throws when the element is not an object or its name cannot be read as text. The
            // update then ends here: traces of earlier elements keep their new values, later
            // elements are not applied.
            strName = oElement["name"].asString();
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        }
        // The remote side uses session names such as default/main/S, while the map is keyed by
        // names made from object paths. The way to the trace therefore leads through the mapper
        // and the stream, not through the map.
        const auto pStream =
            std::dynamic_pointer_cast<ISampleStreamModel>(pMapper->FindModelFromSessionObject(strName));
        const auto pTrace = pStream ? std::dynamic_pointer_cast<cSampleStreamTraceModelConnection>(
                                          pStream->GetSampleStreamTrace())
                                    : nullptr;
        // Names without a stream model, and streams without a trace of this type, are passed over.
        // Traces the answer does not mention keep their old values.
        if (pTrace)
        {
            pTrace->FromJson(oElement);
            vecChanged.push_back(pTrace);
        }
    }
    return ERR_NOERROR;
}

} // namespace remote
} // namespace model
} // namespace vexo
