#include <vexoxmlbinding/references/pending_references.h>

namespace vexo
{
namespace model
{
namespace ant
{

tBool cPendingReferenceCreator::Support(const std::shared_ptr<IModel>&)
{
    return false;
}

tResult cPendingReferenceCreator::Link(const std::shared_ptr<IModel>&)
{
    return ERR_NOERROR;
}

tResult cPendingReferenceCreator::Unlink(const std::shared_ptr<IModel>&)
{
    return ERR_NOERROR;
}

tBool cPendingObjectDeleter::Support(const std::shared_ptr<IModel>&)
{
    return false;
}

tBool cPendingObjectDeleter::KeepModel(const std::shared_ptr<IModel>&)
{
    return true;
}

cLayoutSetReferenceCreator::cLayoutSetReferenceCreator(
    const std::shared_ptr<cLayoutModelRepository>& pLayoutRepository)
    : m_pLayoutRepository(pLayoutRepository)
{
}

tVoid cLayoutSetReferenceCreator::AddPredefine(const tPredefine& fnPredefine)
{
    m_vecPredefines.push_back(fnPredefine);
}

tResult cLayoutSetReferenceCreator::PreinitLayoutSets(const std::shared_ptr<IModel>& pElement,
                                                      const std::shared_ptr<ILayoutSetModel>& pLayoutSet)
{
    for (const tPredefine& fnPredefine : m_vecPredefines)
    {
        const tResult oResult = fnPredefine(pElement, pLayoutSet);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

cPluginDescriptionReferenceCreator::cPluginDescriptionReferenceCreator(
    const std::shared_ptr<cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>&
        pDescriptionRepository,
    const std::shared_ptr<IModelRepository>& pSystemRepository)
    : m_pDescriptionRepository(pDescriptionRepository), m_pSystemRepository(pSystemRepository)
{
}

} // namespace ant
} // namespace model
} // namespace vexo
