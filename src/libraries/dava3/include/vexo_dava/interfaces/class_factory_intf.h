// The factory through which a plug-in offers its component classes: it makes
// an object of any of them by class identifier and lists their descriptions.
#ifndef VEXO_DAVA_INTERFACES_CLASS_FACTORY_INTF_H
#define VEXO_DAVA_INTERFACES_CLASS_FACTORY_INTF_H

#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace ant
{

class IClassFactory : public IObject
{
public:
    VEXO_DAVA_IID(IClassFactory, "class_factory.ant.dava.vexo.iid");

    /// A new object of the class @p i_strCID in @p o_pObject. The runtime
    /// names objects when it registers them; @p i_strName is not used here.
    virtual tResult CreateInstance(const tChar* i_strCID, iobject_ptr<IObject>& o_pObject,
                                   const tChar* i_strName) const = 0;

    /// Appends a new description of every class to @p o_oClasses.
    virtual tResult GetClasses(iobject_enum<const IClassInfo>& o_oClasses) const = 0;

protected:
    ~IClassFactory() = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_INTERFACES_CLASS_FACTORY_INTF_H
