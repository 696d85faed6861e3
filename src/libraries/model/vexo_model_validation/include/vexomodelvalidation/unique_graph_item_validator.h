// cUniqueGraphItemValidator: the items of a filter graph or streaming graph
// (its children and their children) bear names of the allowed characters
// (letters, digits, blanks and "_.()-"), and no two of them the same name.
// A bad name gives "NAME_INVALID_CHARACTERS" (error) in the given protocol.
// A repeated one gives "NAME_NOT_UNIQUE" (fatal) in the item's protocol, only
// when it already has one, and one entry about the graph per repetition in
// the given protocol.
#ifndef VEXOMODELVALIDATION_UNIQUE_GRAPH_ITEM_VALIDATOR_H
#define VEXOMODELVALIDATION_UNIQUE_GRAPH_ITEM_VALIDATOR_H

#include <vexomodel.h>

#include <string>

namespace vexo
{
namespace model
{
namespace giant
{

class cUniqueGraphItemValidator final : public virtual validation::IValidator
{
public:
    /// True for a filter graph or a streaming graph.
    tBool Support(const IModel& oModel) override;
    /// Walks the two levels below @p oModel, whatever it is. ERR_NOERROR.
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;
    /// "UniqueGraphItemValidator".
    std::string GetName() override;

    /// Whether the whole of @p strName consists of allowed characters (the
    /// empty name does).
    static tBool HasAllowedCharacters(const std::string& strName);
};

} // namespace giant
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_UNIQUE_GRAPH_ITEM_VALIDATOR_H
