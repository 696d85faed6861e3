// cPluginDescriptionDeleter judges the plug-in entries of a system file and
// keeps every one, whether or not its description file was found.
#ifndef VEXOXMLBINDING_REFERENCES_PLUGIN_DESCRIPTION_DELETER_H
#define VEXOXMLBINDING_REFERENCES_PLUGIN_DESCRIPTION_DELETER_H

#include <vexomodel.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

class cPluginDescriptionDeleter final : public virtual IInvalidObjectDeleter
{
public:
    /// True for a plug-in entry.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// True.
    tBool KeepModel(const std::shared_ptr<IModel>& pModel) override;

private:
    cPerTypeCache<tBool> m_oSupported;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_PLUGIN_DESCRIPTION_DELETER_H
