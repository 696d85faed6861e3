// What the test services plug-in tells a test: the lines its services wrote,
// process-wide and in order.
//
//     register <name>              the runtime registered it under <name>
//     init <name>                  its initialisation, followed by one line
//       <path> (<type>) = <value>  per property it holds then, in name order
//     shutdown <name>
#ifndef VEXOCORE_TEST_PLUGINS_SERVICE_PROBE_INTF_H
#define VEXOCORE_TEST_PLUGINS_SERVICE_PROBE_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/types.h>

namespace vexo_core_test
{

class IServiceProbe : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IServiceProbe, "service_probe.ant.vexocore_test.vexo.iid");

    /// Valid until the next call.
    virtual const tChar* GetCallLog() const = 0;

protected:
    ~IServiceProbe() = default;
};

} // namespace vexo_core_test

/// The configurable service that records its properties at initialisation.
#define VEXOCORE_TEST_RECORDING_SERVICE_CID "test_recording.service.vexo.cid"
/// A service without configuration; it offers the probe as well.
#define VEXOCORE_TEST_PLAIN_SERVICE_CID "test_plain.service.vexo.cid"

#endif // VEXOCORE_TEST_PLUGINS_SERVICE_PROBE_INTF_H
