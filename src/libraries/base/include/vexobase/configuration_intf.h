// The configuration interface: the property container of one object, to
// which other objects' configurations are attached under a name. Graph
// objects, pins and active runners are configurations. The slot order is
// called across plug-in borders and must never change.
#ifndef VEXOBASE_CONFIGURATION_INTF_H
#define VEXOBASE_CONFIGURATION_INTF_H

#include <vexobase/properties_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace base
{
namespace ant
{

class cPropertyVariable;

/// Not an IObject: the implementing classes add it.
class IConfiguration
{
public:
    VEXO_DAVA_IID(IConfiguration, "configuration.ant.base.vexo.iid");

protected:
    // Declared first: its slot comes before those of the operations.
    // Configurations are ended through their objects, never deleted here.
    virtual ~IConfiguration() = default;

public:
    /// Hands out the object's own container; always succeeds.
    virtual tResult GetProperties(iobject_ptr<const IProperties>& o_pProperties) const = 0;
    virtual tResult GetProperties(iobject_ptr<IProperties>& o_pProperties) = 0;
    /// Makes the live properties of @p i_oConfiguration reachable below
    /// @p i_strName.
    virtual tResult AttachConfiguration(const tChar* i_strName,
                                        IConfiguration& i_oConfiguration) = 0;
    /// Removes the property @p i_strName, attached or not.
    virtual tResult DetachConfiguration(const tChar* i_strName) = 0;
};

/// How a property variable leaves the configuration it is registered with.
class IMemberPropertyUnregister
{
public:
    virtual tResult UnregisterPropertyVariable(cPropertyVariable& i_oVariable) = 0;

protected:
    // Not virtual, no slot.
    ~IMemberPropertyUnregister() = default;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_CONFIGURATION_INTF_H
