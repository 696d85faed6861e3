/*
 * Reports a sample stream whose name is already taken in its streaming graph. Validate climbs from
 * the stream through its list to the graph and searches the sample streams, the dock-in ports and
 * the dock-out ports for another element of that name. These three lists form one name space, so a
 * stream clashes with a port of the same name too.
 */
#include <vexomodelvalidation/rejection_helper.h>
#include <vexomodelvalidation/streaming_graph_validator.h>

#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{

typedef std::shared_ptr<IEventObjectList<ISampleStreamModel>> tStreamList;

/// Whether an element of @p pList other than @p pStream is named @p strName.
tBool ListHoldsOther(const tStreamList& pList, const IModel* pStream, const std::string& strName)
{
    tBool bClash = false;
    if (pList)
    {
        pList->ForEach(
            [&](std::shared_ptr<ISampleStreamModel>& pOther) -> tResult
            {
                // The stream finds itself in one of the lists and has to be left out by identity,
                // as its name always matches. Both sides are compared as IModel pointers, because
                // addresses of different base interfaces of one object may differ.
                if (pOther && static_cast<IModel*>(pOther.get()) != pStream && pOther->GetName() == strName)
                {
                    bClash = true;
                }
                return ERR_NOERROR;
            });
    }
    return bClash;
}

} // namespace

tBool cStreamingGraphValidator::Support(const IModel& oModel)
{
    return dynamic_cast<const ISampleStreamModel*>(&oModel) != nullptr;
}

tResult cStreamingGraphValidator::Validate(IModel& oModel, IValidationProtocolModel& oProtocol)
{
    // Anything but a sample stream gets a null list and so a null graph, which ends the method
    // below without a finding.
    IModel* pList = dynamic_cast<ISampleStreamModel*>(&oModel) != nullptr ? oModel.GetParent() : nullptr;
    IStreamingGraphModel* pGraph = dynamic_cast<IStreamingGraphModel*>(pList != nullptr ? pList->GetParent() : nullptr);
    if (pGraph == nullptr)
    {
        return ERR_NOERROR;
    }
    const std::string strName = oModel.GetObjectName();
    // Every list is walked to its end; one finding whatever the number of clashes.
    tBool bClash = ListHoldsOther(pGraph->GetSampleStreams(), &oModel, strName);
    // The call stands left of || so that it is carried out even if a clash is already known; the
    // right operand keeps the earlier result.
    bClash = ListHoldsOther(pGraph->GetStreamingDockInPorts(), &oModel, strName) || bClash;
    bClash = ListHoldsOther(pGraph->GetStreamingDockOutPorts(), &oModel, strName) || bClash;
    if (bClash)
    {
        validation::cRejectionHelper oFatal(IValidationElementModel::RT_Fatal, oModel);
        oFatal.RejectInto(oProtocol, "NAME_NOT_UNIQUE", "The name '%s' is not unique.", strName.c_str());
    }
    return ERR_NOERROR;
}

std::string cStreamingGraphValidator::GetName()
{
    return "StreamingGraphValidator";
}

} // namespace ant
} // namespace model
} // namespace vexo
