/*
 * Supplies placeholder answers that change nothing: both Support methods turn down whatever model
 * they are asked about, Link and Unlink report success without touching the model, and KeepModel
 * votes to keep it.
 */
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
    // True means keep, so a caller that skips Support still loses no model.
    return true;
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
