// IModelRepository: one configuration file held as a tree of models, and the
// repository event that its listeners receive.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_MODEL_REPOSITORY_INTF_H
#define VEXOMODEL_MODEL_ESSENTIALS_MODEL_REPOSITORY_INTF_H

#include <vexomodel/model_essentials/event_intf.h>
#include <vexomodel/model_essentials/model_intf.h>
#include <vexomodel/model_essentials/modelpath.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{

/// The event of a repository; the pointer given to FireEvent designates this
/// part, and its code is read through IObjectChangeEvent.
class IModelRepositoryEvent : public virtual ant::IObjectChangeEvent
{
public:
    enum tRepositoryEventCode : tInt32
    {
        EVENT_RegisteredModel = 8,
        /// Carries the element while it is alive, else an empty pointer.
        EVENT_UnregisteredModel = 16,
        EVENT_Updated = 32,
        EVENT_Cleared = 64,
        EVENT_Loaded = 128
    };

    /// The model concerned, kept alive during the delivery; may be empty.
    virtual const std::shared_ptr<IModel>& GetModel() const = 0;

protected:
    ~IModelRepositoryEvent() = default;
};

class IModelRepository : public virtual ant::IEventSource
{
public:
    /// Saves to @p strUrl, or to the stored URL when it is empty.
    virtual tResult Save(const std::string& strUrl) = 0;
    /// Loads @p strUrl (the stored URL when empty); @p bAcceptMismatch turns
    /// a file-version mismatch into a warning.
    virtual tResult Load(const std::string& strUrl, tBool bAcceptMismatch) = 0;
    virtual tResult Clear() = 0;
    virtual tResult Reload() = 0;
    virtual tResult FindObject(const ant::cModelPath& oPath, std::shared_ptr<IModel>& pModel) = 0;
    virtual tResult FindObjectList(const ant::cModelPath& oPath,
                                   std::vector<std::shared_ptr<IModel>>& vecModels) = 0;
    /// The root, possibly empty.
    virtual std::shared_ptr<IModel> GetModel() = 0;
    virtual std::string GetUrl() = 0;
    virtual tResult FireUpdate() = 0;
    virtual tResult RegisterModel(std::shared_ptr<IModel> pModel) = 0;
    virtual tResult UnregisterModel(IModel* pModel) = 0;

protected:
    ~IModelRepository() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_MODEL_REPOSITORY_INTF_H
