/*
 * Checks the names of the items in a filter graph or streaming graph for invalid characters and
 * for repetition. Validate walks the model tree once with a set of the names seen so far, so items
 * from different lists of the graph compete for the same names. Invalid characters are reported at
 * once; repeated names are written to the item's own protocol during the walk and to the caller's
 * protocol after it.
 */
#include <vexomodelvalidation/rejection_helper.h>
#include <vexomodelvalidation/unique_graph_item_validator.h>

#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>

#include <vexo_util/std/regular_expression.h>

#include <unordered_set>
#include <vector>

namespace vexo
{
namespace model
{
namespace giant
{

namespace
{

constexpr const tChar* g_strInvalidCode = "NAME_INVALID_CHARACTERS";
constexpr const tChar* g_strInvalidText = "The name '%s' contains invalid characters.\nAllowed characters are:\n"
                                          "letters (A-Za-z)\ndigits (0-9)\nblanks ( )\nunderscore signs (_)";
constexpr const tChar* g_strRepeatedCode = "NAME_NOT_UNIQUE";
constexpr const tChar* g_strRepeatedText = "The name '%s' is not unique.";

/// Compiled on first use, then shared. The engine matches a repeated
/// character class without recursing per character, so long names are safe.
const vexo_util::cRegularExpression& AllowedNamePattern()
{
    // The hyphen stands last in the class and is therefore a plain character, not a range. Because
    // of the star an empty name matches too.
    static const vexo_util::cRegularExpression s_oPattern("[a-zA-Z_.0-9 ()-]*", true);
    return s_oPattern;
}

// A skipped item is neither checked for characters nor entered in the set of seen names, so its
// name may occur again without a finding.
tBool IsSkipped(IModel& oModel)
{
    return oModel.IsReferenceProperty() ||
           ant::cModelUtil::is_dynamic_castable<ant::IModelEventObjectList, IGraphModel, IStreamingGraphModel, IModel>(
               &oModel);
}

} // namespace

// The whole name has to match, so a single character outside the class is enough to refuse it.
tBool cUniqueGraphItemValidator::HasAllowedCharacters(const std::string& strName)
{
    return AllowedNamePattern().FullMatch(vexo_util::cStringPiece(strName.c_str()));
}

tBool cUniqueGraphItemValidator::Support(const IModel& oModel)
{
    return dynamic_cast<const IGraphModel*>(&oModel) != nullptr ||
           dynamic_cast<const IStreamingGraphModel*>(&oModel) != nullptr;
}

tResult cUniqueGraphItemValidator::Validate(IModel& oModel, IValidationProtocolModel& oProtocol)
{
    // Both containers live for the whole walk and are filled by the lambda through references.
    std::unordered_set<std::string> setSeen;
    std::vector<std::string> vecRepeated;
    ant::cModelUtil::TraversModelTree(
        oModel,
        [&](IModel& oItem) -> tResult
        {
            if (IsSkipped(oItem))
            {
                return ERR_NOERROR;
            }
            const std::string strName = oItem.GetObjectName();
            if (!HasAllowedCharacters(strName))
            {
                // The walk goes on with the same item after this error, so a name can be reported
                // both as invalid and as repeated.
                oProtocol.Reject(validation::cValidationUtils::CreateUniqueName(g_strInvalidCode, &oItem),
                                 IValidationElementModel::RT_Error, g_strInvalidCode,
                                 format_string(g_strInvalidText, strName.c_str()));
            }
            // The first item with a name enters it in the set and passes; each later one is a
            // repetition. The names a, b, a, a leave the set at a and b, and vecRepeated holds a
            // twice.
            if (setSeen.insert(strName).second)
            {
                return ERR_NOERROR;
            }
            vecRepeated.push_back(strName);
            // An item that cannot hold a protocol, or has none yet, is left without an entry of
            // its own. Its name is already in vecRepeated, so the finding still reaches the
            // caller's protocol.
            validation::IValidateableModel* pValidateable = dynamic_cast<validation::IValidateableModel*>(&oItem);
            const std::shared_ptr<IValidationProtocolModel> pOwn =
                pValidateable != nullptr ? pValidateable->GetValidationProtocol() : nullptr;
            if (pOwn)
            {
                pOwn->Reject(validation::cValidationUtils::CreateUniqueName(g_strRepeatedCode, &oItem),
                             IValidationElementModel::RT_Fatal, g_strRepeatedCode,
                             format_string(g_strRepeatedText, strName.c_str()));
            }
            return ERR_NOERROR;
        },
        2);
    // These entries are made out for the graph, while those written during the walk are made out
    // for the item. There is one per repetition, not one per name.
    for (const std::string& strName : vecRepeated)
    {
        oProtocol.Reject(validation::cValidationUtils::CreateUniqueName(g_strRepeatedCode, &oModel),
                         IValidationElementModel::RT_Fatal, g_strRepeatedCode,
                         format_string(g_strRepeatedText, strName.c_str()));
    }
    return ERR_NOERROR;
}

std::string cUniqueGraphItemValidator::GetName()
{
    return "UniqueGraphItemValidator";
}

} // namespace giant
} // namespace model
} // namespace vexo
