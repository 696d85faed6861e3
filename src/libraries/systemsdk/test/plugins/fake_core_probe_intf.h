// What a test sees of the fake core plug-in: the calls its objects received,
// in order, one per line.
#ifndef VEXOSYSTEMSDK_TEST_PLUGINS_FAKE_CORE_PROBE_INTF_H
#define VEXOSYSTEMSDK_TEST_PLUGINS_FAKE_CORE_PROBE_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/types.h>

namespace vexo_test
{

class IFakeCoreProbe : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IFakeCoreProbe, "fake_core_probe.ant.test.vexo.iid");

    /// The plug-in's call log; valid until its next call or its unloading.
    virtual const tChar* GetCallLog() const = 0;

protected:
    ~IFakeCoreProbe() = default;
};

} // namespace vexo_test

#endif // VEXOSYSTEMSDK_TEST_PLUGINS_FAKE_CORE_PROBE_INTF_H
