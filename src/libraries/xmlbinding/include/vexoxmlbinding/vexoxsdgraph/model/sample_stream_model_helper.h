// The element that a new SampleStream model starts from: empty texts,
// numbers 0, required containers empty, optional members absent.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SAMPLE_STREAM_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SAMPLE_STREAM_MODEL_HELPER_H

#include <vexoxsdgraph/vexoxsdgraph.hxx>

namespace vexo
{
namespace model
{

class cSampleStreamModelHelper
{
public:
    static vexo::xsd::graph::Sample_stream CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_SAMPLE_STREAM_MODEL_HELPER_H
