#include <vexorecorder/serialization_pin.h>

#include <vexobase/configuration.h>
#include <vexobase/property_path.h>

#include <vexo_util/core/string.h>

namespace vexo
{
namespace recorder
{

cSerializationInPin::cSerializationInPin(const tChar* strName) : cConfigurableInPin(strName)
{
    // A pin without the property still works: the recorder reads the default.
    base::ant::IConfiguration& oConfiguration = *this;
    (void)base::ant::set_property<vexo_util::cString>(
        oConfiguration, s_strSampleSerializationProperty, s_strDefaultSampleSerialization);
}

} // namespace recorder
} // namespace vexo
