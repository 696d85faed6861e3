// The empty element that Create appends to a list of SamplestreamDescription models.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_HELPER_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_HELPER_H

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

namespace vexo
{
namespace model
{

class cSamplestreamDescriptionModelHelper
{
public:
    static vexo::xsd::plugindescription::Samplestream_description CreateEmptyDataObject();
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_SAMPLESTREAM_DESCRIPTION_MODEL_HELPER_H
