// cLayoutModelRepository: one layout file (.vexoconfiglayout) as a cLayoutFileModel
// over the document it owns.
//
//   auto pRepository = std::make_shared<cLayoutModelRepository>();
//   tResult oResult = pRepository->Load("demo.vexoconfiglayout", false);
//   pRepository->Save("");
//
// A file the binding cannot read (not well-formed, another root or
// namespace, a DOCTYPE, a missing element) fails with ERR_OPEN_FAILED and the
// binding's text; the document held before stays. Before a document is
// replaced or released the root over it is unbound, so models still held
// elsewhere never reach a destroyed element.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_MODELREPOSITORY_LAYOUT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_MODELREPOSITORY_LAYOUT_MODEL_H

#include <vexomodel.h>

#include <vexo_util/core/d_ptr.h>

#include <fstream>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cLayoutModelRepository : public ant::cBaseModelRepository
{
public:
    cLayoutModelRepository();
    ~cLayoutModelRepository() override;

    /**
     * Writes the held document ("UTF-8", the default namespace
     * "vexo/xsd/layout", declaration, indentation).
     * @retval ERR_NOT_INITIALIZED no document was loaded or made yet
     */
    tResult SaveModel(std::ofstream& oStream) override;
    /// @retval ERR_OPEN_FAILED the binding's text; nothing changed
    tResult LoadModel(const std::string& strUrl, std::shared_ptr<IModel>& pModel) override;
    /// Holds a new empty document and returns its root.
    std::shared_ptr<IModel> CreateEmptyModel() override;
    /// The base's check; a file that is no well-formed XML fails with
    /// ERR_OPEN_FAILED and the binding's text, as LoadModel would.
    tResult ParseFileVersion(const std::string& strPath, tFileVersion& sVersion) override;

private:
    class cLayoutModelRepositoryPrivate;
    vexo_util::d_ptr<cLayoutModelRepository, cLayoutModelRepositoryPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_MODELREPOSITORY_LAYOUT_MODEL_H
