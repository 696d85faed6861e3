// The list model of all loaded environment files: the weak, observable list
// "environmentfiles", in the order the files were added. The file models
// belong to the repositories of their files; one whose repository is gone
// drops out of the list.
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_ENVIRONMENTFILELIST_MODEL_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_ENVIRONMENTFILELIST_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdenvironment/environmentfilelist.h>
#include <vexoxmlbinding/vexoxsdenvironment/model/environment_file_model.h>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace environment
{

class IEnvironmentfilelistModel : public virtual IModel,
                                  public ant::cPropertyStatics<IEnvironmentfilelistModel>
{
public:
    /// The list "environmentfiles", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IEnvironmentFileModel>>
    GetEnvironmentfiles() const = 0;
    /// "EnvironmentFileList".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Name".
    /// "environmentfilelist".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IEnvironmentfilelistModel>& GetPropertyTable();

protected:
    ~IEnvironmentfilelistModel() = default;
};

class cEnvironmentfilelistModel final
    : public ant::cBoundElementModel<IEnvironmentfilelistModel,
                                     vexo::xsd::environment::Environmentfilelist>
{
public:
    /// Bound to an Environmentfilelist record of its own; @p strName is not
    /// kept (the name is fixed).
    explicit cEnvironmentfilelistModel(const std::string& strName = "", IModel* pParent = nullptr);
    /// Bound to @p pData, which it does not own.
    cEnvironmentfilelistModel(tVoid* pData, IModel* pParent,
                              const std::weak_ptr<IModelRepository>& pRepository);
    ~cEnvironmentfilelistModel() override;

    std::shared_ptr<ant::IEventObjectList<IEnvironmentFileModel>>
    GetEnvironmentfiles() const override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;

    /// Adds @p pFile to the list, then emits the model's changes.
    tVoid AddEnvironmentFile(const std::shared_ptr<IEnvironmentFileModel>& pFile);
    /// Makes the list; the constructors already did, so a second call keeps it.
    tVoid ConstructPlugindescriptionList();

private:
    tVoid CommonConstruction();

    class cEnvironmentfilelistModelPrivate;
    vexo_util::d_ptr<cEnvironmentfilelistModel, cEnvironmentfilelistModelPrivate> _d;
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_ENVIRONMENTFILELIST_MODEL_H
