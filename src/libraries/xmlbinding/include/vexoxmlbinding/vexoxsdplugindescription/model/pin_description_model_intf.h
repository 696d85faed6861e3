// IPinDescriptionModel: the interface of the model of one pin of a graph object, with its stream
// type as the single child "streamtype_description".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_DESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_DESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IStreamtypeDescriptionModel;

class IPinDescriptionModel : public virtual IModel,
                             public ant::cPropertyStatics<IPinDescriptionModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The single child "streamtype_description".
    virtual std::shared_ptr<IStreamtypeDescriptionModel> GetStreamtypeDescription() const = 0;
    /// Holds @p pStreamtypeDescription instead; the document is not touched.
    virtual tVoid SetStreamtypeDescription(
        const std::shared_ptr<IStreamtypeDescriptionModel>& pStreamtypeDescription) = 0;

    virtual tInt32 GetDirection() const = 0;
    virtual tVoid SetDirection(const tInt32& nDirection) = 0;
    virtual std::string GetDescription() const = 0;
    virtual tVoid SetDescription(const std::string& strDescription) = 0;

    /// "Name", "Direction" (meta default empty), "Description".
    /// "pin_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPinDescriptionModel>& GetPropertyTable();

protected:
    ~IPinDescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PIN_DESCRIPTION_MODEL_INTF_H
