// The system object that offers the DAT-file serializer objects of the
// process: when the runtime has one, the users of the file layer's
// registries take their serializers from its set instead of the built-in
// standard objects.
//
//     object_ptr<devil::IVEXOFileSupport> pSupport;
//     if (_runtime->GetObject(pSupport).IsOk())
//     {
//         const vexo_file::Objects& oObjects = pSupport->GetObjects();
//     }
//
// Declared only: no deliverable implements it. The set's class comes from
// the DAT file layer (vexo_file/object.h), which callers of GetObjects
// include. The slot order is called across plug-in borders and must never
// change.
#ifndef VEXOSYSTEMSDK_VEXO_FILE_SUPPORT_INTF_H
#define VEXOSYSTEMSDK_VEXO_FILE_SUPPORT_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/types.h>

namespace vexo_file
{
class Objects;
} // namespace vexo_file

namespace vexo
{
namespace services
{
namespace devil
{

class IVEXOFileSupport : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IVEXOFileSupport, "vexo_file_objects.devil.services.vexo.iid");

    /// The version of the file layer its objects were built with, as a
    /// DAT-file plug-in's vexoFileGetVersion gives it; never null.
    virtual const tChar* GetFileLayerVersion() const = 0;
    /// The serializer objects; the set stays valid as long as the object.
    virtual vexo_file::Objects& GetObjects() = 0;

protected:
    ~IVEXOFileSupport() = default;
};

} // namespace devil
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_VEXO_FILE_SUPPORT_INTF_H
