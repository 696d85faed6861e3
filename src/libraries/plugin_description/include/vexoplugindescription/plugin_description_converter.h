// cPluginDescriptionConverter: one live component object becomes one
// element of a plug-in description, and a plug-in's versions fill the
// description's version list. The generator keeps one converter per plug-in:
//
//     cPluginDescriptionConverter oConverter;
//     oConverter.ConvertVersion(*pPluginInfo, pDescription);
//     for (each class of the plug-in)
//     {
//         // pObject: created through the class factory, not registered
//         oConverter.Convert(pObject, *pClassInfo, pDescription);
//     }
//
// The kind of the object is the first of filter, active runner, sample
// stream, binding proxy, streaming service (source before sink) and service
// that it exposes. The element is appended before it is filled and stays,
// partly filled, when a step fails. The converter takes no reference of its
// own and changes nothing of the object but what the probes for dynamic pins
// and binding objects ("Check Not Supported") make the object create.
#ifndef VEXOPLUGINDESCRIPTION_PLUGIN_DESCRIPTION_CONVERTER_H
#define VEXOPLUGINDESCRIPTION_PLUGIN_DESCRIPTION_CONVERTER_H

#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>

#include <memory>

namespace vexo
{
namespace model
{
class IPlugindescriptionModel;
} // namespace model

namespace plugindescription
{
namespace devil
{

/// Stateless: one converter serves any number of calls.
class cPluginDescriptionConverter
{
public:
    /**
     * Appends at most one element to one component list of @p pDescription
     * and fills it from @p pObject and @p oClassInfo.
     * @retval ERR_NOERROR converted, or the object is of no known kind
     * @retval ERR_POINTER @p pObject is empty (bare code; nothing touched),
     *         or @p pDescription is empty
     * @retval ERR_NOT_SUPPORTED "Found IStreamingService but not inherit
     *         IStreamingSource or IStreamingSink"; nothing added
     * @retval ERR_INVALID_ARG "Unknown runlevel %d" of a service
     * @return else the failure of the step that failed, with its positions
     */
    tResult Convert(const dava::ant::iobject_ptr<dava::ant::IObject>& pObject,
                    const dava::ant::IClassInfo& oClassInfo,
                    const std::shared_ptr<model::IPlugindescriptionModel>& pDescription) const;

    /// Appends the plug-in's named versions (name, major, minor, patch) to
    /// the version list of @p pDescription; nothing else is touched.
    tResult
    ConvertVersion(const dava::ant::IPluginInfo& oPluginInfo,
                   const std::shared_ptr<model::IPlugindescriptionModel>& pDescription) const;
};

} // namespace devil
} // namespace plugindescription
} // namespace vexo

#endif // VEXOPLUGINDESCRIPTION_PLUGIN_DESCRIPTION_CONVERTER_H
