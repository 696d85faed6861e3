// cGraphModelRepository: one graph file (.vexograph) as a cGraphFileModel
// over the document it owns.
//
//   auto pRepository = std::make_shared<cGraphModelRepository>();
//   tResult oResult = pRepository->Load("demo.vexograph", false);
//   auto pFile = std::dynamic_pointer_cast<IGraphFileModel>(pRepository->GetModel());
//
// A file the binding cannot read fails with ERR_OPEN_FAILED and the
// binding's text; the document held before stays, but no root model is held
// until the next load or clear, and a save then writes nothing. Before a
// document is replaced or released the root over it is unbound, so models
// of the old tree still held elsewhere never reach a destroyed element.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_MODELREPOSITORY_GRAPH_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_MODELREPOSITORY_GRAPH_MODEL_H

#include <vexomodel.h>

#include <vexo_util/core/d_ptr.h>

#include <fstream>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cGraphModelRepository : public ant::cBaseModelRepository
{
public:
    cGraphModelRepository();
    ~cGraphModelRepository() override;

    /**
     * Writes the held document ("UTF-8", the default namespace
     * "vexo/xsd/graph", declaration, indentation).
     * @retval ERR_NOT_INITIALIZED no root model is held (nothing loaded or
     *         made yet, or the last load failed); nothing is written
     */
    tResult SaveModel(std::ofstream& oStream) override;
    /// @retval ERR_OPEN_FAILED the binding's text; nothing changed
    tResult LoadModel(const std::string& strUrl, std::shared_ptr<IModel>& pModel) override;
    /// Holds a new empty graph file and returns its root.
    std::shared_ptr<IModel> CreateEmptyModel() override;
    /// The base's check; a file that is no well-formed XML fails with
    /// ERR_OPEN_FAILED and the binding's text, as LoadModel would.
    tResult ParseFileVersion(const std::string& strPath, tFileVersion& sVersion) override;

private:
    class cGraphModelRepositoryPrivate;
    vexo_util::d_ptr<cGraphModelRepository, cGraphModelRepositoryPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_MODELREPOSITORY_GRAPH_MODEL_H
