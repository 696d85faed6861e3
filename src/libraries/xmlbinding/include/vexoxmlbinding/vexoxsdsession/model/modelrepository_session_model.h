// cSessionModelRepository: one session file (.vexosession) as a
// cSessionModel over the document it owns.
//
//   auto pRepository = std::make_shared<cSessionModelRepository>();
//   tResult oResult = pRepository->Load("demo.vexosession", false);
//   pRepository->Save("");
//
// A file the binding cannot read (not well-formed, another root or
// namespace, a DOCTYPE, a missing element) fails with ERR_OPEN_FAILED and the
// binding's text; the document held before stays. Before a document is
// replaced or released the root over it is unbound, so models still held
// elsewhere never reach a destroyed element.
#ifndef VEXOXMLBINDING_VEXOXSDSESSION_MODEL_MODELREPOSITORY_SESSION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSESSION_MODEL_MODELREPOSITORY_SESSION_MODEL_H

#include <vexomodel.h>

#include <vexo_util/core/d_ptr.h>

#include <fstream>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class cSessionModelRepository : public ant::cBaseModelRepository
{
public:
    cSessionModelRepository();
    ~cSessionModelRepository() override;

    /**
     * Writes the held document ("UTF-8", the default namespace
     * "vexo/xsd/session", declaration, indentation).
     * @retval ERR_NOT_INITIALIZED no document was loaded or made yet
     */
    tResult SaveModel(std::ofstream& oStream) override;
    /// @retval ERR_OPEN_FAILED the binding's text; nothing changed
    tResult LoadModel(const std::string& strUrl, std::shared_ptr<IModel>& pModel) override;
    /// Holds a new empty session document and returns its root.
    std::shared_ptr<IModel> CreateEmptyModel() override;
    /// The base's check; a file that is no well-formed XML fails with
    /// ERR_OPEN_FAILED and the binding's text, as LoadModel would.
    tResult ParseFileVersion(const std::string& strPath, tFileVersion& sVersion) override;

private:
    class cSessionModelRepositoryPrivate;
    vexo_util::d_ptr<cSessionModelRepository, cSessionModelRepositoryPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSESSION_MODEL_MODELREPOSITORY_SESSION_MODEL_H
