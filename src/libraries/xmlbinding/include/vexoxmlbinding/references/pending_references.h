// The reference creator and invalid-object deleter whose linking rules are
// not built yet: plug-in descriptions. They take their collaborators as the
// model start-up hands them over, support no model (so linking leaves those
// references empty) and keep every model.
//
//   auto pDescriptions = std::make_shared<cPluginDescriptionReferenceCreator>(pDescriptionRepository, pSystemRepository);
#ifndef VEXOXMLBINDING_REFERENCES_PENDING_REFERENCES_H
#define VEXOXMLBINDING_REFERENCES_PENDING_REFERENCES_H

#include <vexoxmlbinding/vexoxsdplugindescription/model/modelrepository_plugindescription_model.h>

#include <vexomodel.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

/// Supports no model; Link and Unlink change nothing.
class cPendingReferenceCreator : public IReferenceCreator
{
public:
    /// False.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// ERR_NOERROR.
    tResult Link(const std::shared_ptr<IModel>& pModel) override;
    /// ERR_NOERROR.
    tResult Unlink(const std::shared_ptr<IModel>& pModel) override;

protected:
    ~cPendingReferenceCreator() = default;
};

/// Judges no model and keeps every model.
class cPendingObjectDeleter : public virtual IInvalidObjectDeleter
{
public:
    /// False.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// True.
    tBool KeepModel(const std::shared_ptr<IModel>& pModel) override;

protected:
    ~cPendingObjectDeleter() = default;
};

class cPluginDescriptionReferenceCreator final : public cPendingReferenceCreator
{
public:
    cPluginDescriptionReferenceCreator(
        const std::shared_ptr<cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>&
            pDescriptionRepository,
        const std::shared_ptr<IModelRepository>& pSystemRepository);

private:
    std::weak_ptr<cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>
        m_pDescriptionRepository;
    std::weak_ptr<IModelRepository> m_pSystemRepository;
};

class cPluginDescriptionDeleter final : public cPendingObjectDeleter
{
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_PENDING_REFERENCES_H
