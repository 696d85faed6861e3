// The model of a description's cache information. Bound, it makes the
// element's plugin_version present (0.0.0) and holds it as the single child
// "plugin_version"; reference "validation_protocol".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_CACHE_INFO_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_CACHE_INFO_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/cache_info_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugin_version_model.h>
#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// Reads and writes one Cache_info element and hands out its version as a model of its own. The
// inner base binds the element, the outer one adds the protocol reference, and Rebound is the hook
// through which a change of element arrives.
class cCacheInfoModel final
    : public ant::cValidationReferenceModel<
          ant::cBoundElementModel<ICacheInfoModel, vexo::xsd::plugindescription::Cache_info>>
{
public:
    cCacheInfoModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    // Not defaulted in the class: cCacheInfoModelPrivate is incomplete here, and code that
    // destroys it needs its full definition.
    ~cCacheInfoModel() override;

    std::string GetPluginName() const override;
    tVoid SetPluginName(const std::string& strPluginName) override;
    std::string GetPluginChecksum() const override;
    tVoid SetPluginChecksum(const std::string& strPluginChecksum) override;
    std::shared_ptr<IPluginVersionModel> GetPluginVersion() const override;
    // Exchanges the held model and not the element's data; to change the stored version, edit the
    // values through the version model.
    tVoid SetPluginVersion(const std::shared_ptr<IPluginVersionModel>& pPluginVersion) override;
    std::string GetName() const override;
    // GetName goes on returning the plug-in name after this call; renaming is done with
    // SetPluginName.
    tVoid SetName(const std::string& strName) override;

private:
    // Gets both the old and the new element, so the version child can move along instead of
    // pointing into the element left behind.
    tVoid Rebound(vexo::xsd::plugindescription::Cache_info* pOld,
                  vexo::xsd::plugindescription::Cache_info* pNew) override;

    class cCacheInfoModelPrivate;
    vexo_util::d_ptr<cCacheInfoModel, cCacheInfoModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_CACHE_INFO_MODEL_H
