// cStreamingGraphValidator: a sample stream of a streaming graph bears a name
// that no other sample stream and no dock in or out port of that graph
// bears. A clash gives one "NAME_NOT_UNIQUE" (fatal) in the stream's own
// protocol and in the given one. Streams of filter graphs are not judged.
#ifndef VEXOMODELVALIDATION_STREAMING_GRAPH_VALIDATOR_H
#define VEXOMODELVALIDATION_STREAMING_GRAPH_VALIDATOR_H

#include <vexomodel.h>

#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

class cStreamingGraphValidator final : public virtual validation::IValidator
{
public:
    /// True for a sample stream.
    tBool Support(const IModel& oModel) override;
    /// ERR_NOERROR.
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;
    /// "StreamingGraphValidator".
    std::string GetName() override;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_STREAMING_GRAPH_VALIDATOR_H
