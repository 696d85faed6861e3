// cPropertyPackageModel: one named package of property sets ("default"
// holds the sets of the objects of a system or graph file); its only child
// is the list "property_sets"; its name is also the numbered property
// "Name".
//
// Bound to another Property_package it rebinds its list to that element;
// unbound (SetData(nullptr)) the list is empty.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_PACKAGE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_PACKAGE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model.h>

#include <vexoxsdproperties/properties.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPropertyPackageModel : public virtual IModel,
                              public ant::cPropertyStatics<IPropertyPackageModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IPropertySetModel>> GetPropertySets() const = 0;

    /// "property_package".
    static std::string GetMetaTypeStatic();
    /// "Name": text, meta default the empty text.
    static const ant::cIndexedProperties<IPropertyPackageModel>& GetPropertyTable();

protected:
    ~IPropertyPackageModel() = default;
};

class cPropertyPackageModel final
    : public ant::cBoundElementModel<IPropertyPackageModel,
                                     vexo::xsd::properties::Property_package>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::properties::Property_set, IPropertySetModel>
        tPropertySetList;

    cPropertyPackageModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPropertyPackageModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<IPropertySetModel>> GetPropertySets() const override;

private:
    tVoid Rebound(vexo::xsd::properties::Property_package* pOld,
                  vexo::xsd::properties::Property_package* pNew) override;

    class cPropertyPackageModelPrivate;
    vexo_util::d_ptr<cPropertyPackageModel, cPropertyPackageModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_PACKAGE_MODEL_H
