#include <vexocore/graph_related_macros.h>

#include <vexocore/cached_macro_resolver.h>

#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/session_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/system_model.h>

#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>

#include <memory>
#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

// The unit named in the location of the thrown results.
constexpr const tChar* g_strUnit = "src/plugins/vexo_core/session";

/// The repository of the file that holds @p pModel, or empty.
std::shared_ptr<model::IModelRepository> repository_of(const std::shared_ptr<model::IModel>& pModel)
{
    return pModel ? pModel->GetRepository().lock() : std::shared_ptr<model::IModelRepository>();
}

} // namespace

template <typename Model>
std::pair<vexo_util::cString, vexo_util::cString> get_session_and_system_urls(Model& oModel)
{
    // The graph's parent is the list that holds it, the list's parent the
    // graph file.
    model::IModel* pList = oModel.GetParent();
    model::IModel* pOwner = pList != nullptr ? pList->GetParent() : nullptr;
    model::IGraphFileModel* pGraphFile = dynamic_cast<model::IGraphFileModel*>(pOwner);
    if (pGraphFile == nullptr)
    {
        throw tResult(ERR_UNEXPECTED, "Unable to aquire graph file model", __LINE__, g_strUnit,
                      "get_session_and_system_urls");
    }

    std::pair<vexo_util::cString, vexo_util::cString> oUrls;
    const std::shared_ptr<model::ISessionModel> pSession =
        std::dynamic_pointer_cast<model::ISessionModel>(pGraphFile->GetSessionModel().lock());
    if (const std::shared_ptr<model::IModelRepository> pSessionFile = repository_of(pSession))
    {
        oUrls.first = pSessionFile->GetUrl().c_str();
        // The system only of a session that is held by a file.
        const std::shared_ptr<model::ISystemModel> pSystem =
            std::dynamic_pointer_cast<model::ISystemModel>(pSession->GetSystemModel().lock());
        if (const std::shared_ptr<model::IModelRepository> pSystemFile = repository_of(pSystem))
        {
            oUrls.second = pSystemFile->GetUrl().c_str();
        }
    }
    return oUrls;
}

template <typename Model>
tVoid set_graph_related_macros(Model& oModel)
{
    const std::pair<vexo_util::cString, vexo_util::cString> oUrls =
        get_session_and_system_urls(oModel);
    set_session_macros(vexo_util::cFilename(oUrls.first));
    set_system_macros(vexo_util::cFilename(oUrls.second));

    const std::shared_ptr<model::IModelRepository> pRepository = oModel.GetRepository().lock();
    if (!pRepository)
    {
        const std::string strDescription =
            "Cannot resolve repository for graph '" + oModel.GetName() + "'";
        throw tResult(ERR_UNEXPECTED, strDescription.c_str(), __LINE__, g_strUnit,
                      "set_graph_related_macros");
    }
    set_graph_macros(vexo_util::cFilename(pRepository->GetUrl().c_str()));
}

template std::pair<vexo_util::cString, vexo_util::cString>
get_session_and_system_urls<model::IGraphModel>(model::IGraphModel&);
template std::pair<vexo_util::cString, vexo_util::cString>
get_session_and_system_urls<model::IStreamingGraphModel>(model::IStreamingGraphModel&);
template tVoid set_graph_related_macros<model::IGraphModel>(model::IGraphModel&);
template tVoid set_graph_related_macros<model::IStreamingGraphModel>(model::IStreamingGraphModel&);

} // namespace ant
} // namespace services
} // namespace vexo
