/*
 * Reports children of an object list that share a name. Validate walks the children with a set of
 * the names seen so far, writes a fatal finding for each child that repeats one, and afterwards
 * adds findings made out for the list itself.
 */
#include <vexomodelvalidation/rejection_helper.h>
#include <vexomodelvalidation/unique_name_validator.h>

#include <unordered_set>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

namespace
{
constexpr const tChar* g_strCode = "NAME_NOT_UNIQUE";
constexpr const tChar* g_strText = "The name '%s' is not unique.";
} // namespace

tBool cUniqueNameValidator::Support(const IModel& oModel)
{
    const IModelEventObjectList* pList = dynamic_cast<const IModelEventObjectList*>(&oModel);
    // Fewer than two elements cannot clash, so such lists are not validated at all. The const_cast
    // serves the call of Count and nothing else.
    return pList != nullptr && const_cast<IModelEventObjectList*>(pList)->Count() > 1;
}

tResult cUniqueNameValidator::Validate(IModel& oModel, IValidationProtocolModel& oProtocol)
{
    std::unordered_set<std::string> setSeen;
    std::vector<std::string> vecRepeated;
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild) -> tResult
        {
            if (!pChild)
            {
                return ERR_NOERROR;
            }
            const std::string strName = pChild->GetObjectName();
            // Only the later holder of a name is reported. With x, y, x the first x passes and the
            // third child gets the finding. Empty names are treated like others, so a second
            // unnamed child counts as a repetition.
            if (setSeen.insert(strName).second)
            {
                return ERR_NOERROR;
            }
            vecRepeated.push_back(strName);
            validation::cRejectionHelper oFatal(IValidationElementModel::RT_Fatal, *pChild);
            oFatal.RejectInto(oProtocol, g_strCode, g_strText, strName.c_str());
            return ERR_NOERROR;
        },
        false);
    // Each repetition thus reaches oProtocol twice, once for the child and once for the list.
    for (const std::string& strName : vecRepeated)
    {
        oProtocol.Reject(validation::cValidationUtils::CreateUniqueName(g_strCode, &oModel),
                         IValidationElementModel::RT_Fatal, g_strCode, format_string(g_strText, strName.c_str()));
    }
    return ERR_NOERROR;
}

std::string cUniqueNameValidator::GetName()
{
    return "UniqueNameValidator";
}

} // namespace ant
} // namespace model
} // namespace vexo
