// A property set over an element of its own, and the name, type and value
// of every property description of a description, for the tests of the
// graph property-set descriptions.
#ifndef VEXOXMLBINDING_TEST_PROPERTY_SET_TEST_SUPPORT_H
#define VEXOXMLBINDING_TEST_PROPERTY_SET_TEST_SUPPORT_H

#include <vexoxmlbinding.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

/// A property set over its own element.
class cSet
{
public:
    cSet()
        : m_pElement(std::make_shared<vexo::xsd::properties::Property_set>(
              cPropertySetModelHelper::CreateEmptyDataObject())),
          m_pModel(std::make_shared<cPropertySetModel>(m_pElement.get()))
    {
    }

    std::shared_ptr<IPropertyModel> Add(const std::string& strName, const std::string& strType,
                                        const std::string& strValue)
    {
        std::shared_ptr<IPropertyModel> pProperty =
            m_pModel->GetProperties()->Create()->GetCreateObject();
        pProperty->SetName(strName);
        pProperty->SetType(strType);
        pProperty->SetValue(strValue);
        return pProperty;
    }

    std::shared_ptr<vexo::xsd::properties::Property_set> m_pElement;
    std::shared_ptr<IPropertySetModel> m_pModel;
};

typedef std::vector<std::tuple<std::string, std::string, std::string>> tDescribed;

/// Name, type and value of every property description, in order.
inline tDescribed Described(IPropertySetDescriptionModel& oDescription)
{
    tDescribed vecDescribed;
    oDescription.GetPropertyDescriptions()->ForEach(
        [&](std::shared_ptr<IPropertyDescriptionModel>& pDescription)
        {
            vecDescribed.emplace_back(pDescription->GetName(), pDescription->GetType(),
                                      pDescription->GetValue());
            return tResult();
        });
    return vecDescribed;
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_PROPERTY_SET_TEST_SUPPORT_H
