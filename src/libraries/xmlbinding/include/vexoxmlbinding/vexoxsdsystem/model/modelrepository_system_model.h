// cSystemModelRepository: one system file (.vexosystem) as a cSystemModel
// over the document it owns.
//
//   auto pRepository = std::make_shared<cSystemModelRepository>();
//   tResult oResult = pRepository->Load("default.vexosystem", false);
//   pRepository->Save("");
//
// A file the binding cannot read (not well-formed, another root or
// namespace, a DOCTYPE, a missing element) fails with ERR_OPEN_FAILED and the
// binding's text; the document held before stays. Before a document is
// replaced or released the root over it is unbound, so models still held
// elsewhere never reach a destroyed element.
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_MODELREPOSITORY_SYSTEM_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_MODELREPOSITORY_SYSTEM_MODEL_H

#include <vexomodel.h>

#include <vexo_util/core/d_ptr.h>

#include <fstream>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cSystemModelRepository : public ant::cBaseModelRepository
{
public:
    cSystemModelRepository();
    ~cSystemModelRepository() override;

    /**
     * Writes the held document ("UTF-8", the default namespace
     * "vexo/xsd/system", declaration, indentation).
     * @retval ERR_NOT_INITIALIZED no document was loaded or made yet
     */
    tResult SaveModel(std::ofstream& oStream) override;
    /// @retval ERR_OPEN_FAILED the binding's text; nothing changed
    tResult LoadModel(const std::string& strUrl, std::shared_ptr<IModel>& pModel) override;
    /// Holds a new empty system document and returns its root.
    std::shared_ptr<IModel> CreateEmptyModel() override;
    /// The base's check; a file that is no well-formed XML fails with
    /// ERR_OPEN_FAILED and the binding's text, as LoadModel would.
    tResult ParseFileVersion(const std::string& strPath, tFileVersion& sVersion) override;

private:
    class cSystemModelRepositoryPrivate;
    vexo_util::d_ptr<cSystemModelRepository, cSystemModelRepositoryPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_MODELREPOSITORY_SYSTEM_MODEL_H
