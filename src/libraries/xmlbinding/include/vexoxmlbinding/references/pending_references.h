// The reference creators and invalid-object deleters whose linking rules are
// not built yet: connection ends, layout sets and plug-in descriptions. They
// take their collaborators as the model start-up hands them over, support no
// model (so linking leaves those references empty) and keep every model.
//
//   auto pLayoutSets = std::make_shared<cLayoutSetReferenceCreator>(pLayoutRepository);
//   pLayoutSets->AddPredefine([](const std::shared_ptr<IModel>&, const std::shared_ptr<ILayoutSetModel>&) {...});
#ifndef VEXOXMLBINDING_REFERENCES_PENDING_REFERENCES_H
#define VEXOXMLBINDING_REFERENCES_PENDING_REFERENCES_H

#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/modelrepository_layout_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/modelrepository_plugindescription_model.h>

#include <vexomodel.h>

#include <functional>
#include <memory>
#include <vector>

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

class cConnectionReferenceCreator final : public cPendingReferenceCreator
{
};

class cLayoutSetReferenceCreator final : public cPendingReferenceCreator
{
public:
    typedef std::function<tResult(const std::shared_ptr<IModel>&, const std::shared_ptr<ILayoutSetModel>&)>
        tPredefine;

    explicit cLayoutSetReferenceCreator(const std::shared_ptr<cLayoutModelRepository>& pLayoutRepository);

    /// Appends a step for each layout set made for an element.
    tVoid AddPredefine(const tPredefine& fnPredefine);
    /// The steps in the order added; the first failure ends the run.
    tResult PreinitLayoutSets(const std::shared_ptr<IModel>& pElement,
                              const std::shared_ptr<ILayoutSetModel>& pLayoutSet);

private:
    std::weak_ptr<cLayoutModelRepository> m_pLayoutRepository;
    std::vector<tPredefine> m_vecPredefines;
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

class cInvalidConnectionDeleter final : public cPendingObjectDeleter
{
};

class cPluginDescriptionDeleter final : public cPendingObjectDeleter
{
};

class cInvalidLayoutSetDeleter final : public cPendingObjectDeleter
{
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_PENDING_REFERENCES_H
