/*
 * Creates and registers the pins of a graph object and keeps its outputs and forwarding runners
 * wired to each other. An output takes two steps: CreateOutputPin registers the pin, then
 * ConnectWriter attaches the writer, records the output name and stores the writer. AddOutput and
 * AddTriggerFunctionForOutputs mirror each other over two shared lists, so a runner and an output
 * get their trigger whichever comes first. Setup failures are thrown as results; at run time
 * FlushWriters walks the stored writers.
 */
#include "graph_object_implementation.h"

#include <vexostreaming3/filterbase.h>
#include <vexostreaming3/pin_flash.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <vexo_profiler.h>

#include <utility>

namespace vexo
{
namespace filter
{
namespace flash
{

namespace
{

constexpr profiler::Colour s_nFlushColour = 0xff2196f3;

[[noreturn]] tVoid throw_annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    // The line comes from the caller because __LINE__ written here would give the same number for
    // every failure.
    throw dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

} // namespace

cGraphObject::cImplementation::cImplementation(cGraphObject& oGraphObject)
    : cNamedGraphObjectWrapper(oGraphObject), m_pProcessing(std::make_shared<tProcessingState>())
{
    // The default runner functions take a null pOwner to mean that the object is gone, so it is
    // set before any runner can copy this state.
    m_pProcessing->pOwner = &oGraphObject;
}

cGraphObject::cImplementation::~cImplementation() = default;

tVoid cGraphObject::cImplementation::StoreStreamer(
    const std::shared_ptr<ISampleStreamer>& pStreamer)
{
    m_vecStreamers.push_back(pStreamer);
    std::shared_ptr<ISampleWriter> pWriter = std::dynamic_pointer_cast<ISampleWriter>(pStreamer);
    // The cast gives null for a plain reader, which then stays in m_vecStreamers only; a writer is
    // shared by both lists.
    if (pWriter)
    {
        m_vecWriters.push_back(std::move(pWriter));
    }
}

tVoid cGraphObject::cImplementation::CreateInputPin(cGraphObject& oGraphObject,
                                                    ISampleReader& oReader)
{
    dava::ant::object_ptr<streaming::ant::IInPin> pPin;
    const tResult oResult = streaming::flash::create_pin(oGraphObject, oReader, pPin);
    if (oResult.IsFailed())
    {
        throw_annotated(oResult, __LINE__, "CreateInputPin");
    }
    pPin->SetParent(AsParent());
}

dava::ant::object_ptr<streaming::ant::IOutPin>
cGraphObject::cImplementation::CreateOutputPin(cGraphObject& oGraphObject,
                                               const std::string& strName)
{
    const dava::ant::object_ptr<streaming::ant::IOutPin> pPin(
        dava::ant::make_object_ptr<streaming::flash::cOutPin>(strName.c_str()));
    if (!pPin)
    {
        throw tResult(ERR_MEMORY, "unable to create the output pin", __LINE__, __FILE__,
                      "CreateOutputPin");
    }
    const tResult oResult = oGraphObject.RegisterPin(pPin);
    if (oResult.IsFailed())
    {
        throw_annotated(oResult, __LINE__, "CreateOutputPin");
    }
    pPin->SetParent(AsParent());
    return pPin;
}

tVoid cGraphObject::cImplementation::ConnectWriter(
    cGraphObject& oGraphObject, std::shared_ptr<ISampleWriter> pWriter,
    const dava::ant::object_ptr<streaming::ant::IOutPin>& pPin)
{
    std::string strName;
    pWriter->GetName(base::ant::vexo_string<std::string>(&strName));
    pWriter->SetStreamerPin(dava::ant::object_ptr<streaming::flash::IStreamerPin>(pPin));
    // The pin has to be registered under strName by now, as the triggers made here address it by
    // name.
    AddOutput(strName, oGraphObject);
    StoreStreamer(pWriter);
}

tVoid cGraphObject::cImplementation::AddOutput(const std::string& strOutputName,
                                               cGraphObject& oGraphObject)
{
    m_vecOutputNames.push_back(strOutputName);
    // With process_a and process_b forwarding, a new output x gets two triggers here; with no such
    // runner only its name is kept, for runners that follow.
    for (const std::string& strRunner : m_setForwardingRunners)
    {
        const tResult oResult =
            oGraphObject.ConfigureDataOutTrigger(strRunner.c_str(), strOutputName.c_str());
        if (oResult.IsFailed())
        {
            throw_annotated(oResult, __LINE__, "AddOutput");
        }
    }
}

tVoid cGraphObject::cImplementation::AddTriggerFunctionForOutputs(const std::string& strRunnerName,
                                                                  cGraphObject& oGraphObject)
{
    // The set ignores a name it already holds, but the loop below still runs for it again.
    m_setForwardingRunners.insert(strRunnerName);
    for (const std::string& strOutput : m_vecOutputNames)
    {
        const tResult oResult =
            oGraphObject.ConfigureDataOutTrigger(strRunnerName.c_str(), strOutput.c_str());
        if (oResult.IsFailed())
        {
            throw_annotated(oResult, __LINE__, "AddTriggerFunctionForOutputs");
        }
    }
}

tVoid cGraphObject::cImplementation::FlushWriters()
{
    // The function-local static registers the description once, on the first flush, and later
    // calls reuse it.
    static const profiler::BlockDescription s_oFlushBlock =
        profiler::registerDescription("flush", s_nFlushColour);
    const profiler::ScopedBlock oBlock(s_oFlushBlock);
    for (const std::shared_ptr<ISampleWriter>& pWriter : m_vecWriters)
    {
        pWriter->Flush();
    }
}

} // namespace flash
} // namespace filter
} // namespace vexo
