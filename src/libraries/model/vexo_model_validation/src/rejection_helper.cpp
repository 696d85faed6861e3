/*
 * Writes a validation finding to the protocol of the model concerned and, with RejectInto, to the
 * caller's protocol as well. Record does the first part and Copy builds on it, so both receive the
 * same entry where the model has a protocol.
 */
#include <vexomodelvalidation/rejection_helper.h>

namespace vexo
{
namespace model
{
namespace validation
{

// Keeps a reference to the model, which must outlive the helper. No protocol is fetched yet.
cRejectionHelper::cRejectionHelper(tRejectType eRejectType, IModel& oModel)
    : m_eRejectType(eRejectType), m_oModel(oModel)
{
}

cRejectionHelper::~cRejectionHelper() = default;

std::shared_ptr<IValidationElementModel> cRejectionHelper::CreateRejection(const tChar* strCode,
                                                                           const tChar* strText)
{
    return Record(strCode, strText);
}

std::shared_ptr<IValidationElementModel> cRejectionHelper::RejectInto(IValidationProtocolModel& oProtocol,
                                                                      const tChar* strCode, const tChar* strText)
{
    return Copy(oProtocol, strCode, strText);
}

std::shared_ptr<IValidationElementModel> cRejectionHelper::Record(const tChar* strCode,
                                                                  const std::string& strDescription)
{
    // The protocol is fetched with the first finding and kept for later ones. If none can be had,
    // null is returned and the next finding tries again.
    if (!m_pProtocol)
    {
        m_pProtocol = cValidationUtils::GetOrCreate(&m_oModel);
        if (!m_pProtocol)
        {
            return nullptr;
        }
    }
    return m_pProtocol->Reject(cValidationUtils::CreateUniqueName(strCode, &m_oModel), m_eRejectType, strCode,
                               strDescription);
}

std::shared_ptr<IValidationElementModel> cRejectionHelper::Copy(IValidationProtocolModel& oProtocol,
                                                                const tChar* strCode,
                                                                const std::string& strDescription)
{
    const std::shared_ptr<IValidationElementModel> pEntry = Record(strCode, strDescription);
    if (pEntry)
    {
        return oProtocol.Reject(pEntry);
    }
    // Without a protocol at the model the finding would be lost, so an entry with the same code,
    // type and text is created directly in the caller's protocol.
    return oProtocol.Reject(cValidationUtils::CreateUniqueName(strCode, &m_oModel), m_eRejectType, strCode,
                            strDescription);
}

} // namespace validation
} // namespace model
} // namespace vexo
