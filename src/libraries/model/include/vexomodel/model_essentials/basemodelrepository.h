// cBaseModelRepository holds one configuration file: its URL, its tree of
// models (loaded after a file-version check), a registry of the elements that
// belong to it, and the repository events that tell listeners about loads,
// saves, clears, reloads, updates and (un)registrations. A concrete file kind
// adds LoadModel, SaveModel and CreateEmptyModel over its XML binding.
//
//   auto pRepository = std::make_shared<cSystemModelRepository>();
//   tResult oResult = pRepository->Load("/etc/vexo/default.vexosystem", false);
//
// Instances are always owned by shared pointers. Used from one thread; the
// events are delivered synchronously on it.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_BASEMODELREPOSITORY_H
#define VEXOMODEL_MODEL_ESSENTIALS_BASEMODELREPOSITORY_H

#include <vexomodel/model_essentials/eventsource.h>
#include <vexomodel/model_essentials/model_repository_intf.h>

#include <vexo_util/core/d_ptr.h>

#include <xercesc/util/XercesDefs.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace vexo
{
namespace model
{
namespace ant
{

/// The event of a repository; lives only during the firing call.
class cModelRepositoryEvent final : public cObjectChangeEvent, public virtual IModelRepositoryEvent
{
public:
    cModelRepositoryEvent(tInt32 nEventCode, const std::shared_ptr<IModel>& pModel);

    const std::shared_ptr<IModel>& GetModel() const override;

private:
    std::shared_ptr<IModel> m_pModel;
};

class cBaseModelRepository : public cEventSource,
                             public virtual IModelRepository,
                             public std::enable_shared_from_this<cBaseModelRepository>
{
public:
    struct tFileVersion
    {
        tUInt8 ui8Major;
        tUInt8 ui8Minor;
    };

    typedef std::function<tResult(std::shared_ptr<IModel>)> tPredefineModel;

    cBaseModelRepository();
    /// Releases the tree through ClearModel; the sinks are not told.
    virtual ~cBaseModelRepository();

    /// The lookup from the root; ERR_NOERROR and nothing changed without one.
    tResult FindObject(const cModelPath& oPath, std::shared_ptr<IModel>& pModel) override;
    tResult FindObjectList(const cModelPath& oPath, std::vector<std::shared_ptr<IModel>>& vecModels) override;
    /**
     * Writes the tree through SaveModel into a new file beside the target and
     * renames it over the target only when everything was written; a failure
     * leaves the old file as it was. The old file's mode is kept; a symbolic
     * link is written through to its target.
     * @retval ERR_ACCESS_DENIED the target is write protected
     * @retval ERR_OPEN_FAILED   no file can be written there
     */
    tResult Save(const std::string& strUrl) override;
    /**
     * Checks the file version, loads the file and then releases the old
     * tree. Any failure leaves the repository as before the call: the old
     * tree, its document and its URL.
     * @retval ERR_FILE_NOT_FOUND no URL, or no such file
     * @retval ERR_OUT_OF_RANGE    the file is above the size cap
     *                             (CheckConfigFileSize); nothing is read
     * @retval ERR_FAILED          the document does not parse
     * @retval ERR_INVALID_VERSION no or a mismatching file version (strict)
     */
    tResult Load(const std::string& strUrl, tBool bAcceptMismatch) override;
    /// Replaces the tree by an empty document (and the predefined content).
    tResult Clear() override;
    /// Reads the stored URL again without the version check (the size cap
    /// holds), or clears without one.
    tResult Reload() override;
    std::shared_ptr<IModel> GetModel() override;
    std::string GetUrl() override;

    /// Writes the held document into @p strPath; the URL and its file stay.
    tResult SaveCopy(const std::string& strPath);
    /**
     * Replaces the tree by the document in @p strPath (as SaveCopy wrote it)
     * and fires EVENT_Updated; the URL stays. A failure leaves the tree.
     */
    tResult LoadCopy(const std::string& strPath);

    /// Writes the root's document into @p oStream.
    virtual tResult SaveModel(std::ofstream& oStream) = 0;
    /// Parses the file, creates and registers the root over its document.
    virtual tResult LoadModel(const std::string& strPath, std::shared_ptr<IModel>& pRoot) = 0;
    /// A new root over a new, empty document.
    virtual std::shared_ptr<IModel> CreateEmptyModel() = 0;
    /// 1.0.
    virtual tFileVersion GetExpectedFileVersion();
    /// Reads the first "file_version" element of the document anywhere.
    virtual tResult ParseFileVersion(const std::string& strPath, tFileVersion& sVersion);
    virtual tResult CompareVersion(const tFileVersion& sExpected, const tFileVersion& sFound,
                                   tBool bAcceptMismatch);
    tResult FireUpdate() override;
    tResult RegisterModel(std::shared_ptr<IModel> pModel) override;
    tResult UnregisterModel(IModel* pModel) override;

    /// True after a successful Load.
    tBool IsValid() const;
    /// Run by Clear on every new empty root.
    tVoid SetPredefineModel(const tPredefineModel& fnPredefine);
    /// Drops the root and reports the elements that outlive it.
    tResult ClearModel();

    /**
     * Lets the version check and LoadModel of one Load share a parse: a
     * ParseFileVersion that parsed @p strPath into @p pDocument as LoadModel
     * reads it keeps it here; the base's ParseFileVersion then reads the
     * version from it and LoadModel takes it. Ignored outside Load; whatever
     * is kept is dropped when the Load ends.
     */
    tVoid KeepParsedDocument(const std::string& strPath,
                             std::shared_ptr<xercesc::DOMDocument> pDocument);
    /// The document kept for @p strPath in this Load, handed out once; null
    /// when there is none.
    std::shared_ptr<xercesc::DOMDocument> TakeParsedDocument(const std::string& strPath);
    /// True during Load, from its version check to the end of LoadModel.
    tBool IsLoading() const;

private:
    std::map<IModel*, std::weak_ptr<IModel>> m_mapRegisteredModels;
    tPredefineModel m_fnPredefineModel;

    tVoid Fire(tInt32 nCode, const std::shared_ptr<IModel>& pModel, const tChar* strFailure);
    /// The checks and the read of the stored URL; a failure changes nothing.
    tResult LoadTree(tBool bAcceptMismatch);
    /// Reads @p strPath through LoadModel and makes it the tree only when
    /// that succeeded.
    tResult ReadTree(const std::string& strPath);
    tResult FireRepositoryEvent(tInt32 nCode, const std::shared_ptr<IModel>& pModel);

    class cBaseModelRepositoryPrivate;
    vexo_util::d_ptr<cBaseModelRepository, cBaseModelRepositoryPrivate> _d;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_BASEMODELREPOSITORY_H
