// cPropertyLinkValidator: every non-empty link of a property set names a
// property of the own property set of the filter graph that holds the set's
// component. A link that does not gives "INVALID_PROPERTY_LINK_TARGET"
// (warning) in the property's own protocol and in the given one. Sets of
// streaming-graph components, of graphs and with unresolved components are
// not judged; when the holding graph's own set is not resolved, every link
// counts as invalid.
#ifndef VEXOMODELVALIDATION_PROPERTY_LINK_VALIDATOR_H
#define VEXOMODELVALIDATION_PROPERTY_LINK_VALIDATOR_H

#include <vexomodel.h>

#include <string>

namespace vexo
{
namespace model
{
namespace joker
{

class cPropertyLinkValidator final : public virtual validation::IValidator
{
public:
    /// True for a property set.
    tBool Support(const IModel& oModel) override;
    /// ERR_NOERROR.
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;
    /// "PropertyLinkValidator".
    std::string GetName() override;
};

} // namespace joker
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_PROPERTY_LINK_VALIDATOR_H
