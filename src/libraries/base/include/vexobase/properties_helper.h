// cPropertiesHelper: the base of objects that only receive properties. A
// real container's Get calls the receiver's SetProperty once per entry, in
// name order; everything else of IProperties is refused here.
//
//     class cNameCollector : public cPropertiesHelper
//     {
//         tResult SetProperty(const IProperty& oProperty) override { ... }
//     };
//     oContainer.Get(oCollector);
#ifndef VEXOBASE_PROPERTIES_HELPER_H
#define VEXOBASE_PROPERTIES_HELPER_H

#include <vexobase/properties_intf.h>

#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>

namespace vexo
{
namespace base
{
namespace ant
{

/// Exists answers false, GetSize 0, every other operation but SetProperty
/// ERR_NOT_IMPL without a description.
class cPropertiesHelper : public dava::catwo::object<IProperties>
{
public:
    bool Exists(const tChar* i_strName) const override;
    tResult Get(IProperties& o_oProperties) const override;
    tResult Set(const IProperties& i_oProperties) override;
    size_t GetSize() const override;
    tResult GetProperty(const tChar* i_strName, IProperty& o_oProperty) const override;
    tResult SetProperty(const IProperty& i_oProperty) override = 0;
    tResult SetPropertyByPath(const tChar* i_strParentPath, const IProperty& i_oProperty) override;
    tResult RemoveProperty(const tChar* i_strName) override;
    tResult RegisterPropertyObserver(const tChar* i_strPath,
                                     IPropertyObserver& i_oObserver) override;
    tResult UnregisterPropertyObserver(IPropertyObserver& i_oObserver) override;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PROPERTIES_HELPER_H
