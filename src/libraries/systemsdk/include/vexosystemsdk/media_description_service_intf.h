// The media description service: the DDL text of one struct by name,
// together with every type the struct depends on.
//
//     object_ptr<IMediaDescriptionService> pService;
//     _runtime->GetObject(pService);
//     cString strDdl;
//     pService->GetStructMediaDescription("tEvent", vexo_string<cString>(&strDdl));
//
// Every slot below is called across plug-in borders: the order must never
// change.
#ifndef VEXOSYSTEMSDK_MEDIA_DESCRIPTION_SERVICE_INTF_H
#define VEXOSYSTEMSDK_MEDIA_DESCRIPTION_SERVICE_INTF_H

#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

class IMediaDescriptionService : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IMediaDescriptionService, "media_description.ant.services.vexo.iid");

    /// Writes the self-contained DDL text of the struct @p i_strStructName.
    virtual tResult GetStructMediaDescription(const tChar* i_strStructName,
                                              base::ant::IString&& o_strDescription) const = 0;

protected:
    virtual ~IMediaDescriptionService() = default;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_MEDIA_DESCRIPTION_SERVICE_INTF_H
