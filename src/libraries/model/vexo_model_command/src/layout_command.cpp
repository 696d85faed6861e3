#include <vexomodelcommand/layout_command.h>

#include "command_log.h"

#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/graph_additional_model.h>

namespace vexo
{
namespace model
{
namespace ce
{
namespace ant
{

namespace
{

/// The selected notices of @p pAdditionals; the first failure ends the walk.
tResult ForAllSelectedNotices(const std::shared_ptr<IGraphAdditionalModel>& pAdditionals,
                              const std::function<tResult(std::shared_ptr<ILayoutSetModel>)>& fnCallback)
{
    if (!pAdditionals)
    {
        return ERR_NOERROR;
    }
    const auto pNotices = pAdditionals->GetNotices();
    if (!pNotices)
    {
        return ERR_NOERROR;
    }
    VEXO_DAVA_RETURN_IF_FAILED(pNotices->ForEach(
        [&fnCallback](std::shared_ptr<INoticeModel>& pNotice) -> tResult
        { return is_selected_callback<INoticeModel>(pNotice, fnCallback); }));
    return ERR_NOERROR;
}

} // namespace

cLayoutCommand::cLayoutCommand(const std::shared_ptr<ILayoutSetModel>& pLayoutSet)
    : command::cModelCommand(std::static_pointer_cast<IModel>(pLayoutSet))
{
}

cLayoutCommand::~cLayoutCommand() = default;

tResult cLayoutCommand::Redo()
{
    const std::shared_ptr<IModelRepository> pRepository = GetModelRepository().lock();
    if (!pRepository)
    {
        return ERR_NOERROR;
    }
    std::shared_ptr<IModel> pFound;
    if (pRepository->FindObject(GetObjectPath(), pFound).IsFailed() || !pFound)
    {
        VEXOMODELCOMMAND_LOG_ERROR("Couldn't' find Object for resize redo command");
        return ERR_NOERROR;
    }
    const std::shared_ptr<ILayoutSetModel> pLayoutSet = std::dynamic_pointer_cast<ILayoutSetModel>(pFound);
    if (!pLayoutSet)
    {
        const std::string strMessage =
            "Couldn't find Interface IPropertiesModel in path: " + GetObjectPath().ToString();
        VEXOMODELCOMMAND_LOG_ERROR(strMessage.c_str());
        if (const std::shared_ptr<IModel> pRoot = pRepository->GetModel())
        {
            model::ant::cModelUtil::PrintModelTree(*pRoot);
        }
        return ERR_NOERROR;
    }
    ChangeProperties(*pLayoutSet);
    pLayoutSet->Dirty();
    return ERR_NOERROR;
}

cMoveLayoutCommand::cMoveLayoutCommand(const std::shared_ptr<ILayoutSetModel>& pLayoutSet, tFloat64 f64X,
                                       tFloat64 f64Y)
    : cLayoutCommand(pLayoutSet), m_f64X(f64X), m_f64Y(f64Y)
{
}

cMoveLayoutCommand::~cMoveLayoutCommand() = default;

tVoid cMoveLayoutCommand::ChangeProperties(ILayoutSetModel& oLayoutSet)
{
    const std::shared_ptr<IRectangleModel> pBoundary = oLayoutSet.GetBoundary();
    if (!pBoundary)
    {
        return;
    }
    pBoundary->SetX(m_f64X);
    pBoundary->SetY(m_f64Y);
}

std::string cMoveLayoutCommand::GetName()
{
    return "Move";
}

std::string cMoveLayoutCommand::GetDescription()
{
    return GetName() + " (" + ") " + GetObjectPath().ToString();
}

cMoveAllSelectedCommand::cMoveAllSelectedCommand(const std::shared_ptr<IModel>& pModel, tFloat64 f64XOffset,
                                                 tFloat64 f64YOffset)
    : command::cModelCommand(pModel), m_f64XOffset(f64XOffset), m_f64YOffset(f64YOffset)
{
}

cMoveAllSelectedCommand::~cMoveAllSelectedCommand() = default;

tResult cMoveAllSelectedCommand::Redo()
{
    const std::shared_ptr<IModel> pTarget = GetObject();
    if (!pTarget)
    {
        return ERR_NOERROR;
    }
    VEXO_DAVA_RETURN_IF_FAILED(ForAllSelected(
        pTarget,
        [this](const std::shared_ptr<ILayoutSetModel>& pLayoutSet) -> tResult
        {
            const std::shared_ptr<IRectangleModel> pBoundary = pLayoutSet->GetBoundary();
            if (pBoundary)
            {
                pBoundary->SetX(pBoundary->GetX() + m_f64XOffset);
                pBoundary->SetY(pBoundary->GetY() + m_f64YOffset);
                pBoundary->Dirty();
            }
            return ERR_NOERROR;
        }));
    return ERR_NOERROR;
}

std::string cMoveAllSelectedCommand::GetName()
{
    return "MoveAllSelected";
}

std::string cMoveAllSelectedCommand::GetDescription()
{
    return GetName() + " (" + ") " + GetObjectPath().ToString();
}

tResult cMoveAllSelectedCommand::ForAllSelected(const std::shared_ptr<IModel>& pModel,
                                                const tLayoutSetCallback& fnCallback)
{
    if (!pModel)
    {
        return ERR_NOERROR;
    }
    // Converted once, not for every element.
    const std::function<tResult(std::shared_ptr<ILayoutSetModel>)> fnSelected = fnCallback;
    pModel->ForEachChild(
        [&fnSelected](std::shared_ptr<IModel>& pChild) -> tResult
        {
            pChild->ForEachChild(
                [&fnSelected](std::shared_ptr<IModel>& pGrandchild) -> tResult
                {
                    is_selected_callback<IModel>(pGrandchild, fnSelected);
                    return ERR_NOERROR;
                },
                false);
            return ERR_NOERROR;
        },
        false);
    if (const auto pGraph = std::dynamic_pointer_cast<IGraphModel>(pModel))
    {
        VEXO_DAVA_RETURN_IF_FAILED(ForAllSelectedNotices(pGraph->GetAdditionals(), fnSelected));
    }
    else if (const auto pStreamingGraph = std::dynamic_pointer_cast<IStreamingGraphModel>(pModel))
    {
        VEXO_DAVA_RETURN_IF_FAILED(ForAllSelectedNotices(pStreamingGraph->GetAdditionals(), fnSelected));
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo
