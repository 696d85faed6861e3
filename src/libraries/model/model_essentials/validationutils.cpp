/*
 * Helpers for code that reports into or reads validation protocols. GetOrCreate reaches the shared
 * manager through a weak pointer and falls back to a loose protocol once it is gone. The reporting
 * helpers add a rejection and return an error code that the caller can pass on, while the others
 * search, print or thin out the elements of a given protocol.
 */
#include <vexomodel/model_essentials/validationutils.h>

#include <vexomodel/model_essentials/modelutil.h>
#include <vexomodel/model_essentials/validationmanager.h>

#include <iostream>
#include <map>

namespace vexo
{
namespace model
{
namespace validation
{

// Weak, so these helpers never keep the manager alive.
std::weak_ptr<cValidationManager> cValidationUtils::s_pValidationManager;

tBool cValidationUtils::ContainsRejectType(IValidationProtocolModel* pProtocol, tRejectType eRejectType,
                                           tBool bOrMoreSevere)
{
    const std::shared_ptr<IValidationProtocolModel::tElementList> pElements = pProtocol->GetValidationElements();
    tBool bFound = false;
    const tUInt nCount = pElements->Count();
    for (tUInt n = 0; n < nCount; ++n)
    {
        const tInt32 i32Type = pElements->Get(n)->GetRejectType();
        // Smaller numbers are more severe: asked for type 2 with bOrMoreSevere, elements of type 0
        // and 1 match as well.
        if (i32Type == eRejectType || (bOrMoreSevere && i32Type < static_cast<tInt32>(eRejectType)))
        {
            bFound = true;
        }
    }
    return bFound;
}

tVoid cValidationUtils::PrintValidationProtocol(IValidationProtocolModel* pProtocol)
{
    std::cout << "------ Validation Protocol -------" << std::endl;
    pProtocol->GetValidationElements()->ForEach(
        [](std::shared_ptr<IValidationElementModel>& pElement) -> tResult
        {
            std::cout << "    - " << pElement->GetCode() << " " << static_cast<tInt32>(pElement->GetRejectType())
                      << " " << pElement->GetDescription() << std::endl;
            return ERR_NOERROR;
        });
    std::cout << "----------------------------------" << std::endl;
}

const tChar* cValidationUtils::GetResultCodeName(tResult oResult)
{
    const tInt32 i32Code = oResult.GetErrorCode().value;
    // Only codes in these ranges are looked up: 0 and -2 down to -47 without -45. For example, -1,
    // -45 and -48 get the fallback text.
    if (i32Code == 0 || (i32Code <= -2 && i32Code >= -47 && i32Code != -45))
    {
        return vexo_util::detail::error_code_name(i32Code);
    }
    return "Unknown error code";
}

// For the model at c1/g, the name "X" becomes "X c1/g"; without a model it stays "X".
std::string cValidationUtils::CreateUniqueName(const std::string& strName, IModel* pModel)
{
    if (pModel == nullptr)
    {
        return strName;
    }
    return strName + " " + ant::cModelUtil::GetObjectPath(*pModel).ToString();
}

// With a live manager the result is null for a model that cannot hold a protocol. Without one the
// result is a new protocol that is not attached to pModel, so two calls give two separate
// protocols.
std::shared_ptr<IValidationProtocolModel> cValidationUtils::GetOrCreate(IModel* pModel)
{
    const std::shared_ptr<cValidationManager> pManager = s_pValidationManager.lock();
    if (pManager)
    {
        return pManager->GetOrCreate(pModel);
    }
    return CreateEmptyProtocol();
}

std::shared_ptr<IValidationProtocolModel> cValidationUtils::CreateEmptyProtocol()
{
    return std::make_shared<cValidationProtocolModel>();
}

// pProtocol is used only when pPointer is null, so it must be set whenever that can happen.
tResult cValidationUtils::ValidatePointer(tVoid* pPointer, std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    if (pPointer != nullptr)
    {
        return ERR_NOERROR;
    }
    pProtocol->Reject(CreateUniqueName("EMPTY_POINTER", nullptr), IValidationElementModel::REJECT_EmptyPointer,
                      "EMPTY_POINTER", "Argument contains a null pointer");
    return ERR_INVALID_ARG;
}

tResult cValidationUtils::CreateUnknown(std::shared_ptr<IValidationProtocolModel>& pProtocol,
                                        const tChar* strDescription)
{
    pProtocol->Reject(CreateUniqueName("UNKNOWN_ERROR", nullptr), IValidationElementModel::REJECT_Error,
                      "UNKNOWN_ERROR", strDescription);
    // Always an error, so a caller can report and leave in one return statement.
    return ERR_INVALID_ARG;
}

// Works in two steps: count the elements per code and description, then remove while more than one
// of a kind is left. The reject type is not compared.
tVoid cValidationUtils::EliminateDuplicates(IValidationProtocolModel& oProtocol)
{
    const std::shared_ptr<IValidationProtocolModel::tElementList> pElements = oProtocol.GetValidationElements();
    if (!pElements)
    {
        return;
    }
    std::map<std::string, tInt32> mapCounts;
    pElements->ForEach(
        [&mapCounts](std::shared_ptr<IValidationElementModel>& pElement) -> tResult
        {
            ++mapCounts[pElement->GetCode() + pElement->GetDescription()];
            return ERR_NOERROR;
        });
    if (mapCounts.empty())
    {
        return;
    }
    pElements->Remove(IValidationProtocolModel::tElementList::tPredicate(
        [&mapCounts](std::shared_ptr<IValidationElementModel>& pElement) -> tBool
        {
            // Three equal elements start at 3: the first visited lowers it to 2 and goes, the
            // second lowers it to 1 and goes, the third finds 1 and stays. The predicate changes
            // the count, so it must run once per element.
            tInt32& nCount = mapCounts[pElement->GetCode() + pElement->GetDescription()];
            if (nCount >= 2)
            {
                --nCount;
                return true;
            }
            return false;
        }));
}

} // namespace validation
} // namespace model
} // namespace vexo
