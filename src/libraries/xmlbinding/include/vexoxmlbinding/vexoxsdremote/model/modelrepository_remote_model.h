// cRemoteModelRepository: one remote-connection document as a cRemoteModel
// over the document it owns; usually made empty by Clear and filled in
// memory.
//
//   auto pRepository = std::make_shared<cRemoteModelRepository>();
//   pRepository->Clear();
//   pRepository->Save("remote_connections.xml");
//   pRepository->Load("remote_connections.xml", false);
//
// The format has no file_version, so Load takes the file as version 1.0 and
// reads what Save wrote. A file the binding cannot read fails with
// ERR_OPEN_FAILED and the binding's text; the document held before stays.
#ifndef VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_MODELREPOSITORY_REMOTE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_MODELREPOSITORY_REMOTE_MODEL_H

#include <vexomodel.h>

#include <vexo_util/core/d_ptr.h>

#include <fstream>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cRemoteModelRepository : public ant::cBaseModelRepository
{
public:
    cRemoteModelRepository();
    ~cRemoteModelRepository() override;

    /**
     * Writes the held document ("UTF-8", the default namespace
     * "vexo/xsd/remote", declaration, indentation).
     * @retval ERR_NOT_INITIALIZED no document was loaded or made yet
     */
    tResult SaveModel(std::ofstream& oStream) override;
    /// @retval ERR_OPEN_FAILED the binding's text; nothing changed
    tResult LoadModel(const std::string& strUrl, std::shared_ptr<IModel>& pModel) override;
    /// Holds a new empty document and returns its root.
    std::shared_ptr<IModel> CreateEmptyModel() override;
    /// The expected version, without reading: the format carries none.
    tResult ParseFileVersion(const std::string& strPath, tFileVersion& sVersion) override;

private:
    class cRemoteModelRepositoryPrivate;
    vexo_util::d_ptr<cRemoteModelRepository, cRemoteModelRepositoryPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDREMOTE_MODEL_MODELREPOSITORY_REMOTE_MODEL_H
